// The temporary file lies in the destination's folder, so that the rename
// is atomic on the same file system; it is hidden and removed on any failure.
#include "shell/png_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "png_rows.h"
#include "shell/message.h"

namespace {

constexpr mode_t FILE_MODE = 0644;
constexpr const char* TEMPORARY_SUFFIX = ".XXXXXX";

using TemporaryName = std::array<char, PATH_MAX>;

// ".NAME.XXXXXX" in the folder of `path`, as mkstemp wants it. False when the
// result would not fit a path.
bool temporaryNameBeside(const char* path, TemporaryName& name)
{
    const char* const slash = std::strrchr(path, '/');
    const int folderLength = slash == nullptr ? 0 : static_cast<int>(slash - path + 1);
    const char* const base = path + folderLength;
    const int written = std::snprintf(name.data(), name.size(), "%.*s.%s%s", folderLength, path,
                                      base, TEMPORARY_SUFFIX);
    return written > 0 && static_cast<std::size_t>(written) < name.size();
}

// The mode a new file gets from open(2) with FILE_MODE under the user's umask.
mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return FILE_MODE & ~mask;
}

bool report(const char* path, int cause)
{
    sayProblem({"cannot write ", path, ": ",
                cause != 0 ? std::strerror(cause) : "the PNG could not be written"});
    return false;
}

}  // namespace

bool writePngReplacing(const char* path, int width, int height, std::span<const std::uint8_t> rgb)
{
    TemporaryName temporary = {};
    if (!temporaryNameBeside(path, temporary)) {
        return report(path, ENAMETOOLONG);
    }
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return report(path, errno);
    }
    if (fchmod(fd, newFileMode()) != 0) {
        const int cause = errno;
        close(fd);
        unlink(temporary.data());
        return report(path, cause);
    }
    errno = 0;
    // Closes the descriptor whatever happens.
    if (!writeRgbPng(fd, {.width = width, .height = height, .rgb = rgb})) {
        const int cause = errno;
        unlink(temporary.data());
        return report(path, cause);
    }
    if (std::rename(temporary.data(), path) != 0) {
        const int cause = errno;
        unlink(temporary.data());
        return report(path, cause);
    }
    return true;
}
