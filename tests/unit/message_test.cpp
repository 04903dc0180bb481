// The one line every "vase: ..." message is: what it says of a path or an
// argument reads as typed when it is printable, and escaped when it is not,
// so that no name can split the line or reach the terminal as a command.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "base/message.h"

namespace {

struct EscapeCase {
    const char* name;
    const char* path;
    const char* shown;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

const EscapeCase ESCAPE_CASES[] = {
    {"Plain", "photo.jpg", "photo.jpg"},
    {"Spaces", "my photo.jpg", "my photo.jpg"},
    {"Newline", "a\nb.png", "a\\nb.png"},
    {"CarriageReturnAndTab", "a\rb\tc", "a\\rb\\tc"},
    {"EscapeSequence", "\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
    {"OtherControls", "\x01\x07\x08\x7f", R"(\x01\x07\x08\x7f)"},
    {"Backslash", "a\\nb", "a\\\\nb"},
    {"Accents", "caf\xc3\xa9.png", "caf\xc3\xa9.png"},
    {"Arrow", "\xe2\x86\x90.png", "\xe2\x86\x90.png"},
    {"FourBytes", "\xf0\x9f\x8f\xba.png", "\xf0\x9f\x8f\xba.png"},
    // C1 controls: a terminal may take U+009B for an escape sequence's start.
    {"C1Control",
     "a\xc2\x9b"
     "2Jb",
     "a\\xc2\\x9b2Jb"},
    {"NextToC1", "\xc2\xa0", "\xc2\xa0"},
    {"LoneContinuation", "a\x80z", "a\\x80z"},
    {"CutShort", "a\xc3", "a\\xc3"},
    {"CutBeforeAscii", "\xe2\x86z", "\\xe2\\x86z"},
    {"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
    {"OverlongThreeBytes", "\xe0\x80\xaf", R"(\xe0\x80\xaf)"},
    {"Surrogate", "\xed\xa0\x80", R"(\xed\xa0\x80)"},
    {"BeyondUnicode", "\xf4\x90\x80\x80", R"(\xf4\x90\x80\x80)"},
    {"Latin1", "caf\xe9", "caf\\xe9"},
};

std::string written(MessageParts parts)
{
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* const out = open_memstream(&text, &size);
    EXPECT_NE(out, nullptr);
    EXPECT_TRUE(writeMessage(out, parts));
    std::fclose(out);
    std::string result(text, size);
    free(text);  // NOLINT(cppcoreguidelines-no-malloc): open_memstream's buffer
    return result;
}

class EscapedPath : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedPath, StaysOneLine)
{
    EXPECT_EQ(written({GetParam().path, ": ", "empty file"}),
              std::string("vase: ") + GetParam().shown + ": empty file\n");
}

INSTANTIATE_TEST_SUITE_P(Names, EscapedPath, ::testing::ValuesIn(ESCAPE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A path far longer than any buffer the writer keeps comes out whole.
TEST(Message, LongPathComesOutWhole)
{
    std::string path;
    for (int i = 0; i < 3000; ++i) {
        path += i % 100 == 0 ? '\n' : static_cast<char>('a' + i % 26);
    }
    std::string shown;
    for (const char c : path) {
        shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    EXPECT_EQ(written({"cannot save ", path.c_str(), ": No space left on device"}),
              "vase: cannot save " + shown + ": No space left on device\n");
}

TEST(Message, SayProblemWritesToStandardError)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    sayProblem({"unknown option '", "--\x1b", "'"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vase: unknown option '--\\x1b'\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(Message, AFullDiskIsReported)
{
    std::FILE* const full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(writeMessage(full, {"photo.jpg", ": ", "empty file"}));
    std::fclose(full);
}

// One character's bytes, as --keys names a key: every length, and each way
// a sequence can fail to be one.
TEST(Message, Utf8CharacterLengthTakesWholeCharactersOnly)
{
    const std::pair<const char*, int> cases[] = {
        {"k", 1},
        {"\x01", 1},
        {"é", 2},
        {"\xc2\x85", 2},  // a C1 control is well-formed; the message escapes it
        {"€", 3},
        {"🏺", 4},
        {"\xc3", 0},  // a lead byte at the end
        {"\xe2\x82"
         "a",
         0},                      // cut short
        {"\xa9", 0},              // a continuation byte alone
        {"\xc0\x80", 0},          // overlong
        {"\xed\xa0\x80", 0},      // a surrogate
        {"\xf4\x90\x80\x80", 0},  // beyond U+10FFFF
        {"\xff", 0},
    };
    for (const auto& [text, length] : cases) {
        EXPECT_EQ(utf8CharacterLength(text), length) << testing::PrintToString(text);
    }
}

}  // namespace
