// The command line as the parser reads it: what the program is to do, the
// values it keeps, what glutInit is handed, and the first problem found.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "scene/controls.h"
#include "shell/command_defaults.h"
#include "shell/command_line.h"

namespace {

// One row of the table: the arguments that follow "vase", and what parseCommandLine must report
// for them. Fields left off the end of a row default to no problem and no named arguments, so rows
// for good lines stop after glut.
struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;  // after the program's name
    CommandAction action;
    const char* picture;            // nullptr: none
    // This list is compared only when the row's problem is USAGE_FINE.
    std::vector<std::string> glut;  // what glutInit is handed after the program's name
    UsageProblem problem = USAGE_FINE;
    // For two-argument problems, argument and other name the two in order: TwoPictures gives
    // "a.png" then "b.png", and ExportAndOutput gives "--export" then "--output".
    const char* argument = nullptr;  // the problem's argument
    const char* other = nullptr;
};

// gtest calls this when it prints a failing parameter, so a failure shows the row's name instead
// of its raw bytes.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

// The rows show the reading rules. GLUT's options reach glutInit in their order wherever they
// stand, and the program's -geometry never does. After "--", every argument is a picture. Only the
// first problem found is reported: in FirstProblemIsTold, "--shiny" is named rather than the
// missing value of the later "-display", and --help still wins over a problem.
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
     USAGE_NEEDS_OPTION,
     "--size",
     "'--output' or '--turntable'"},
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
     USAGE_EXCLUSIVE,
     "--export",
     "--output"},
    {"PrintOptionsInTheWindow", {"--height", "100", "--wall", "2"}, COMMAND_RUN, nullptr, {}},
    {"PrintOptionsWithExport",
     {"--export", "v.stl", "--tolerance", "0.1", "--flat-base", "3", "--wall", "2", "--floor", "4"},
     COMMAND_RUN,
     nullptr,
     {}},
    {"PrintOptionsWithOutput",
     {"--output", "a.png", "--flat-base", "3", "--tolerance", "1"},
     COMMAND_RUN,
     nullptr,
     {}},
    {"FloorWithoutWall",
     {"--export", "v.stl", "--floor", "2"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_NEEDS_OPTION,
     "--floor",
     "'--wall'"},
    {"StepsAndTolerance",
     {"--export", "v.stl", "--tolerance", "0.1", "--steps", "9x9"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_EXCLUSIVE,
     "--steps",
     "--tolerance"},
    {"KeysWithoutOutput",
     {"--keys", "qa"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_NEEDS_OPTION,
     "--keys",
     "'--output', '--export' or '--turntable'"},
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
     USAGE_GLUT_WITHOUT_WINDOW,
     "-geometry",
     "--output"},
    // The turntable: its name's ending, its numbers, what it cannot go with.
    {"TurntableWithItsOptions",
     {"--turntable", "Turn.GIF", "--frames", "3600", "--fps", "12.5", "--size", "64x48", "--keys",
      "yp", "p.png"},
     COMMAND_RUN,
     "p.png",
     {}},
    {"TurntableEndingUnknown",
     {"--turntable", "turn.mp4"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_TURNTABLE_ENDING,
     "turn.mp4"},
    {"TurntableAndOutput",
     {"--output", "a.png", "--turntable", "a.webp"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_EXCLUSIVE,
     "--turntable",
     "--output"},
    {"TurntableAndExport",
     {"--turntable", "a.webp", "--export", "a.glb"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_EXCLUSIVE,
     "--turntable",
     "--export"},
    {"TurntableWithGlutOption",
     {"--turntable", "a.webp", "-iconic"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_GLUT_WITHOUT_WINDOW,
     "-iconic",
     "--turntable"},
    {"FramesWithoutTurntable",
     {"--output", "a.png", "--frames", "12"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_NEEDS_OPTION,
     "--frames",
     "'--turntable'"},
    {"RateWithoutTurntable",
     {"--fps", "12"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_NEEDS_OPTION,
     "--fps",
     "'--turntable'"},
    {"TurnWithoutOutput",
     {"--turntable", "a.gif", "--turn", "30"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_NEEDS_OPTION,
     "--turn",
     "'--output'"},
    {"FramesZero",
     {"--turntable", "a.gif", "--frames", "0"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_BAD_FRAMES,
     "0"},
    {"FramesTooMany",
     {"--turntable", "a.gif", "--frames", "3601"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_BAD_FRAMES,
     "3601"},
    {"FramesSigned",
     {"--turntable", "a.gif", "--frames", "+12"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_BAD_FRAMES,
     "+12"},
    {"RateTooHigh",
     {"--turntable", "a.webp", "--fps", "100.5"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_BAD_RATE,
     "100.5"},
    {"RateNotANumber",
     {"--turntable", "a.webp", "--fps", "nan"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_BAD_RATE,
     "nan"},
    {"TurnBeyondTenTurns",
     {"--output", "a.png", "--turn", "-3600.5"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_BAD_TURN,
     "-3600.5"},
    {"WrapThree", {"--wrap", "3", "p.png"}, COMMAND_USAGE_ERROR, "p.png", {}, USAGE_BAD_WRAP, "3"},
    {"WrapWithEveryRun",
     {"--wrap", "1", "--turntable", "a.gif", "p.png"},
     COMMAND_RUN,
     "p.png",
     {}},
    {"TurnWithTrailingText",
     {"--output", "a.png", "--turn", "30deg"},
     COMMAND_USAGE_ERROR,
     nullptr,
     {},
     USAGE_BAD_TURN,
     "30deg"},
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

// nullptr becomes "(none)", so null and non-null char pointers compare as strings with EXPECT_EQ
// and print readably. A null result against a null expectation compares equal.
std::string shown(const char* text) { return text == nullptr ? "(none)" : text; }

// The strings as main receives them: pointers ended by nullptr.
std::vector<char*> argvOf(std::vector<std::string>& strings)
{
    std::vector<char*> argv;
    argv.reserve(strings.size() + 1);
    // Each pointer points into the caller's string, so that vector must stay alive and unresized
    // for as long as argv is used.
    std::ranges::transform(strings, std::back_inserter(argv),
                           [](std::string& text) { return text.data(); });
    // The test checks afterwards that the parser leaves this end marker right after GLUT's
    // arguments.
    argv.push_back(nullptr);
    return argv;
}

TEST_P(ParseCommandLine, ReadsTheWholeLine)
{
    const ParseCase& c = GetParam();
    // "vase" takes the program name's slot, and the test expects it to stay first after parsing.
    std::vector<std::string> strings = {"vase"};
    strings.insert(strings.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv = argvOf(strings);

    const CommandLine command =
        parseCommandLine(static_cast<int>(strings.size()), argv.data(), programControls());
    // The action and the problem fields are checked for every row, even one whose action is help,
    // because a problem is still recorded alongside COMMAND_HELP.
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(shown(command.picture), shown(c.picture));
    EXPECT_EQ(command.error.problem, c.problem);
    EXPECT_EQ(shown(command.error.argument), shown(c.argument));
    EXPECT_EQ(shown(command.error.other), shown(c.other));
    if (c.problem != USAGE_FINE) {
        return;  // glutInit is never called then
    }
    std::vector<std::string> glut;
    // glutArgc counts the program's name, so it is never below 1. For GlutOptionsFirst it is 4:
    // "vase", "-display", ":1", "-iconic".
    ASSERT_GE(command.glutArgc, 1);
    EXPECT_STREQ(argv[0], "vase");
    // The parser reorders argv in place, so GLUT's arguments sit at argv[1] up to glutArgc even
    // when they were not there at first, as in GlutOptionsFirst, where "-geometry" sat between
    // them.
    for (int i = 1; i < command.glutArgc; ++i) {
        glut.emplace_back(argv[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(glut, c.glut);
    // glutInit's argv must end where its argc does, so the entry right after GLUT's arguments has
    // to be the end marker.
    EXPECT_EQ(argv[static_cast<std::size_t>(command.glutArgc)], nullptr);
}

// Each row's name becomes the test's name suffix, so every name must be unique and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(Lines, ParseCommandLine, ::testing::ValuesIn(PARSE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds a fresh argv, parses it and returns only the result; the reordered argv is dropped.
// strings is taken by non-const reference because argvOf needs mutable pointers into it, and it
// should include the program's name.
CommandLine parseArguments(std::vector<std::string>& strings)
{
    std::vector<char*> argv = argvOf(strings);
    return parseCommandLine(static_cast<int>(strings.size()), argv.data(), programControls());
}

// The values of the offscreen frame's options are read into their fields
// once; GLUT sees none of them.
TEST(ParseCommandLine, ReadsOutputSizeAndKeysIntoTheirFields)
{
    // "-frame.png" and "qq-a" begin with or contain a dash, yet both are taken as values of the
    // option before them. Width 8192 is the largest accepted (SizeTooWide refuses 8193), here with
    // a height of 1.
    std::vector<std::string> strings = {"vase",       "--keys", "qq-a",   "--output",
                                        "-frame.png", "--size", "8192x1", "photo.jpg"};
    std::vector<char*> argv = argvOf(strings);
    const CommandLine command =
        parseCommandLine(static_cast<int>(strings.size()), argv.data(), programControls());
    EXPECT_EQ(command.action, COMMAND_RUN);
    EXPECT_EQ(shown(command.output), "-frame.png");
    EXPECT_EQ(command.width, 8192);
    EXPECT_EQ(command.height, 1);
    EXPECT_EQ(shown(command.keys), "qq-a");
    EXPECT_EQ(shown(command.picture), "photo.jpg");
    // Only the program's name reached GLUT, so the end marker moved to argv[1].
    ASSERT_EQ(command.glutArgc, 1);
    EXPECT_EQ(argv[1], nullptr);
}

// A row for the value checks: the expected action plus the value problem and the usage problem,
// which are kept in separate fields and checked together.
struct ValueCase {
    const char* name;
    std::vector<std::string> arguments;
    CommandAction action;
    ValueProblem value;
    UsageProblem usage;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

// A value out of range is status 1, told after any problem of the line and
// before a key that --keys cannot type; "WxH" and "UxV" are read alike.
const ValueCase VALUE_CASES[] = {
    {"SizeZero",
     {"--output", "a.png", "--size", "0x3"},
     COMMAND_VALUE_ERROR,
     VALUE_SIZE,
     USAGE_FINE},
    {"SizeTooWide",
     {"--output", "a.png", "--size", "8193x3"},
     COMMAND_VALUE_ERROR,
     VALUE_SIZE,
     USAGE_FINE},
    {"SizeOverflowing",
     {"--output", "a.png", "--size", "99999999999999999999x3"},
     COMMAND_VALUE_ERROR,
     VALUE_SIZE,
     USAGE_FINE},
    {"SizeWithoutHeight",
     {"--output", "a.png", "--size", "30x"},
     COMMAND_VALUE_ERROR,
     VALUE_SIZE,
     USAGE_FINE},
    {"StepsBelowThree",
     {"--export", "a.stl", "--steps", "2x10"},
     COMMAND_VALUE_ERROR,
     VALUE_STEPS,
     USAGE_FINE},
    {"StepsAboveAThousand",
     {"--export", "a.stl", "--steps", "10x1001"},
     COMMAND_VALUE_ERROR,
     VALUE_STEPS,
     USAGE_FINE},
    {"HeightNegative",
     {"--export", "a.stl", "--height", "-1"},
     COMMAND_VALUE_ERROR,
     VALUE_HEIGHT,
     USAGE_FINE},
    {"HeightInfinite",
     {"--export", "a.stl", "--height", "inf"},
     COMMAND_VALUE_ERROR,
     VALUE_HEIGHT,
     USAGE_FINE},
    {"ToleranceZero",
     {"--export", "a.stl", "--tolerance", "0"},
     COMMAND_VALUE_ERROR,
     VALUE_TOLERANCE,
     USAGE_FINE},
    {"ToleranceBelowTheLeast",
     {"--tolerance", "0.0009"},
     COMMAND_VALUE_ERROR,
     VALUE_TOLERANCE,
     USAGE_FINE},
    {"CutInWords",
     {"--export", "a.stl", "--flat-base", "3mm"},
     COMMAND_VALUE_ERROR,
     VALUE_FLAT_BASE,
     USAGE_FINE},
    {"WallNegative", {"--wall", "-1"}, COMMAND_VALUE_ERROR, VALUE_WALL, USAGE_FINE},
    {"FloorZero",
     {"--export", "a.glb", "--wall", "2", "--floor", "0"},
     COMMAND_VALUE_ERROR,
     VALUE_FLOOR,
     USAGE_FINE},
    {"ValueBeforeKey",
     {"--output", "a.png", "--size", "0x0", "--keys", "t"},
     COMMAND_VALUE_ERROR,
     VALUE_SIZE,
     USAGE_FINE},
    {"LineBeforeValue",
     {"--output", "a.png", "--size", "0x0", "--shiny"},
     COMMAND_USAGE_ERROR,
     VALUE_FINE,
     USAGE_UNKNOWN_OPTION},
    {"KeyRefused",
     {"--export", "a.stl", "--keys", "qg"},
     COMMAND_USAGE_ERROR,
     VALUE_FINE,
     USAGE_KEY_REFUSED},
    {"KeyUnknown",
     {"--output", "a.png", "--keys", "xb"},
     COMMAND_USAGE_ERROR,
     VALUE_FINE,
     USAGE_KEY_UNKNOWN},
    {"EdgesAccepted",
     {"--export", "a.obj", "--steps", "3x1000", "--height", "10000", "--keys", "qQ"},
     COMMAND_RUN,
     VALUE_FINE,
     USAGE_FINE},
};

class ParseValues : public ::testing::TestWithParam<ValueCase> {};

// A line problem hides a value problem: in LineBeforeValue, the bad size "0x0" and the unknown
// "--shiny" give a usage error with VALUE_FINE. ValueBeforeKey shows a bad value reported ahead of
// the key check.
TEST_P(ParseValues, AreReadOnceAndToldInTheirOrder)
{
    const ValueCase& c = GetParam();
    std::vector<std::string> strings = {"vase"};
    strings.insert(strings.end(), c.arguments.begin(), c.arguments.end());
    const CommandLine command = parseArguments(strings);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.value.problem, c.value);
    EXPECT_EQ(command.error.problem, c.usage);
}

INSTANTIATE_TEST_SUITE_P(Values, ParseValues, ::testing::ValuesIn(VALUE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The turntable's name gives its format; its frames, rate and the turn their
// numbers, the defaults without them.
TEST(ParseCommandLine, ReadsTheTurntablesFormatFramesRateAndTurn)
{
    // The upper-case ".GIF" ending still gives ANIMATION_GIF.
    std::vector<std::string> strings = {"vase", "--turntable", "spin.GIF", "--frames",
                                        "12",   "--fps",       "12.5"};
    const CommandLine command = parseArguments(strings);
    EXPECT_EQ(command.action, COMMAND_RUN);
    EXPECT_EQ(shown(command.turntable), "spin.GIF");
    EXPECT_EQ(command.animationFormat, ANIMATION_GIF);
    EXPECT_EQ(command.frames, 12);
    // Comparing doubles exactly is sound here because 12.5, and -12.75 below, are exact in binary.
    EXPECT_EQ(command.rate, 12.5);

    std::vector<std::string> defaults = {"vase", "--turntable", "spin.webp"};
    const CommandLine plain = parseArguments(defaults);
    EXPECT_EQ(plain.animationFormat, ANIMATION_WEBP);
    // Without --frames and --fps, the turntable takes the defaults.
    EXPECT_EQ(plain.frames, ANIMATION_DEFAULT_FRAMES);
    EXPECT_EQ(plain.rate, ANIMATION_DEFAULT_RATE);

    std::vector<std::string> turned = {"vase", "--output", "a.png", "--turn", "-12.75"};
    EXPECT_EQ(parseArguments(turned).turn, -12.75);
    EXPECT_EQ(plain.wrap, 0) << "without --wrap, the picture's shape decides";
    std::vector<std::string> wrapped = {"vase", "--wrap", "2"};
    // A --wrap value is accepted without --output or --turntable, and is kept as given.
    EXPECT_EQ(parseArguments(wrapped).wrap, 2);
}

// The export's name gives its format; its steps and height their numbers.
TEST(ParseCommandLine, ReadsTheExportsFormatStepsAndHeight)
{
    std::vector<std::string> strings = {"vase",    "--export", "Vase.OBJ", "--steps",
                                        "40x1000", "--height", "150.5"};
    const CommandLine command = parseArguments(strings);
    ASSERT_EQ(command.action, COMMAND_RUN);
    // The ending is matched without regard to case, so ".OBJ" gives MESH_FORMAT_OBJ.
    EXPECT_EQ(command.meshFormat, MESH_FORMAT_OBJ);
    EXPECT_TRUE(command.stepsGiven);
    // "40x1000" is read as U first, then V. 1000 is the largest V accepted, since
    // StepsAboveAThousand refuses 1001.
    EXPECT_EQ(command.uSteps, 40);
    EXPECT_EQ(command.vSteps, 1000);
    EXPECT_EQ(command.print.heightMm, 150.5);
}

// The piece to print is read into its fields, the floor the wall's unless
// given, the defaults kept without the options.
TEST(ParseCommandLine, ReadsThePieceToPrint)
{
    std::vector<std::string> given = {"vase", "--wall",      "2.5", "--flat-base",
                                      "3",    "--tolerance", "0.01"};
    const CommandLine command = parseArguments(given);
    ASSERT_EQ(command.action, COMMAND_RUN);
    // Without --height, the height keeps its default even when other print options are given.
    EXPECT_EQ(command.print.heightMm, MESH_DEFAULT_HEIGHT_MM);
    EXPECT_EQ(command.print.toleranceMm, 0.01);
    EXPECT_EQ(command.print.shaping.flatBaseMm, 3.0);
    EXPECT_EQ(command.print.shaping.wallMm, 2.5);
    // Without --floor, the floor takes the wall's 2.5 mm.
    EXPECT_EQ(command.print.shaping.floorMm, 2.5);

    std::vector<std::string> floor = {"vase", "--wall", "2", "--floor", "4"};
    EXPECT_EQ(parseArguments(floor).print.shaping.floorMm, 4.0);
    std::vector<std::string> none = {"vase"};
    const CommandLine plain = parseArguments(none);
    EXPECT_EQ(plain.print.toleranceMm, MESH_DEFAULT_TOLERANCE_MM);
    // Without --wall or --flat-base, both are 0.0.
    EXPECT_EQ(plain.print.shaping.wallMm, 0.0);
    EXPECT_EQ(plain.print.shaping.flatBaseMm, 0.0);
}

// The display GLUT will open and the window's geometry are kept for the
// program: the last of each counts, as GLUT counted them.
TEST(ParseCommandLine, KeepsTheLastDisplayAndGeometry)
{
    std::vector<std::string> strings = {"vase",     "-display", ":1",        "-geometry", "10x20",
                                        "-display", ":2",       "-geometry", "-5+6"};
    std::vector<char*> argv = argvOf(strings);
    const CommandLine command =
        parseCommandLine(static_cast<int>(strings.size()), argv.data(), programControls());
    EXPECT_EQ(command.action, COMMAND_RUN);
    // The second "-display" replaces the first, so ":2" is kept.
    EXPECT_EQ(shown(command.display), ":2");
    // The later "-geometry -5+6" replaces all of "10x20", so no size survives from the earlier
    // one. It gives x = -5, counted from the right, and y = 6, counted from the top.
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
    // The argc of 2 counts "vase" and "photo.jpg".
    const CommandLine command = parseCommandLine(2, argv.data(), programControls());
    EXPECT_EQ(command.output, nullptr);
    // Without --size, the size is the window's default, not zero.
    EXPECT_EQ(command.width, DEFAULT_WINDOW_WIDTH);
    EXPECT_EQ(command.height, DEFAULT_WINDOW_HEIGHT);
    // keys is an empty string rather than nullptr, while output and display are nullptr.
    EXPECT_STREQ(command.keys, "");
    EXPECT_FALSE(command.stepsGiven);
    EXPECT_EQ(command.display, nullptr);
    EXPECT_FALSE(command.geometry.hasWidth || command.geometry.hasHeight || command.geometry.hasX ||
                 command.geometry.hasY);
}

}  // namespace
