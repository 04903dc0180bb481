// Opening a path only when it names a regular file: what each kind of path
// comes out as, that a regular file reads from its first byte with blocking
// reads, and that nothing is left open on the way out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/regular_file.h"
#include "testkit/offscreen.h"
#include "testkit/special_files.h"
#include "testkit/temp_folder.h"
#include "testkit/unprivileged.h"

namespace {

using special_files::Lay;

// How the path is made: laid at the path itself, or something around it.
enum class Around {
    NONE,
    LINK_LOOP,     // the name is a link to itself
    UNDER_A_FILE,  // the name is "regular/name": a file in place of a folder
    NO_READ_PERMISSION,
};

struct PathCase {
    const char* name;
    Lay lay;
    Around around;
    const char* device;
    RegularFileStatus status;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::uint8_t> CONTENT = {'v', 'a', 's', 'e', 0, 255, '\n'};

const PathCase CASES[] = {
    {"RegularFile", Lay::FILE, Around::NONE, nullptr, REGULAR_FILE_OPENED},
    {"Nothing", Lay::NOTHING, Around::NONE, nullptr, REGULAR_FILE_MISSING},
    {"DanglingLink", Lay::DEVICE_LINK, Around::NONE, "no-such-file", REGULAR_FILE_MISSING},
    {"UnderARegularFile", Lay::FILE, Around::UNDER_A_FILE, nullptr, REGULAR_FILE_MISSING},
    {"LinkLoop", Lay::NOTHING, Around::LINK_LOOP, nullptr, REGULAR_FILE_UNREADABLE},
    {"NoReadPermission", Lay::FILE, Around::NO_READ_PERMISSION, nullptr, REGULAR_FILE_UNREADABLE},
    {"Folder", Lay::FOLDER, Around::NONE, nullptr, REGULAR_FILE_DIRECTORY},
    {"FifoWithoutWriter", Lay::FIFO, Around::NONE, nullptr, REGULAR_FILE_SPECIAL},
    {"FifoWithBytes", Lay::FIFO_WRITTEN, Around::NONE, nullptr, REGULAR_FILE_SPECIAL},
    {"LinkToNullDevice", Lay::DEVICE_LINK, Around::NONE, "/dev/null", REGULAR_FILE_SPECIAL},
    {"LinkToZeroDevice", Lay::DEVICE_LINK, Around::NONE, "/dev/zero", REGULAR_FILE_SPECIAL},
    {"Socket", Lay::SOCKET, Around::NONE, nullptr, REGULAR_FILE_SPECIAL},
};

// The whole of what is left to read in `file`.
std::vector<std::uint8_t> readRest(std::FILE* file)
{
    std::vector<std::uint8_t> bytes;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    return bytes;
}

class RegularFileOpen : public testing::TestWithParam<PathCase> {};

// The status of opening the path, as an exit status; a file that opened
// anyway is closed first.
int statusOfOpening(const void* path)
{
    RegularFileStatus status = REGULAR_FILE_OPENED;
    std::FILE* const file = openRegularFile(static_cast<const char*>(path), status);
    if (file != nullptr) {
        std::fclose(file);
    }
    return status;
}

// A FIFO without a writer or a terminal would block a plain open() or read
// for ever: CTest's timeout then ends the test.
TEST_P(RegularFileOpen, ClassifiesThePathAndLeavesNothingOpen)
{
    const PathCase& c = GetParam();
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path;
    std::filesystem::path path = folder / "picture.raw";
    special_files::HeldOpen held;
    ASSERT_TRUE(special_files::lay(c.lay, path, CONTENT, c.device, held)) << c.name;
    switch (c.around) {
    case Around::NONE: break;
    case Around::LINK_LOOP: ASSERT_EQ(symlink(path.c_str(), path.c_str()), 0); break;
    case Around::UNDER_A_FILE: path /= "picture.raw"; break;
    case Around::NO_READ_PERMISSION: {
        ASSERT_EQ(chmod(path.c_str(), 0), 0);
        // Root reads every file: the open is tried as a user, from within
        // the folder, whatever the folders above it let a user do. A readable
        // file beside it opens, so that the refusal is the file's own mode.
        ASSERT_EQ(chmod(folder.c_str(), 0711), 0);
        const std::filesystem::path readable = folder / "readable.raw";
        ASSERT_TRUE(special_files::lay(Lay::FILE, readable, CONTENT, nullptr, held));
        ASSERT_EQ(chmod(readable.c_str(), 0644), 0);
        EXPECT_EQ(
            exitStatusAsUnprivileged(statusOfOpening, readable.filename().c_str(), folder.c_str()),
            REGULAR_FILE_OPENED);
        EXPECT_EQ(
            exitStatusAsUnprivileged(statusOfOpening, path.filename().c_str(), folder.c_str()),
            c.status);
        return;
    }
    }

    const std::size_t openBefore = special_files::openDescriptors();
    RegularFileStatus status = REGULAR_FILE_OPENED;
    if (c.status == REGULAR_FILE_OPENED) {
        status = REGULAR_FILE_MISSING;
    }
    std::FILE* const file = openRegularFile(path.c_str(), status);
    EXPECT_EQ(status, c.status) << describeRegularFileStatus(status);
    if (c.status == REGULAR_FILE_OPENED) {
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(fcntl(fileno(file), F_GETFL) & O_NONBLOCK, 0) << "left non-blocking";
        EXPECT_EQ(readRest(file), CONTENT);
        std::fclose(file);
    } else {
        EXPECT_EQ(file, nullptr);
        if (file != nullptr) {
            std::fclose(file);
        }
    }
    EXPECT_EQ(special_files::openDescriptors(), openBefore) << "a descriptor was left open";
}

INSTANTIATE_TEST_SUITE_P(Paths, RegularFileOpen, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<PathCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
