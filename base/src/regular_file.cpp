// Regular files only, opened without blocking.
#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A socket, or a device with nothing behind it, refuses to be opened with
// ENXIO: neither is a regular file, whatever open() says.
RegularFileStatus statusOfOpenError(int error)
{
    if (error == ENXIO) {
        return REGULAR_FILE_SPECIAL;
    }
    return error == ENOENT || error == ENOTDIR ? REGULAR_FILE_MISSING : REGULAR_FILE_UNREADABLE;
}

RegularFileStatus statusOfMode(mode_t mode)
{
    if (S_ISREG(mode)) {
        return REGULAR_FILE_OPENED;
    }
    return S_ISDIR(mode) ? REGULAR_FILE_DIRECTORY : REGULAR_FILE_SPECIAL;
}

// Back to blocking reads, which a regular file never waits on anyway.
bool clearNonBlocking(int descriptor)
{
    const int flags = fcntl(descriptor, F_GETFL);
    return flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

// O_NONBLOCK keeps open() itself from waiting for a FIFO's writer or a
// device; fstat on the descriptor then says what was opened.
std::FILE* openRegularFile(const char* path, RegularFileStatus& status)
{
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        status = statusOfOpenError(errno);
        return nullptr;
    }
    struct stat info = {};
    status = fstat(descriptor, &info) == 0 ? statusOfMode(info.st_mode) : REGULAR_FILE_UNREADABLE;
    if (status == REGULAR_FILE_OPENED && !clearNonBlocking(descriptor)) {
        status = REGULAR_FILE_UNREADABLE;
    }
    std::FILE* const file = status == REGULAR_FILE_OPENED ? fdopen(descriptor, "rb") : nullptr;
    if (file == nullptr) {
        close(descriptor);
        if (status == REGULAR_FILE_OPENED) {
            status = REGULAR_FILE_UNREADABLE;
        }
    }
    return file;
}

const char* describeRegularFileStatus(RegularFileStatus status)
{
    switch (status) {
    case REGULAR_FILE_OPENED: return "opened";
    case REGULAR_FILE_MISSING: return "no such file";
    case REGULAR_FILE_UNREADABLE: return "cannot be read";
    case REGULAR_FILE_DIRECTORY: return "is a directory";
    case REGULAR_FILE_SPECIAL: return "not a regular file";
    }
    return "cannot be read";
}
