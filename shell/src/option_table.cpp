// The rows of options and their lookup.
#include "shell/option_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/constant_text.h"
#include "mesh/mesh_limits.h"
#include "picture/raw_texture.h"
#include "shell/animation_file.h"
#include "shell/command_defaults.h"

namespace {

// The meanings that name the defaults and limits, from their constants.
constexpr auto SIZE_MEANING = ConstantText<128>{}
                                  .add("the frame's size for --output and --turntable, 1 to ")
                                  .add(FRAME_OUTPUT_MAX_SIDE)
                                  .add(" on each side (default ")
                                  .add(DEFAULT_WINDOW_WIDTH)
                                  .add("x")
                                  .add(DEFAULT_WINDOW_HEIGHT)
                                  .add(")");
// Built at compile time from the window defaults, so the help text follows those constants. Each
// ConstantText capacity has to hold its whole sentence.
constexpr auto GEOMETRY_MEANING = ConstantText<128>{}
                                      .add(
                                          "the window's size and place, each part optional, "
                                          "-X-Y from the bottom right (")
                                      .add(DEFAULT_WINDOW_WIDTH)
                                      .add(" x ")
                                      .add(DEFAULT_WINDOW_HEIGHT)
                                      .add(" at (")
                                      .add(DEFAULT_WINDOW_X)
                                      .add(", ")
                                      .add(DEFAULT_WINDOW_Y)
                                      .add(") without it)");

// The raw texture's file is named from its own constant rather than spelled out here.
constexpr auto PICTURE_MEANING =
    ConstantText<80>{}
        .add("a PNG or JPEG picture to use as the texture in place of ")
        .add(RAW_TEXTURE_FILE);
// The step limits are written from the mesh constants that bound both U and V.
constexpr auto STEPS_MEANING = ConstantText<160>{}
                                   .add(
                                       "the --export mesh as the window's grid: its quarter arcs "
                                       "at U steps and the profile at V, ")
                                   .add(MESH_MIN_STEPS)
                                   .add(" to ")
                                   .add(MESH_MAX_STEPS)
                                   .add(" each (without it, the round vase within --tolerance)");
// The three tolerance constants are written with addDecimal, and the step limit with add.
constexpr auto TOLERANCE_MEANING = ConstantText<160>{}
                                       .add(
                                           "the printed vase's mesh lies within MM of the round "
                                           "vase, ")
                                       .addDecimal(MESH_MIN_TOLERANCE_MM)
                                       .add(" to ")
                                       .addDecimal(MESH_MAX_TOLERANCE_MM)
                                       .add(" (default ")
                                       .addDecimal(MESH_DEFAULT_TOLERANCE_MM)
                                       .add("); at most ")
                                       .add(MESH_MAX_STEPS)
                                       .add(" steps each way");
// The range shared by the flat base, wall and floor sentences, built once and appended to each as
// plain text.
constexpr auto SHAPING_MEANING_RANGE =
    ConstantText<40>{}.add(", above 0 up to ").addWhole(MESH_MAX_SHAPING_MM);
constexpr auto FLAT_BASE_MEANING =
    ConstantText<192>{}
        .add(
            "cut the printed vase flat MM above its lowest point and "
            "keep what is above, standing on the cut")
        .add(SHAPING_MEANING_RANGE.text());
// The same range text as --flat-base and --floor, so all three options state one limit.
constexpr auto WALL_MEANING =
    ConstantText<128>{}
        .add("make the printed vase hollow and open at the mouth, its wall MM thick")
        .add(SHAPING_MEANING_RANGE.text());
constexpr auto FLOOR_MEANING =
    ConstantText<128>{}
        .add("the hollow vase's bottom MM thick above its base (default the wall)")
        .add(SHAPING_MEANING_RANGE.text());
constexpr auto HEIGHT_MEANING = ConstantText<96>{}
                                    .add("the printed vase's real height in millimetres, ")
                                    .addWhole(MESH_MIN_HEIGHT_MM)
                                    .add(" to ")
                                    .addWhole(MESH_MAX_HEIGHT_MM)
                                    .add(" (default ")
                                    .addWhole(MESH_DEFAULT_HEIGHT_MM)
                                    .add(")");

// The range is symmetric, written as a minus sign followed by the constant, and then the constant
// itself.
constexpr auto TURN_MEANING =
    ConstantText<160>{}
        .add(
            "turn the vase about its own axis by DEGREES before the --output frame, as y turns it ")
        .add("forwards and Y back, -")
        .add(TURN_MAX_DEGREES)
        .add(" to ")
        .add(TURN_MAX_DEGREES);
// The sentence states how each frame is turned: with N = 4, frame 1 is turned by 90 degrees and
// frame 3 by 270 degrees.
constexpr auto FRAMES_MEANING =
    ConstantText<128>{}
        .add("the --turntable's frames, 1 to ")
        .add(ANIMATION_MAX_FRAMES)
        .add(" (default ")
        .add(ANIMATION_DEFAULT_FRAMES)
        .add("): frame k is the --output frame turned by 360k/N degrees");
// The rate's limits and default come from the animation constants.
constexpr auto RATE_MEANING = ConstantText<96>{}
                                  .add("the --turntable's frames per second, ")
                                  .add(ANIMATION_MIN_RATE)
                                  .add(" to ")
                                  .add(ANIMATION_MAX_RATE)
                                  .add(" (default ")
                                  .add(ANIMATION_DEFAULT_RATE)
                                  .add(")");

// Each row holds a kind, a spelling, an alias, a value placeholder and a meaning. The picture
// row's spelling is only a label for the positional argument, and findOption skips it by kind, so
// typing PICTURE never matches it.
constexpr std::array<OptionRow, 21> PROGRAM_OPTIONS = {{
    {OPTION_PICTURE, "PICTURE", nullptr, nullptr, PICTURE_MEANING.text()},
    {OPTION_HELP, "--help", "-h", nullptr,
     "print the usage, the options and the controls, and exit"},
    {OPTION_VERSION, "--version", nullptr, nullptr, "print the version and exit"},
    {OPTION_PROFILE, "--profile", nullptr, "FILE",
     "start with the vase's profile from FILE, as w and Ctrl+S save it, in the window, with "
     "--output and with --export"},
    {OPTION_WRAP, "--wrap", nullptr, "N",
     "the picture goes N times around the vase, 1, 2 or 4 (default: 4 for the raw texture; for "
     "a picture, the one that keeps its shape best, centred at the front)"},
    {OPTION_OUTPUT, "--output", nullptr, "FILE.png",
     "draw one frame offscreen into FILE.png (- for standard output) and exit, without a "
     "display"},
    {OPTION_TURN, "--turn", nullptr, "DEGREES", TURN_MEANING.text()},
    {OPTION_TURNTABLE, "--turntable", nullptr, "FILE",
     "draw one whole turn of the vase about its own axis offscreen into FILE.webp (lossless) or "
     "FILE.gif, looping for ever, and exit, without a display"},
    {OPTION_FRAMES, "--frames", nullptr, "N", FRAMES_MEANING.text()},
    {OPTION_RATE, "--fps", nullptr, "F", RATE_MEANING.text()},
    {OPTION_SIZE, "--size", nullptr, "WxH", SIZE_MEANING.text()},
    {OPTION_KEYS, "--keys", nullptr, "KEYS",
     "character keys applied in order before the --output frame, the --turntable's turn or "
     "the --export mesh, as if typed"},
    {OPTION_EXPORT, "--export", nullptr, "FILE",
     "write the vase as a mesh and exit, without a display: FILE.glb (glTF with its texture), "
     "FILE.obj (with FILE.mtl and FILE.png beside it) or FILE.stl (a closed solid to print)"},
    {OPTION_STEPS, "--steps", nullptr, "UxV", STEPS_MEANING.text()},
    {OPTION_TOLERANCE, "--tolerance", nullptr, "MM", TOLERANCE_MEANING.text()},
    {OPTION_HEIGHT, "--height", nullptr, "MM", HEIGHT_MEANING.text()},
    {OPTION_FLAT_BASE, "--flat-base", nullptr, "MM", FLAT_BASE_MEANING.text()},
    {OPTION_WALL, "--wall", nullptr, "MM", WALL_MEANING.text()},
    {OPTION_FLOOR, "--floor", nullptr, "MM", FLOOR_MEANING.text()},
    {OPTION_DE_CASTELJAU, "--de-casteljau", nullptr, "T",
     "print the de Casteljau construction of the profile's curve at T (0 to 1) and exit, "
     "without a display: each level's points as radius and height, the Bernstein weights, the "
     "point and its tangent"},
    {OPTION_END, "--", nullptr, nullptr,
     "end of options: what follows is the picture, even if it starts with -"},
}};

// Options that GLUT reads itself. -geometry has a kind of its own so that it can be told apart;
// the other six share OPTION_GLUT.
constexpr std::array<OptionRow, 7> GLUT_OPTIONS = {{
    {OPTION_GLUT, "-display", nullptr, "DISPLAY", "the X server to open the window on"},
    {OPTION_GEOMETRY, "-geometry", nullptr, "WxH+X+Y", GEOMETRY_MEANING.text()},
    {OPTION_GLUT, "-iconic", nullptr, nullptr, "start with the window iconified"},
    {OPTION_GLUT, "-direct", nullptr, nullptr, "insist on direct rendering"},
    {OPTION_GLUT, "-indirect", nullptr, nullptr, "render through the X server"},
    {OPTION_GLUT, "-gldebug", nullptr, nullptr, "check for OpenGL errors after every frame"},
    {OPTION_GLUT, "-sync", nullptr, nullptr, "talk to the X server synchronously"},
}};

// Matches the whole spelling or, when there is one, the alias, case-sensitively, so "--hel" or
// "--HELP" matches no row.
bool isSpelledBy(const OptionRow& row, const char* argument)
{
    return std::strcmp(row.spelling, argument) == 0 ||
           (row.alias != nullptr && std::strcmp(row.alias, argument) == 0);
}

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const OptionRow> programOptions() { return PROGRAM_OPTIONS; }

// Like programOptions, a view of a static array that stays valid for the whole run.
std::span<const OptionRow> glutOptions() { return GLUT_OPTIONS; }

// Program options are searched before GLUT's, so a spelling found in both would resolve to the
// program's row. Anything unknown, including the text PICTURE, gives nullptr.
const OptionRow* findOption(const char* argument)
{
    // A braced list of the two spans, walked in order.
    for (const std::span<const OptionRow> table : {programOptions(), glutOptions()}) {
        const auto row = std::ranges::find_if(table, [argument](const OptionRow& candidate) {
            return candidate.kind != OPTION_PICTURE && isSpelledBy(candidate, argument);
        });
        // std::to_address turns the found iterator into a pointer into the static table, which
        // outlives the call.
        if (row != table.end()) {
            return std::to_address(row);
        }
    }
    // Reached only when neither table has a row for the argument.
    return nullptr;
}

// Formats a row as "alias, spelling VALUE", leaving out the parts that are absent. The help row
// gives "-h, --help" and the profile row gives "--profile FILE".
void optionLabel(const OptionRow& row, OptionLabel& label)
{
    // snprintf cuts off a label that is too long for the label's buffer and still ends it with a
    // terminating zero.
    std::snprintf(label.data(), label.size(), "%s%s%s%s%s", row.alias != nullptr ? row.alias : "",
                  row.alias != nullptr ? ", " : "", row.spelling, row.value != nullptr ? " " : "",
                  row.value != nullptr ? row.value : "");
}
