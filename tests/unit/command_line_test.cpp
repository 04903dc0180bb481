// The command line as the parser reads it: what the program is to do, the
// values it keeps, what glutInit is handed, and the first problem found.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;  // after the program's name
    CommandAction action;
    const char* picture;            // nullptr: none
    std::vector<std::string> glut;  // what glutInit is handed after the program's name
    UsageProblem problem = USAGE_FINE;
    const char* argument = nullptr;  // the problem's argument
    const char* other = nullptr;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

const ParseCase PARSE_CASES[] = {
    {"Nothing", {}, COMMAND_RUN, nullptr, {}},
    {"Picture", {"photo.jpg"}, COMMAND_RUN, "photo.jpg", {}},
    {"LoneDashIsAPicture", {"-"}, COMMAND_RUN, "-", {}},
    // -geometry is the program's: GLUT never sees it.
    {"GlutOptionsFirst",
     {"-display", ":1", "-geometry", "10x10+0+0", "-iconic", "photo.png"},
     COMMAND_RUN,
     "photo.png",
     {"-display", ":1", "-iconic"}},
    {"GlutOptionsAfterThePicture",
     {"photo.png", "-sync", "-gldebug", "-direct"},
     COMMAND_RUN,
     "photo.png",
     {"-sync", "-gldebug", "-direct"}},
    {"GlutValueThatLooksLikeAnOption",
     {"-display", "-iconic"},
     COMMAND_RUN,
     nullptr,
     {"-display", "-iconic"}},
    {"EndOfOptions", {"--", "-iconic"}, COMMAND_RUN, "-iconic", {}},
    {"NothingAfterEndReachesGlut",
     {"-indirect", "--", "-sync"},
     COMMAND_RUN,
     "-sync",
     {"-indirect"}},
    {"HelpAfterEndIsAPicture", {"--", "--help"}, COMMAND_RUN, "--help", {}},
    {"EndOfOptionsTwice", {"--", "--"}, COMMAND_RUN, "--", {}},
    {"Help", {"--help"}, COMMAND_HELP, nullptr, {}},
    {"ShortHelp", {"-h"}, COMMAND_HELP, nullptr, {}},
    {"Version", {"--version"}, COMMAND_VERSION, nullptr, {}},
    {"FirstRequestWins", {"--version", "-h"}, COMMAND_VERSION, nullptr, {}},
    // The help still answers a line that has a problem, as it always did.
    {"HelpDespiteAProblem",
     {"--shiny", "a.png", "b.png", "--help"},
     COMMAND_HELP,
     "a.png",
     {},
     USAGE_UNKNOWN_OPTION,
     "--shiny"},
    {"UnknownOption",
     {"--shiny"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_UNKNOWN_OPTION,
     "--shiny"},
    {"UnknownShortOption", {"-x"}, COMMAND_USAGE_ERROR, nullptr, {}, USAGE_UNKNOWN_OPTION, "-x"},
    {"NoValueAfterAnEqualsSign",
     {"--output=a.png"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_UNKNOWN_OPTION,
     "--output=a.png"},
    {"DisplayWithoutValue",
     {"photo.png", "-display"},
     COMMAND_USAGE_ERROR,
     "photo.png",
     {},
     USAGE_MISSING_VALUE,
     "-display"},
    {"GeometryWithoutValue",
     {"-geometry"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_MISSING_VALUE,
     "-geometry"},
    {"SizeWithoutValue",
     {"--output", "a.png", "--size"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_MISSING_VALUE,
     "--size"},
    {"TwoPictures",
     {"a.png", "b.png"},
     COMMAND_USAGE_ERROR,
     "a.png",
     {},
     USAGE_TWO_PICTURES,
     "a.png",
     "b.png"},
    {"ThreePicturesNameTheFirstTwo",
     {"a.png", "b.png", "c.png"},
     COMMAND_USAGE_ERROR,
     "a.png",
     {},
     USAGE_TWO_PICTURES,
     "a.png",
     "b.png"},
    {"SecondPictureAfterEnd",
     {"a.png", "--", "-b.png"},
     COMMAND_USAGE_ERROR,
     "a.png",
     {},
     USAGE_TWO_PICTURES,
     "a.png",
     "-b.png"},
    {"OutputTwice",
     {"--output", "a.png", "--output", "b.png"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_REPEATED_OPTION,
     "--output"},
    {"SizeWithoutOutput",
     {"--size", "64x64"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_NEEDS_OUTPUT,
     "--size"},
    {"ExportWithItsOptions",
     {"--export", "Vase.STL", "--steps", "4x5", "--height", "90", "--keys", "q", "p.png"},
     COMMAND_RUN,
     "p.png",
     {}},
    {"ExportEndingUnknown",
     {"--export", "vase.gltf"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_EXPORT_ENDING,
     "vase.gltf"},
    {"ExportTwice",
     {"--export", "a.glb", "--export", "b.obj"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_REPEATED_OPTION,
     "--export"},
    {"ExportAndOutput",
     {"--output", "a.png", "--export", "a.glb"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_EXPORT_OUTPUT,
     "--export",
     "--output"},
    {"HeightWithoutExport",
     {"--height", "100"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_NEEDS_EXPORT,
     "--height"},
    {"PrintOptionsWithExport",
     {"--export", "v.stl", "--tolerance", "0.1", "--flat-base", "3", "--wall", "2", "--floor", "4"},
     COMMAND_RUN,
     nullptr,
     {}},
    {"WallWithoutExport",
     {"--wall", "2"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_NEEDS_EXPORT,
     "--wall"},
    {"FloorWithoutWall",
     {"--export", "v.stl", "--floor", "2"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_NEEDS_WALL,
     "--floor"},
    {"StepsAndTolerance",
     {"--export", "v.stl", "--tolerance", "0.1", "--steps", "9x9"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_STEPS_TOLERANCE,
     "--steps",
     "--tolerance"},
    {"KeysWithoutOutput",
     {"--keys", "qa"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_KEYS_ALONE,
     "--keys"},
    {"DirectAndIndirect",
     {"-indirect", "-direct"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {"-indirect", "-direct"},
     USAGE_DIRECT_INDIRECT,
     "-direct",
     "-indirect"},
    {"ZeroSizedGeometry",
     {"-geometry", "0x0", "photo.png"},
     COMMAND_USAGE_ERROR,
     "photo.png",
     {},
     USAGE_BAD_GEOMETRY,
     "0x0"},
    {"LastGeometryIsReadToo",
     {"-geometry", "10x10", "-geometry", "banana"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_BAD_GEOMETRY,
     "banana"},
    {"GeometryWithOutput",
     {"--output", "a.png", "-geometry", "10x10"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_GLUT_WITH_OUTPUT,
     "-geometry"},
    {"HelpDespiteABadGeometry",
     {"-geometry", "banana", "--help"},
     COMMAND_HELP,
     nullptr,
     {},
     USAGE_BAD_GEOMETRY,
     "banana"},
    {"FirstProblemIsTold",
     {"a.png", "--shiny", "b.png", "-display"},
     COMMAND_USAGE_ERROR,
     "a.png",
     {},
     USAGE_UNKNOWN_OPTION,
     "--shiny"},
};

class ParseCommandLine : public ::testing::TestWithParam<ParseCase> {};

std::string shown(const char* text) { return text == nullptr ? "(none)" : text; }

// The strings as main receives them: pointers ended by nullptr.
std::vector<char*> argvOf(std::vector<std::string>& strings)
{
    std::vector<char*> argv;
    argv.reserve(strings.size() + 1);
    std::ranges::transform(strings, std::back_inserter(argv),
                           [](std::string& text) { return text.data(); });
    argv.push_back(nullptr);
    return argv;
}

TEST_P(ParseCommandLine, ReadsTheWholeLine)
{
    const ParseCase& c = GetParam();
    std::vector<std::string> strings = {"vase"};
    strings.insert(strings.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv = argvOf(strings);

    const CommandLine command = parseCommandLine(static_cast<int>(strings.size()), argv.data());
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(shown(command.picture), shown(c.picture));
    EXPECT_EQ(command.error.problem, c.problem);
    EXPECT_EQ(shown(command.error.argument), shown(c.argument));
    EXPECT_EQ(shown(command.error.other), shown(c.other));
    if (c.problem != USAGE_FINE) {
        return;  // glutInit is never called then
    }
    std::vector<std::string> glut;
    ASSERT_GE(command.glutArgc, 1);
    EXPECT_STREQ(argv[0], "vase");
    for (int i = 1; i < command.glutArgc; ++i) {
        glut.emplace_back(argv[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(glut, c.glut);
    EXPECT_EQ(argv[static_cast<std::size_t>(command.glutArgc)], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseCommandLine, ::testing::ValuesIn(PARSE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The values of the offscreen frame's options are kept as given, for the
// part of the program that draws that frame to judge; GLUT sees none of them.
TEST(ParseCommandLine, KeepsOutputSizeAndKeysAsGiven)
{
    std::vector<std::string> strings = {"vase",       "--keys", "qq-a",    "--output",
                                        "-frame.png", "--size", "0x99999", "photo.jpg"};
    std::vector<char*> argv = argvOf(strings);
    const CommandLine command = parseCommandLine(static_cast<int>(strings.size()), argv.data());
    EXPECT_EQ(command.action, COMMAND_RUN);
    EXPECT_EQ(shown(command.output), "-frame.png");
    EXPECT_EQ(shown(command.size), "0x99999");
    EXPECT_EQ(shown(command.keys), "qq-a");
    EXPECT_EQ(shown(command.picture), "photo.jpg");
    ASSERT_EQ(command.glutArgc, 1);
    EXPECT_EQ(argv[1], nullptr);
}

// The display GLUT will open and the window's geometry are kept for the
// program: the last of each counts, as GLUT counted them.
TEST(ParseCommandLine, KeepsTheLastDisplayAndGeometry)
{
    std::vector<std::string> strings = {"vase",     "-display", ":1",        "-geometry", "10x20",
                                        "-display", ":2",       "-geometry", "-5+6"};
    std::vector<char*> argv = argvOf(strings);
    const CommandLine command = parseCommandLine(static_cast<int>(strings.size()), argv.data());
    EXPECT_EQ(command.action, COMMAND_RUN);
    EXPECT_EQ(shown(command.display), ":2");
    EXPECT_FALSE(command.geometry.hasWidth);
    EXPECT_FALSE(command.geometry.hasHeight);
    EXPECT_TRUE(command.geometry.hasX && command.geometry.xFromRight);
    EXPECT_TRUE(command.geometry.hasY && !command.geometry.yFromBottom);
    EXPECT_EQ(command.geometry.given.x, -5);
    EXPECT_EQ(command.geometry.given.y, 6);
}

TEST(ParseCommandLine, WithoutThemOutputSizeAndKeysAreAbsent)
{
    std::vector<std::string> strings = {"vase", "photo.jpg"};
    std::vector<char*> argv = argvOf(strings);
    const CommandLine command = parseCommandLine(2, argv.data());
    EXPECT_EQ(command.output, nullptr);
    EXPECT_EQ(command.size, nullptr);
    EXPECT_EQ(command.keys, nullptr);
    EXPECT_EQ(command.display, nullptr);
    EXPECT_FALSE(command.geometry.hasWidth || command.geometry.hasHeight || command.geometry.hasX ||
                 command.geometry.hasY);
}

}  // namespace
