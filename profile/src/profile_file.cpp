// A profile file from the disk: opened only if it is a regular file, its
// size checked before a byte of it is read.
#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <span>
#include <utility>

#include "base/constant_text.h"
#include "base/regular_file.h"
#include "profile/profile_file.h"

namespace {

constexpr auto FILE_TOO_LARGE =
    ConstantText<24>{}.add("larger than ").add(PROFILE_FILE_MAX_KIB).add(" KiB");
constexpr const char* REASON_FILE_TOO_LARGE = FILE_TOO_LARGE.text();
constexpr const char* REASON_UNREADABLE = "cannot be read";

// One byte more than a file may hold, to see one that grew since fstat.
using FileText = std::array<char, PROFILE_FILE_MAX_BYTES + 1>;

// Reads the whole file into `text`; false with the reason when it cannot.
bool readWhole(std::FILE* file, FileText& text, std::size_t& length, const char*& reason)
{
    struct stat info = {};
    if (fstat(fileno(file), &info) != 0) {
        reason = REASON_UNREADABLE;
        return false;
    }
    if (std::cmp_greater(info.st_size, PROFILE_FILE_MAX_BYTES)) {
        reason = REASON_FILE_TOO_LARGE;
        return false;
    }
    length = std::fread(text.data(), 1, text.size(), file);
    if (std::ferror(file) != 0) {
        reason = REASON_UNREADABLE;
        return false;
    }
    if (length > PROFILE_FILE_MAX_BYTES) {
        reason = REASON_FILE_TOO_LARGE;
        return false;
    }
    return true;
}

}  // namespace

bool readProfileFile(const char* path, Profile& profile, ProfileProblem& problem)
{
    RegularFileStatus status = REGULAR_FILE_MISSING;
    std::FILE* const file = openRegularFile(path, status);
    if (file == nullptr) {
        problem = {0, describeRegularFileStatus(status)};
        return false;
    }
    FileText text;
    std::size_t length = 0;
    const char* reason = nullptr;
    const bool read = readWhole(file, text, length, reason);
    std::fclose(file);
    if (!read) {
        problem = {0, reason};
        return false;
    }
    return parseProfileText(std::span<const char>(text.data(), length), profile, problem);
}
