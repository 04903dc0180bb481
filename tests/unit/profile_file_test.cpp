// The profile file: each kind of bad text refused with the line and the
// reason, nothing changed; the forms a hand-written file takes accepted; and
// every profile written read back as the very same floats. The reader is
// held to texts in memory; real files, read as `--profile` reads them, show
// what only a file has (its name in the one line, its kind, its mode, its
// size) and the round trip through one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "profile/profile.h"
#include "profile/profile_file.h"
#include "profile_test_support.h"
#include "shell/profile_argument.h"
#include "testkit/special_files.h"
#include "testkit/temp_folder.h"
#include "testkit/unprivileged.h"

namespace {

using profile_test::sameBytes;

namespace fs = std::filesystem;

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A profile no file gives, to see that a refusal leaves it alone.
Profile untouchable()
{
    Profile profile = {};
    profile.count = 3;
    profile.points[0] = {1.0F, 2.0F};
    profile.points[1] = {3.0F, 4.0F};
    profile.points[2] = {5.0F, 6.0F};
    return profile;
}

struct Load {
    bool loaded;
    std::string said;
    Profile profile;
};

Load loadFile(const fs::path& path)
{
    Load load = {false, {}, untouchable()};
    testing::internal::CaptureStderr();
    load.loaded = loadProfileArgument(path.c_str(), load.profile);
    load.said = testing::internal::GetCapturedStderr();
    return load;
}

struct Parse {
    bool parsed;
    ProfileProblem problem;
    Profile profile;
};

Parse parseText(const std::string& text)
{
    Parse parse = {false, {}, untouchable()};
    parse.parsed = parseProfileText(text, parse.profile, parse.problem);
    return parse;
}

// "vase: PATH:LINE: REASON", or "vase: PATH: REASON" for the whole file.
std::string lineFor(const fs::path& path, int line, const char* reason)
{
    const std::string where = line > 0 ? ":" + std::to_string(line) : "";
    return "vase: " + path.string() + where + ": " + reason + "\n";
}

std::string numberedPoints(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(i) + " " + std::to_string(-i) + "\n";
    }
    return text;
}

struct BadText {
    const char* name;
    std::string text;
    int line;
    const char* reason;
};

void PrintTo(const BadText& c, std::ostream* out) { *out << c.name; }

const std::string HEAD = "vase-profile 1\n";
constexpr const char* FIRST_LINE = "expected vase-profile 1 as the first line";
constexpr const char* TWO_NUMBERS = "expected two numbers, RADIUS HEIGHT";
constexpr const char* NOT_FINITE = "a number is not finite";
constexpr const char* TOO_LARGE = "a number's magnitude is over 1000";
constexpr const char* NEGATIVE = "the radius is negative";

const BadText BAD_TEXTS[] = {
    {"Empty", "", 1, FIRST_LINE},
    {"OtherVersion", "vase-profile 2\n0 0\n1 1\n", 1, FIRST_LINE},
    {"OtherWord", "vase-shape 1\n0 0\n1 1\n", 1, FIRST_LINE},
    {"CommentBeforeTheFirstLine", "# mine\nvase-profile 1\n0 0\n1 1\n", 1, FIRST_LINE},
    {"BlankBeforeTheFirstLine", "\nvase-profile 1\n0 0\n1 1\n", 1, FIRST_LINE},
    {"FirstLineWithMore", "vase-profile 1 extra\n0 0\n1 1\n", 1, FIRST_LINE},
    {"PointsOnly", "0 0\n1 1\n", 1, FIRST_LINE},
    {"ThreeNumbers", HEAD + "0 0\n1 2 3\n", 3, TWO_NUMBERS},
    {"OneNumber", HEAD + "0 0\n1\n", 3, TWO_NUMBERS},
    {"CommentsAndBlanksCounted", HEAD + "# base\n\n0 0\n   \n# rim\n1 1\nx 1\n", 8, TWO_NUMBERS},
    {"CommaDecimal", HEAD + "1,5 2\n1 1\n", 2, TWO_NUMBERS},
    {"CommaBetween", HEAD + "1, 2\n1 1\n", 2, TWO_NUMBERS},
    {"CommentBetweenTheNumbers", HEAD + "1 # 2\n1 1\n", 2, TWO_NUMBERS},
    {"CommentAfterTheFirstLine", "vase-profile 1 # mine\n0 0\n1 1\n", 1, FIRST_LINE},
    // A byte-order mark is an editor's, at the very start; anywhere else it
    // is a stray character.
    {"ByteOrderMarkTwice", "\xEF\xBB\xBF\xEF\xBB\xBF" + HEAD + "0 0\n1 1\n", 1, FIRST_LINE},
    {"ByteOrderMarkAfterABlank", " \xEF\xBB\xBF" + HEAD + "0 0\n1 1\n", 1, FIRST_LINE},
    {"ByteOrderMarkBeforeAPoint",
     HEAD + "0 0\n\xEF\xBB\xBF"
            "1 1\n",
     3, TWO_NUMBERS},
    {"ByteOrderMarkAloneOnALine", HEAD + "0 0\n1 1 # \xEF\xBB\xBF\n\xEF\xBB\xBF\n", 4, TWO_NUMBERS},
    {"Hexadecimal", HEAD + "0x1 2\n1 1\n", 2, TWO_NUMBERS},
    {"LeadingPlus", HEAD + "+1 2\n1 1\n", 2, TWO_NUMBERS},
    {"ExponentWithoutDigits", HEAD + "1e 2\n1 1\n", 2, TWO_NUMBERS},
    {"UnitAfterTheNumber", HEAD + "1cm 2\n1 1\n", 2, TWO_NUMBERS},
    {"NulInTheLine", HEAD + "1 2\n1" + std::string(1, '\0') + " 1\n", 3, TWO_NUMBERS},
    {"TwoCarriageReturns", HEAD + "1 2\r\r\n1 1\n", 2, TWO_NUMBERS},
    {"Infinity", HEAD + "inf 2\n1 1\n", 2, NOT_FINITE},
    {"NotANumber", HEAD + "0 0\n1 nan\n", 3, NOT_FINITE},
    {"NegativeInfinity", HEAD + "0 -infinity\n1 1\n", 2, NOT_FINITE},
    {"RadiusOver1000", HEAD + "1000.001 0\n1 1\n", 2, TOO_LARGE},
    {"HeightUnderMinus1000", HEAD + "0 0\n1 -1000.5\n", 3, TOO_LARGE},
    {"BeyondDouble", HEAD + "0 0\n1 1e400\n", 3, TOO_LARGE},
    {"BeyondDoubleNegative", HEAD + "0 0\n1 -0.001e99999999999999999999\n", 3, TOO_LARGE},
    {"LargestExponent", HEAD + "0 0\n1 1e9223372036854775807\n", 3, TOO_LARGE},
    {"BeyondDoubleByItsDigits", HEAD + "0 0\n1 " + std::string(400, '9') + "e-50\n", 3, TOO_LARGE},
    {"NegativeRadius", HEAD + "0 0\n-0.5 1\n", 3, NEGATIVE},
    {"TinyNegativeRadius", HEAD + "0 0\n-1e-30 1\n", 3, NEGATIVE},
    {"ThirtyOnePoints", HEAD + "# many\n" + numberedPoints(31), 33, "more than 30 points"},
    {"OnePoint", HEAD + "0 0\n", 0, "fewer than 2 points"},
    {"NoPoints", HEAD, 0, "fewer than 2 points"},
    {"CommentsOnly", HEAD + "# nothing\n\n", 0, "fewer than 2 points"},
};

class BadProfileText : public testing::TestWithParam<BadText> {};

TEST_P(BadProfileText, IsRefusedWithItsLineAndReason)
{
    const BadText& c = GetParam();
    const Parse parse = parseText(c.text);
    EXPECT_FALSE(parse.parsed);
    EXPECT_EQ(parse.problem.line, c.line);
    EXPECT_STREQ(parse.problem.reason, c.reason);
    EXPECT_TRUE(sameBytes(parse.profile, untouchable()));
}

INSTANTIATE_TEST_SUITE_P(Texts, BadProfileText, testing::ValuesIn(BAD_TEXTS),
                         [](const auto& info) { return std::string(info.param.name); });

// A bad file, as --profile reads it: one line naming the file and the line.
TEST(BadProfileFile, IsRefusedInOneLineNamingTheFileAndLine)
{
    const TempFolder folder;
    const fs::path path = folder.path / "shape.txt";
    writeText(path, HEAD + "# base\n\n0 0\n   \n# rim\n1 1\nx 1\n");
    const Load load = loadFile(path);
    EXPECT_FALSE(load.loaded);
    EXPECT_EQ(load.said, lineFor(path, 8, TWO_NUMBERS));
    EXPECT_TRUE(sameBytes(load.profile, untouchable()));
}

// The limits in the messages are the limits the profile keeps.
TEST(BadProfileText, MessagesNameTheLimitsInForce)
{
    EXPECT_NE(std::string(TOO_LARGE).find(std::to_string(static_cast<int>(PROFILE_MAX_MAGNITUDE))),
              std::string::npos);
    const std::array<std::pair<std::string, std::string>, 2> counts = {{
        {HEAD + numberedPoints(PROFILE_MAX_POINTS + 1), std::to_string(PROFILE_MAX_POINTS)},
        {HEAD + numberedPoints(PROFILE_MIN_POINTS - 1), std::to_string(PROFILE_MIN_POINTS)},
    }};
    for (const auto& [text, limit] : counts) {
        Profile profile = {};
        ProfileProblem problem = {};
        ASSERT_FALSE(parseProfileText(text, profile, problem));
        EXPECT_NE(std::string(problem.reason).find(limit), std::string::npos) << problem.reason;
    }
}

struct GoodText {
    const char* name;
    std::string text;
    std::vector<ProfilePoint> points;
};

void PrintTo(const GoodText& c, std::ostream* out) { *out << c.name; }

const GoodText GOOD_TEXTS[] = {
    {"Plain", HEAD + "0 -5\n5 -5\n0.5 5\n", {{0.0F, -5.0F}, {5.0F, -5.0F}, {0.5F, 5.0F}}},
    {"NoLastLineEnd", HEAD + "0 -5\n0.5 5", {{0.0F, -5.0F}, {0.5F, 5.0F}}},
    {"WindowsLineEnds",
     "vase-profile 1\r\n0 -5\r\n\r\n# rim\r\n0.5 5\r\n",
     {{0.0F, -5.0F}, {0.5F, 5.0F}}},
    {"CommentsAndBlankLines",
     HEAD + "# base\n\n  \t\n0 -5\n  # indented\n0.5 5\n\n",
     {{0.0F, -5.0F}, {0.5F, 5.0F}}},
    {"CommentsAfterThePoints",
     HEAD + "0 -5 # the base\n4.5 -4  # the foot\n0.5\t5\t#rim\n1 1#\n",
     {{0.0F, -5.0F}, {4.5F, -4.0F}, {0.5F, 5.0F}, {1.0F, 1.0F}}},
    {"ByteOrderMark", "\xEF\xBB\xBF" + HEAD + "0 -5\n0.5 5\n", {{0.0F, -5.0F}, {0.5F, 5.0F}}},
    // What a Windows editor saves: the mark, CR LF and comments after the
    // numbers.
    {"ByteOrderMarkWindowsLineEndsAndComments",
     "\xEF\xBB\xBFvase-profile 1\r\n0 -5  # base\r\n0.5 5 # rim\r\n",
     {{0.0F, -5.0F}, {0.5F, 5.0F}}},
    {"TabsAndSpaces", HEAD + "\t0\t-5  \n   0.5 \t 5\t\n", {{0.0F, -5.0F}, {0.5F, 5.0F}}},
    {"Exponents", HEAD + "1e2 -2.5E+1\n.5 5.\n", {{100.0F, -25.0F}, {0.5F, 5.0F}}},
    {"AtTheLimits",
     HEAD + "1000 -1000\n0 1000\n1000.000 -1e3\n",
     {{1000.0F, -1000.0F}, {0.0F, 1000.0F}, {1000.0F, -1000.0F}}},
    {"NegativeZeroRadius", HEAD + "-0 1\n0 -0\n", {{-0.0F, 1.0F}, {0.0F, -0.0F}}},
    {"SmallestExponent", HEAD + "0.1e-9223372036854775807 1\n0 0\n", {{0.0F, 1.0F}, {0.0F, 0.0F}}},
    {"TooSmallForAFloat", HEAD + "1e-400 1\n0 -1e-60\n", {{0.0F, 1.0F}, {0.0F, -0.0F}}},
    {"SubnormalFloat", HEAD + "1e-40 0\n0 0\n", {{1e-40F, 0.0F}, {0.0F, 0.0F}}},
    {"ManyDigits",
     HEAD + "0.1000000000000000000000000001 " + std::string(300, '0') + "1\n0 0\n",
     {{0.1F, 1.0F}, {0.0F, 0.0F}}},
};

class GoodProfileText : public testing::TestWithParam<GoodText> {};

TEST_P(GoodProfileText, GivesItsPointsInOrder)
{
    const GoodText& c = GetParam();
    const Parse parse = parseText(c.text);
    EXPECT_TRUE(parse.parsed) << parse.problem.line << ": " << parse.problem.reason;
    Profile expected = {};
    for (const ProfilePoint& point : c.points) {
        expected.points[static_cast<std::size_t>(expected.count++)] = point;
    }
    EXPECT_TRUE(sameBytes(parse.profile, expected));
}

INSTANTIATE_TEST_SUITE_P(Texts, GoodProfileText, testing::ValuesIn(GOOD_TEXTS),
                         [](const auto& info) { return std::string(info.param.name); });

// The vase's profile written to a file as a save writes it, and read back
// as --profile reads it: the very same profile, and nothing said.
TEST(ProfileFile, ReadsBackTheFileItsTextWrites)
{
    std::array<char, PROFILE_TEXT_MAX_BYTES> text = {};
    const int length = formatProfileText(defaultProfile(), text);
    ASSERT_GT(length, 0);
    const TempFolder folder;
    const fs::path path = folder.path / "shape.txt";
    writeText(path, std::string(text.data(), static_cast<std::size_t>(length)));
    const Load load = loadFile(path);
    EXPECT_TRUE(load.loaded);
    EXPECT_EQ(load.said, "");
    EXPECT_TRUE(sameBytes(load.profile, defaultProfile()));
}

TEST(ProfileFile, TakesThirtyPoints)
{
    Profile profile = {};
    ProfileProblem problem = {};
    ASSERT_TRUE(parseProfileText(HEAD + numberedPoints(PROFILE_MAX_POINTS), profile, problem));
    EXPECT_EQ(profile.count, PROFILE_MAX_POINTS);
    EXPECT_EQ(profile.points[29].radius, 29.0F);
    EXPECT_EQ(profile.points[29].height, -29.0F);
}

// A comment-padded file of exactly the largest size is read; one byte more
// is refused for its size alone.
TEST(ProfileFile, TakesUpTo64KiB)
{
    const TempFolder folder;
    const fs::path path = folder.path / "shape.txt";
    const std::string points = "0 -5\n0.5 5\n";
    std::string text = HEAD + points;
    text += "#" + std::string(PROFILE_FILE_MAX_BYTES - text.size() - 2, ' ') + "\n";
    ASSERT_EQ(text.size(), PROFILE_FILE_MAX_BYTES);
    writeText(path, text);
    EXPECT_TRUE(loadFile(path).loaded);
    writeText(path, text + " ");
    const Load load = loadFile(path);
    EXPECT_FALSE(load.loaded);
    EXPECT_EQ(load.said, lineFor(path, 0, "larger than 64 KiB"));
}

// The bytes this process has read so far, by the kernel's count.
long long bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return -1;
}

// A huge file is refused on its size: hardly a byte of it is read.
TEST(ProfileFile, RefusesALargeFileBeforeReadingIt)
{
    const TempFolder folder;
    const fs::path path = folder.path / "huge.txt";
    writeText(path, HEAD + "0 0\n1 1\n");
    fs::resize_file(path, std::uintmax_t{1} << 32);  // sparse: no disk taken
    const long long before = bytesRead();
    ASSERT_GE(before, 0);
    const Load load = loadFile(path);
    const long long read = bytesRead() - before;
    EXPECT_FALSE(load.loaded);
    EXPECT_EQ(load.said, lineFor(path, 0, "larger than 64 KiB"));
    EXPECT_LT(read, 4096);
}

struct PathKind {
    const char* name;
    special_files::Lay lay;
    const char* device;
    const char* reason;
};

void PrintTo(const PathKind& c, std::ostream* out) { *out << c.name; }

const PathKind PATH_KINDS[] = {
    {"Nothing", special_files::Lay::NOTHING, nullptr, "no such file"},
    {"Folder", special_files::Lay::FOLDER, nullptr, "is a directory"},
    {"FifoWithoutWriter", special_files::Lay::FIFO, nullptr, "not a regular file"},
    {"FifoWithAProfile", special_files::Lay::FIFO_WRITTEN, nullptr, "not a regular file"},
    {"LinkToZeroDevice", special_files::Lay::DEVICE_LINK, "/dev/zero", "not a regular file"},
    {"Socket", special_files::Lay::SOCKET, nullptr, "not a regular file"},
};

class ProfilePathKind : public testing::TestWithParam<PathKind> {};

TEST_P(ProfilePathKind, IsRefusedWithoutWaitingOnIt)
{
    const PathKind& c = GetParam();
    const TempFolder folder;
    const fs::path path = folder.path / "shape.txt";
    const std::string text = HEAD + "0 0\n1 1\n";
    special_files::HeldOpen held;
    ASSERT_TRUE(special_files::lay(c.lay, path, {text.begin(), text.end()}, c.device, held));
    const Load load = loadFile(path);
    EXPECT_FALSE(load.loaded);
    EXPECT_EQ(load.said, lineFor(path, 0, c.reason));
    EXPECT_TRUE(sameBytes(load.profile, untouchable()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProfilePathKind, testing::ValuesIn(PATH_KINDS),
                         [](const auto& info) { return std::string(info.param.name); });

enum ReadOutcome { READ = 0, REFUSED_AS_UNREADABLE = 1, OTHERWISE = 2 };

// How reading the profile at `path` ends, as an exit status.
int outcomeOfReading(const void* path)
{
    Profile profile = {};
    ProfileProblem problem = {};
    if (readProfileFile(static_cast<const char*>(path), profile, problem)) {
        return READ;
    }
    return problem.line == 0 && std::strcmp(problem.reason, "cannot be read") == 0
               ? REFUSED_AS_UNREADABLE
               : OTHERWISE;
}

// Root reads every file: the read is tried as a user, from within the
// folder, whatever the folders above it let a user do. The same file
// readable beside it reads, so that the refusal is the file's own mode.
TEST(ProfileFile, RefusesAFileItMayNotRead)
{
    const TempFolder folder;
    fs::permissions(folder.path,
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const char* name : {"readable.txt", "shape.txt"}) {
        writeText(folder.path / name, HEAD + "0 0\n1 1\n");
        fs::permissions(folder.path / name,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    fs::permissions(folder.path / "shape.txt", fs::perms::none);
    EXPECT_EQ(exitStatusAsUnprivileged(outcomeOfReading, "readable.txt", folder.path.c_str()),
              READ);
    EXPECT_EQ(exitStatusAsUnprivileged(outcomeOfReading, "shape.txt", folder.path.c_str()),
              REFUSED_AS_UNREADABLE);
}

TEST(ProfileText, OfTheVaseReadsAsTheUserWouldWriteIt)
{
    std::array<char, PROFILE_TEXT_MAX_BYTES> text = {};
    const int length = formatProfileText(defaultProfile(), text);
    ASSERT_GT(length, 0);
    EXPECT_EQ(
        std::string(text.data(), static_cast<std::size_t>(length)),
        "vase-profile 1\n0 -5\n5 -5\n4.5 -4\n2 -2\n1.5 0\n0.2 1\n0.2 2\n1.5 4\n1.5 5\n0.5 5\n");
}

// Thirty points of random floats, every exponent as likely as the next,
// written and read back: the very same bits, in the room the header promises.
TEST(ProfileText, ReadsBackAsTheSameFloats)
{
    std::mt19937 random = profile_test::seededRandom(1234);
    std::array<char, PROFILE_TEXT_MAX_BYTES> text = {};
    for (int round = 0; round < 2000; ++round) {
        Profile written = {};
        written.count =
            std::uniform_int_distribution<int>(PROFILE_MIN_POINTS, PROFILE_MAX_POINTS)(random);
        for (int i = 0; i < written.count; ++i) {
            written.points[static_cast<std::size_t>(i)] = {
                std::fabs(profile_test::anyFloat(random, PROFILE_MAX_MAGNITUDE)),
                profile_test::anyFloat(random, PROFILE_MAX_MAGNITUDE)};
        }
        const int length = formatProfileText(written, text);
        ASSERT_GT(length, 0);
        Profile read = {};
        ProfileProblem problem = {};
        ASSERT_TRUE(parseProfileText(
            std::span<const char>(text.data(), static_cast<std::size_t>(length)), read, problem))
            << problem.line << ": " << problem.reason;
        ASSERT_TRUE(sameBytes(read, written))
            << std::string(text.data(), static_cast<std::size_t>(length));
    }
}

// The longest text a profile can have: thirty points of a number whose
// shortest form is as long as any float's ("-1.00034845e-36", 15 characters).
TEST(ProfileText, FitsInItsLargestSizeAndRefusesLess)
{
    constexpr float LONGEST = -0x1.5466a4p-120F;
    Profile profile = {};
    profile.count = PROFILE_MAX_POINTS;
    profile.points.fill({LONGEST, LONGEST});
    std::array<char, PROFILE_TEXT_MAX_BYTES> text = {};
    const int length = formatProfileText(profile, text);
    ASSERT_EQ(length, 15 + (PROFILE_MAX_POINTS * (15 + 1 + 15 + 1)));
    for (int shorter = 0; shorter < length; ++shorter) {
        ASSERT_EQ(formatProfileText(
                      profile, std::span<char>(text.data(), static_cast<std::size_t>(shorter))),
                  -1)
            << shorter;
    }
}

}  // namespace
