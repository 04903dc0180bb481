/*
 * Keeps the outcome of entering a private mount namespace in one file-scope value that
 * enterPrivateMounts sets and requirePrivateMounts reads, so enter must come first. The tmpfs
 * helpers then mount, detach and fill folders inside that namespace.
 */
#include "private_mounts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

int namespaceError = -1;  // -1 while enterPrivateMounts has not run

}  // namespace

void enterPrivateMounts()
{
    // Private all the way down: a mount made here must not reach the
    // machine's namespace through a shared /.
    const bool entered = unshare(CLONE_NEWNS) == 0 &&
                         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    // Zero marks success and a failure keeps its errno, so -1 still means never called.
    namespaceError = entered ? 0 : errno;
}

void requirePrivateMounts()
{
    if (namespaceError == 0) {
        return;
    }
    const std::string why =
        namespaceError < 0 ? "enterPrivateMounts was not called" : std::strerror(namespaceError);
    // As root the namespace should have been made, so its absence fails rather than skips.
    if (geteuid() == 0) {
        FAIL() << "running as root, yet no private mount namespace: " << why;
    }
    GTEST_SKIP() << "only root makes the private mount namespace these cases need: " << why;
}

bool mountTmpfs(const std::filesystem::path& folder, const std::string& size)
{
    const std::string options = "size=" + size + ",mode=0755";
    return mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID, options.c_str()) == 0;
}

// MNT_DETACH detaches at once even while files are open; the result is ignored.
void unmountTmpfs(const std::filesystem::path& folder) { umount2(folder.c_str(), MNT_DETACH); }

bool fillFileSystem(const std::filesystem::path& file)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): POSIX open
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const std::array<char, 4096> block = {};
    ssize_t written = 0;
    do {
        written = write(fd, block.data(), block.size());
    } while (written > 0);
    // Only ENOSPC counts as full; any other write error returns false. errno is read before close,
    // which could change it.
    const bool full = errno == ENOSPC;
    close(fd);
    return full;
}
