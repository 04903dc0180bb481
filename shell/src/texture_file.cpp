// The default texture's place: the working directory first, then beside the
// executable (the build tree), then the share folder of an installed program.
#include "shell/texture_file.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "base/regular_file.h"

namespace {

constexpr const char* SAME_FOLDER = "/";
constexpr const char* SHARE_FOLDER = "/../share/vase/";

// Opens and closes `path`, keeping only what openRegularFile says of it.
RegularFileStatus probe(const char* path)
{
    RegularFileStatus status = REGULAR_FILE_MISSING;
    std::FILE* const file = openRegularFile(path, status);
    if (file != nullptr) {
        std::fclose(file);
    }
    return status;
}

// A FIFO, a device or a folder under the texture's name is no texture: it
// counts as missing. A regular file that cannot be read still counts as there.
bool isPresent(RegularFileStatus status)
{
    return status == REGULAR_FILE_OPENED || status == REGULAR_FILE_UNREADABLE;
}

// The executable's own name is dropped; its folder is kept as it is, and
// "/.." climbs out of it, which the kernel resolves on the real folders.
bool pathFromExecutableFolder(const char* executable, const char* way, const char* fileName,
                              FilePath& path)
{
    path[0] = '\0';
    const char* const lastSlash = std::strrchr(executable, '/');
    if (lastSlash == nullptr) {
        return false;
    }
    const int folderLength = static_cast<int>(lastSlash - executable);
    const int written = std::snprintf(path.data(), path.size(), "%.*s%s%s", folderLength,
                                      executable, way, fileName);
    if (written < 0 || static_cast<std::size_t>(written) >= path.size()) {
        path[0] = '\0';
        return false;
    }
    return true;
}

}  // namespace

bool besideExecutablePath(const char* executable, const char* fileName, FilePath& path)
{
    return pathFromExecutableFolder(executable, SAME_FOLDER, fileName, path);
}

bool installedTexturePath(const char* executable, const char* fileName, FilePath& path)
{
    return pathFromExecutableFolder(executable, SHARE_FOLDER, fileName, path);
}

// readlink() does not terminate what it writes, and a result that fills the
// whole buffer may have been cut short.
bool currentExecutablePath(FilePath& path)
{
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        path[0] = '\0';
        return false;
    }
    path[static_cast<std::size_t>(length)] = '\0';
    return true;
}

const char* chooseTextureFile(const char* localName, std::span<const char* const> copies)
{
    if (isPresent(probe(localName))) {
        return localName;
    }
    const auto copy = std::ranges::find_if(copies, [](const char* path) {
        return path != nullptr && path[0] != '\0' && probe(path) == REGULAR_FILE_OPENED;
    });
    return copy != copies.end() ? *copy : localName;
}

const char* textureFileToRead(const char* localName, TextureCopies& paths)
{
    paths = {};
    FilePath executable = {};
    if (!currentExecutablePath(executable)) {
        return localName;
    }
    // A path that does not fit is left empty, and passed over.
    besideExecutablePath(executable.data(), localName, paths.beside);
    installedTexturePath(executable.data(), localName, paths.installed);
    const std::array<const char*, 2> copies = {paths.beside.data(), paths.installed.data()};
    return chooseTextureFile(localName, copies);
}
