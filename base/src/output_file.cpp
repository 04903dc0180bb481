// A file is replaced by renaming a whole new one over it, so that a failure
// never leaves it half-written; the new file lies in the folder of the file
// it replaces, the last link followed, so that the rename stays on one file
// system and a link keeps pointing at the picture. Renaming over a device or
// a FIFO would replace the node itself: those are written into instead.
#include "base/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/message.h"
#include "base/regular_file.h"

namespace {

constexpr mode_t NEW_FILE_MODE = 0644;
constexpr mode_t PERMISSION_BITS = 07777;
// As many links as the kernel follows in one path.
constexpr int MOST_LINKS = 40;
constexpr const char* TEMPORARY_SUFFIX = ".XXXXXX";
// The most of a file already there that is read to find the mark.
constexpr std::size_t MARK_READ_BYTES = 256;
constexpr const char* TERMINAL_REASON = "it is a terminal, which binary data would garble";
constexpr const char* UNMARKED_REASON =
    "not written by vase, so kept; remove it or export under another name";

bool failed(const OutputFile& file) { return file.error != 0 || file.reason != nullptr; }

void noteError(OutputFile& file, int cause)
{
    if (!failed(file)) {
        file.error = cause != 0 ? cause : EIO;
    }
}

void say(const OutputFile& file)
{
    const char* const verb = file.kind == OUTPUT_NUMBERED ? "cannot save " : "cannot write ";
    const char* const name = file.kind == OUTPUT_STANDARD ? "standard output" : file.name.data();
    sayProblem(
        {verb, name, ": ", file.reason != nullptr ? file.reason : std::strerror(file.error)});
}

bool refuse(OutputFile& file, int cause, const char* reason = nullptr)
{
    if (reason != nullptr) {
        file.reason = reason;
    } else {
        noteError(file, cause);
    }
    say(file);
    return false;
}

// Copies `length` bytes of `text` to the start of `out`, then `rest`. False
// when the whole would not fit a path.
bool compose(OutputPath& out, const char* text, std::size_t length, const char* rest)
{
    const int written =
        std::snprintf(out.data(), out.size(), "%.*s%s", static_cast<int>(length), text, rest);
    return written >= 0 && static_cast<std::size_t>(written) < out.size();
}

std::size_t folderLength(const char* path)
{
    const char* const slash = std::strrchr(path, '/');
    return slash == nullptr ? 0 : static_cast<std::size_t>(slash - path + 1);
}

// Follows `path` through symbolic links to the file they name, which need
// not exist yet: `target` then names where it will be. Returns 0, or errno.
int followLinks(const char* path, OutputPath& target, struct stat& status, bool& exists)
{
    if (!compose(target, path, std::strlen(path), "")) {
        return ENAMETOOLONG;
    }
    for (int hop = 0; hop <= MOST_LINKS; ++hop) {
        if (lstat(target.data(), &status) != 0) {
            exists = false;
            return errno == ENOENT ? 0 : errno;
        }
        exists = true;
        if (!S_ISLNK(status.st_mode)) {
            return 0;
        }
        OutputPath link = {};
        const ssize_t length = readlink(target.data(), link.data(), link.size() - 1);
        if (length < 0) {
            return errno;
        }
        // A relative link is read from the folder that holds it.
        const std::size_t kept = link[0] == '/' ? 0 : folderLength(target.data());
        OutputPath next = {};
        if (!compose(next, target.data(), kept, link.data())) {
            return ENAMETOOLONG;
        }
        target = next;
    }
    return ELOOP;
}

// The input of the run that `written` is, or nullptr.
const RunInput* inputThere(std::span<const RunInput> inputs, const struct stat& written)
{
    for (const RunInput& input : inputs) {
        struct stat status = {};
        if (input.path != nullptr && stat(input.path, &status) == 0 &&
            status.st_dev == written.st_dev && status.st_ino == written.st_ino) {
            return &input;
        }
    }
    return nullptr;
}

bool refuseInput(const OutputFile& file, const RunInput& input)
{
    const char* const name = file.kind == OUTPUT_STANDARD ? "standard output" : file.name.data();
    sayProblem({name, ": would replace ", input.role, ", ", input.path});
    return false;
}

// Whether the regular file at `path` holds the mark. Reads no further than
// the mark's end, and nothing of a file that is not a regular one.
bool holdsMark(const char* path, const OutputMark& mark)
{
    const std::size_t end = mark.offset + mark.bytes.size();
    if (mark.offset > MARK_READ_BYTES || end > MARK_READ_BYTES) {
        return false;
    }
    RegularFileStatus status = REGULAR_FILE_MISSING;
    std::FILE* const file = openRegularFile(path, status);
    if (file == nullptr) {
        return false;
    }
    std::array<std::uint8_t, MARK_READ_BYTES> start = {};
    const std::size_t read = std::fread(start.data(), 1, end, file);
    std::fclose(file);
    return read == end && std::equal(mark.bytes.begin(), mark.bytes.end(),
                                     start.begin() + static_cast<std::ptrdiff_t>(mark.offset));
}

// The mode a new file gets from open(2) with NEW_FILE_MODE under the umask.
mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return NEW_FILE_MODE & ~mask;
}

// ".NAME.XXXXXX" in the folder of the target, as mkstemp wants it.
bool hiddenNameBeside(const OutputPath& target, OutputPath& name)
{
    const std::size_t folder = folderLength(target.data());
    const int written =
        std::snprintf(name.data(), name.size(), "%.*s.%s%s", static_cast<int>(folder),
                      target.data(), target.data() + folder, TEMPORARY_SUFFIX);
    return written >= 0 && static_cast<std::size_t>(written) < name.size();
}

// A hidden file beside the target, with the replaced file's owner and mode.
bool openReplacing(OutputFile& file, const struct stat* replaced)
{
    file.kind = OUTPUT_REPLACING;
    if (!hiddenNameBeside(file.target, file.temporary)) {
        return refuse(file, ENAMETOOLONG);
    }
    file.fd = mkostemp(file.temporary.data(), O_CLOEXEC);
    if (file.fd < 0) {
        return refuse(file, errno);
    }
    file.partial = true;
    // Before the mode: a change of owner clears the set-id bits.
    if (replaced != nullptr && fchown(file.fd, replaced->st_uid, replaced->st_gid) != 0 &&
        errno != EPERM) {
        const int cause = errno;
        abandonOutputFile(file);
        return refuse(file, cause);
    }
    const mode_t mode = replaced != nullptr ? replaced->st_mode & PERMISSION_BITS : newFileMode();
    if (fchmod(file.fd, mode) != 0) {
        const int cause = errno;
        abandonOutputFile(file);
        return refuse(file, cause);
    }
    return true;
}

// A device or a FIFO, written into. Without O_NONBLOCK a FIFO that nobody
// reads would hold the open for ever; with it, the open fails at once.
bool openInPlace(OutputFile& file, bool fifo)
{
    file.kind = OUTPUT_IN_PLACE;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): POSIX open
    file.fd = open(file.target.data(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0) {
        const int cause = errno;
        return fifo && cause == ENXIO ? refuse(file, 0, "no process reads from this FIFO")
                                      : refuse(file, cause);
    }
    struct stat status = {};
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): POSIX fcntl
    const int flags = fcntl(file.fd, F_GETFL);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): POSIX fcntl
    if (fstat(file.fd, &status) != 0 || flags < 0 ||
        fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int cause = errno;
        abandonOutputFile(file);
        return refuse(file, cause);
    }
    // Swapped for a regular file since it was looked at: written into, it
    // would keep its old tail.
    if (!S_ISCHR(status.st_mode) && !S_ISFIFO(status.st_mode)) {
        abandonOutputFile(file);
        return refuse(file, 0, "it changed while it was opened");
    }
    if (isatty(file.fd) != 0) {
        abandonOutputFile(file);
        return refuse(file, 0, TERMINAL_REASON);
    }
    return true;
}

// Standard output, unless it is a terminal or a file the run reads
// (appended to with >>).
bool openStandard(OutputFile& file, const OutputRules& rules)
{
    file.kind = OUTPUT_STANDARD;
    struct stat status = {};
    if (fstat(STDOUT_FILENO, &status) != 0) {
        return refuse(file, errno);
    }
    if (const RunInput* const input = inputThere(rules.inputs, status)) {
        return refuseInput(file, *input);
    }
    if (isatty(STDOUT_FILENO) != 0) {
        return refuse(file, 0, TERMINAL_REASON);
    }
    file.fd = STDOUT_FILENO;
    return true;
}

}  // namespace

bool openOutputFile(const char* path, OutputFile& file, const OutputRules& rules)
{
    file = {};
    file.fd = -1;
    if (!compose(file.name, path, std::strlen(path), "")) {
        sayProblem({"cannot write ", path, ": ", std::strerror(ENAMETOOLONG)});
        return false;
    }
    if (std::strcmp(path, "-") == 0) {
        return openStandard(file, rules);
    }
    if (*path == '\0') {
        return refuse(file, ENOENT);
    }
    struct stat status = {};
    bool exists = false;
    const int cause = followLinks(path, file.target, status, exists);
    if (cause != 0) {
        return refuse(file, cause);
    }
    if (exists) {
        if (const RunInput* const input = inputThere(rules.inputs, status)) {
            return refuseInput(file, *input);
        }
        if (rules.mark != nullptr && !S_ISDIR(status.st_mode) &&
            !holdsMark(file.target.data(), *rules.mark)) {
            return refuse(file, 0, UNMARKED_REASON);
        }
    }
    if (!exists || S_ISREG(status.st_mode)) {
        return openReplacing(file, exists ? &status : nullptr);
    }
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) {
        return openInPlace(file, S_ISFIFO(status.st_mode));
    }
    if (S_ISSOCK(status.st_mode)) {
        return refuse(file, 0, "a socket cannot be written as a file");
    }
    if (S_ISBLK(status.st_mode)) {
        return refuse(file, 0, "a block device is never written over");
    }
    return refuse(file, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
}

bool openNumberedFile(NumberedName name, OutputFile& file)
{
    file = {};
    file.fd = -1;
    file.kind = OUTPUT_NUMBERED;
    for (int number = 1; number <= NUMBERED_NAME_LAST; ++number) {
        std::snprintf(file.name.data(), file.name.size(), "%s%03d%s", name.stem, number,
                      name.ending);
        // O_EXCL: not even a link to a missing file is followed.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): POSIX open
        file.fd = open(file.name.data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NEW_FILE_MODE);
        if (file.fd >= 0) {
            file.partial = true;
            return true;
        }
        if (errno != EEXIST) {
            return refuse(file, errno);
        }
    }
    return refuse(file, EEXIST);
}

const char* outputFileName(const OutputFile& file) { return file.name.data(); }

bool writeOutputBytes(OutputFile& file, std::span<const std::uint8_t> bytes)
{
    while (!failed(file) && !bytes.empty()) {
        const ssize_t written = write(file.fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        } else if (written == 0 || errno != EINTR) {
            noteError(file, written == 0 ? EIO : errno);
        }
    }
    return !failed(file);
}

void failOutputFile(OutputFile& file, const char* reason)
{
    if (!failed(file)) {
        file.reason = reason;
    }
}

bool finishOutputFile(OutputFile& file)
{
    const bool created = file.kind == OUTPUT_REPLACING || file.kind == OUTPUT_NUMBERED;
    // A file of our own reaches the disk before it takes the name; a device
    // or a FIFO has no disk to reach.
    if (!failed(file) && created && fsync(file.fd) != 0) {
        noteError(file, errno);
    }
    if (file.kind != OUTPUT_STANDARD && file.fd >= 0) {
        if (close(file.fd) != 0) {
            noteError(file, errno);
        }
        file.fd = -1;
    }
    if (!failed(file) && file.kind == OUTPUT_REPLACING &&
        std::rename(file.temporary.data(), file.target.data()) != 0) {
        noteError(file, errno);
    }
    if (!failed(file)) {
        file.partial = false;
        return true;
    }
    abandonOutputFile(file);
    say(file);
    return false;
}

void abandonOutputFile(OutputFile& file)
{
    if (file.kind != OUTPUT_STANDARD && file.fd >= 0) {
        close(file.fd);
    }
    file.fd = -1;
    if (file.partial) {
        unlink(file.kind == OUTPUT_REPLACING ? file.temporary.data() : file.name.data());
        file.partial = false;
    }
}

bool hasFileEnding(const char* path, const char* ending)
{
    const std::size_t length = std::strlen(path);
    const std::size_t endingLength = std::strlen(ending);
    if (length < endingLength) {
        return false;
    }
    const char* const tail = path + length - endingLength;
    for (std::size_t i = 0; i < endingLength; ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
        if (lower(tail[i]) != lower(ending[i])) {
            return false;
        }
    }
    return true;
}
