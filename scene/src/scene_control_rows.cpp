// The scene's rows of the table of controls, each key with what it does and
// its words, and the program's whole table: the view's rows, then these.
#include <GL/freeglut.h>

#include <algorithm>
#include <array>

#include "base/constant_text.h"
#include "mesh/mesh_limits.h"
#include "profile/profile.h"
#include "scene/controls.h"
#include "scene/vase_export.h"
#include "scene_key_actions.h"
#include "shell/animation_file.h"
#include "shell/frame_file.h"
#include "shell/profile_save.h"
#include "view/view_control_rows.h"

namespace {

// One-word aliases for the groups, so each row of SCENE_ROWS names its group briefly: KEYS holds
// the program's own keys, from the mesh to the exports, and PROFILE holds the edits of the
// profile, the drag among them.
constexpr ControlGroup KEYS = CONTROL_GROUP_KEYS;
constexpr ControlGroup PROFILE = CONTROL_GROUP_PROFILE;
// TEACH holds the overlays 1 to 6 and the [ / ] keys that move the construction's t.
constexpr ControlGroup TEACH = CONTROL_GROUP_TEACHING;
// The empty action of the drag row: its input is no key and its key string is empty, so the row
// only describes the drag in the list.
constexpr ControlAction NONE = {};
// Zero in both places means the row has no special key; F11 and F12 put their GLUT key code in the
// first place instead and leave their key string empty.
constexpr std::array<int, 2> NO_SPECIAL = {0, 0};

// The words that name a limit or a file read it from where it is written.
constexpr auto AROUND_WORDS =
    ConstantText<80>{}
        .add("more / fewer mesh steps around each quarter (never fewer than ")
        .add(MESH_MIN_STEPS)
        .add(")");
// As with AROUND_WORDS, the floor is added as a number, so the words follow MESH_MIN_STEPS
// wherever it is set.
constexpr auto ALONG_WORDS =
    ConstantText<80>{}
        .add("more / fewer mesh steps along the profile (never fewer than ")
        .add(MESH_MIN_STEPS)
        .add(")");
// F12's full effect; the on-screen list shows PICTURE_SHORT in its place, the short effect naming
// the frame file's ending and the turn that T saves, since T shares F12's row.
constexpr auto PICTURE_WORDS =
    ConstantText<128>{}.add("save the picture as ").add(numberedNameWords(FRAME_FILE_NAME).text());
// F12 and T share a row of the on-screen list, which has no room for two.
constexpr auto PICTURE_SHORT =
    ConstantText<48>{}.add("save ").add(FRAME_FILE_NAME.ending).add(" / a turn");
// The tail that both export rows share, g's mesh and G's print file, so that their words describe
// --export's options the same way.
constexpr const char* AS_EXPORT = ", as --export makes it with the command's print options";
// Only the phrase before the name and the file name set these words apart from PRINT_WORDS.
constexpr auto MESH_WORDS = ConstantText<192>{}
                                .add("export the vase as ")
                                .add(numberedNameWords(MESH_FILE_NAME).text())
                                .add(AS_EXPORT);
// The short effect of g, from numberedNameShort of the same file name that MESH_WORDS names in
// full.
constexpr auto MESH_SHORT =
    ConstantText<48>{}.add("export ").add(numberedNameShort(MESH_FILE_NAME).text());
constexpr auto PRINT_WORDS = ConstantText<192>{}
                                 .add("export the vase to print as ")
                                 .add(numberedNameWords(PRINT_FILE_NAME).text())
                                 .add(AS_EXPORT);
// The short effect of G, built the same way from the print file's name.
constexpr auto PRINT_SHORT =
    ConstantText<48>{}.add("export ").add(numberedNameShort(PRINT_FILE_NAME).text());
// The overlays' words, from the construction's steps and the arc's handle.
// 0.55F is a hair above 0.55: its hundredths are the whole part, the value
// the words state.
constexpr double HANDLE_STATED = static_cast<int>(ARC_HANDLE * 100.0F) / 100.0;
// A number of the construction's steps as the part of t it moves.
constexpr double curveStepsAsT(int steps) { return static_cast<double>(steps) / CURVE_STEPS; }
// Each amount is a count of the construction's steps turned into a part of t by curveStepsAsT, so
// the words give the steps the keys take, whatever CURVE_STEPS is. With CURVE_STEPS at 100, for
// instance, a CURVE_STEP_PLAIN of 5 gives 0.05 and a start step of 50 gives 0.5.
constexpr auto CURVE_WORDS = ConstantText<128>{}
                                 .add("move the construction's t down / up by ")
                                 .addDecimal(curveStepsAsT(CURVE_STEP_PLAIN))
                                 .add(" (")
                                 .addDecimal(curveStepsAsT(CURVE_STEP_FINE))
                                 .add(" with Alt), within 0 and 1; it starts at ")
                                 .addDecimal(curveStepsAsT(CURVE_START_STEP));
// The short effect of the 4 row, whose short input covers [ / ] too; only the plain step is
// stated.
constexpr auto CURVE_SHORT =
    ConstantText<48>{}.add("de Casteljau, t -/+ ").addDecimal(curveStepsAsT(CURVE_STEP_PLAIN));
// The handle goes in as HANDLE_STATED, ARC_HANDLE times 100 cut to a whole number and divided
// back, so the words give 0.55 and not the float's value widened to double.
constexpr auto ARC_WORDS = ConstantText<176>{}
                               .add(
                                   "show or hide the quarter arc against the circle: the exact "
                                   "circle, the cubic arc of handle ")
                               .addDecimal(HANDLE_STATED)
                               .add(", their radial difference magnified and its largest value");
// PROFILE_MAX_POINTS is the same limit that addPointByKey compares with before it asks whether the
// GL's evaluators take the added point.
constexpr auto ADD_POINT_WORDS =
    ConstantText<112>{}
        .add("add a point by degree elevation, which leaves the curve as it was (up to ")
        .add(PROFILE_MAX_POINTS)
        .add(" points)");
// D's words name PROFILE_MIN_POINTS as the floor of the count.
constexpr auto REMOVE_POINT_WORDS = ConstantText<48>{}
                                        .add("remove the chosen point (never fewer than ")
                                        .add(PROFILE_MIN_POINTS)
                                        .add(")");
// The words of w and Ctrl + S alike, whose action, saveProfileByKey, ends a drag under way before
// it asks for the save.
constexpr auto PROFILE_SAVE_WORDS = ConstantText<128>{}
                                        .add("save the profile as ")
                                        .add(numberedNameWords(PROFILE_FILE_NAME).text());
// T's words state the frame count and the rate from ANIMATION_DEFAULT_FRAMES and
// ANIMATION_DEFAULT_RATE, added as numbers.
constexpr auto TURNTABLE_WORDS = ConstantText<192>{}
                                     .add(
                                         "save one turn of the vase about its own axis, as on "
                                         "screen, as ")
                                     .add(numberedNameWords(TURNTABLE_FILE_NAME).text())
                                     .add(": ")
                                     .add(ANIMATION_DEFAULT_FRAMES)
                                     .add(" frames at ")
                                     .add(ANIMATION_DEFAULT_RATE)
                                     .add(" a second");

// input, effect, keys, group, short input, short effect, action, special keys,
// --keys refusal
constexpr std::array<ControlBinding, 29> SCENE_ROWS = {{
    {"q / Q",
     AROUND_WORDS.text(),
     "qQ",
     KEYS,
     "q / Q   s / S",
     "finer / coarser mesh",
     {.vase = meshAroundByKey},
     NO_SPECIAL},
    {"s / S",
     ALONG_WORDS.text(),
     "sS",
     KEYS,
     nullptr,
     nullptr,
     {.vase = meshAlongByKey},
     NO_SPECIAL},
    {"a",
     "switch between filled and wire-frame drawing",
     "a",
     KEYS,
     "a / p",
     "wire frame / points",
     {.vase = wireFrameByKey},
     NO_SPECIAL},
    {"p",
     "show or hide the control points",
     "p",
     KEYS,
     nullptr,
     nullptr,
     {.vase = controlPointsByKey},
     NO_SPECIAL},
    {"e",
     "show or hide the profile panel beside the vase: the plane of radius and height with the "
     "axis, the control polygon, the curve and the points numbered from 0 at the base, with the "
     "maker's figures and the overhangs marked",
     "e",
     KEYS,
     "e",
     "profile panel",
     {.vase = profilePanelByKey},
     NO_SPECIAL},
    {"h",
     "show the list of controls over the picture, a page at a time: each press the next page, "
     "then none",
     "h",
     KEYS,
     "h",
     "this list, next page",
     {.vase = controlListByKey},
     NO_SPECIAL,
     "draws the list of controls with GLUT's fonts, which need a window"},
    {"F11",
     "switch between the window and the full screen",
     "",
     KEYS,
     "F11",
     "full screen",
     {.vase = fullScreenByKey},
     {GLUT_KEY_F11, 0}},
    {"F12",
     PICTURE_WORDS.text(),
     "",
     KEYS,
     "F12 / T",
     PICTURE_SHORT.text(),
     {.vase = savePictureByKey},
     {GLUT_KEY_F12, 0}},
    {"g",
     MESH_WORDS.text(),
     "g",
     KEYS,
     "g",
     MESH_SHORT.text(),
     {.vase = exportMeshByKey},
     NO_SPECIAL,
     "saves a file of its own, which --keys does not"},
    {"G",
     PRINT_WORDS.text(),
     "G",
     KEYS,
     "G",
     PRINT_SHORT.text(),
     {.vase = exportStlByKey},
     NO_SPECIAL,
     "saves a file of its own, which --keys does not"},
    // In the on-screen list with F12, which has no room for a row of its own.
    {"T",
     TURNTABLE_WORDS.text(),
     "T",
     KEYS,
     nullptr,
     nullptr,
     {.vase = saveTurntableByKey},
     NO_SPECIAL,
     "saves a file of its own, which --keys does not"},
    {"1",
     "show or hide the control net: the lines joining the control points of the four quarter "
     "patches, along the profile and around each arc, with the profile points' numbers",
     "1",
     TEACH,
     "1 2 3",
     "net, iso lines, normals",
     {.vase = overlayByKey},
     NO_SPECIAL},
    {"2",
     "show or hide the iso-parameter lines: the u and v lines of the evaluator's grid",
     "2",
     TEACH,
     nullptr,
     nullptr,
     {.vase = overlayByKey},
     NO_SPECIAL},
    {"3",
     "show or hide the normals: a short segment along the outward normal at each grid point",
     "3",
     TEACH,
     nullptr,
     nullptr,
     {.vase = overlayByKey},
     NO_SPECIAL},
    {"4",
     "show or hide the de Casteljau construction at t: with the panel (e), every intermediate "
     "polygon, the point C(t), its tangent and the Bernstein weights; on the vase, the circle "
     "of latitude at t",
     "4",
     TEACH,
     "4   [ / ]",
     CURVE_SHORT.text(),
     {.vase = overlayByKey},
     NO_SPECIAL},
    {"[ / ]",
     CURVE_WORDS.text(),
     "[]",
     TEACH,
     nullptr,
     nullptr,
     {.vase = curveParameterByKey},
     NO_SPECIAL},
    {"5",
     ARC_WORDS.text(),
     "5",
     TEACH,
     "5 / 6",
     "arc vs circle / cutaway",
     {.vase = overlayByKey},
     NO_SPECIAL},
    {"6",
     "show or hide the cutaway: one quarter of the vase taken away so that its inside shows",
     "6",
     TEACH,
     nullptr,
     nullptr,
     {.vase = overlayByKey},
     NO_SPECIAL},
    {"left drag on a point in the profile panel",
     "move the point with the pointer, the curve and the vase following; the point under the "
     "pointer is marked",
     "", PROFILE, "drag a point", "move it", NONE, NO_SPECIAL},
    {"n / N",
     "choose the next / previous profile point: marked in the panel and, with p, on the vase",
     "nN",
     PROFILE,
     "n / N",
     "next / previous point",
     {.vase = choosePointByKey},
     NO_SPECIAL},
    {"i / k",
     "move the chosen point up / down by 0.1 (1.0 with Alt)",
     "ik",
     PROFILE,
     "i k j l",
     "move it 0.1, Alt 1",
     {.vase = moveUpDownByKey},
     NO_SPECIAL},
    {"j / l",
     "move the chosen point towards / away from the axis by 0.1 (1.0 with Alt), never past it",
     "jl",
     PROFILE,
     nullptr,
     nullptr,
     {.vase = moveAcrossByKey},
     NO_SPECIAL},
    {"d",
     ADD_POINT_WORDS.text(),
     "d",
     PROFILE,
     "d / D",
     "add / remove a point",
     {.vase = addPointByKey},
     NO_SPECIAL},
    {"D",
     REMOVE_POINT_WORDS.text(),
     "D",
     PROFILE,
     nullptr,
     nullptr,
     {.vase = removePointByKey},
     NO_SPECIAL},
    {"u / U",
     "undo / redo a change of the profile: a key or a whole drag",
     "uU",
     PROFILE,
     "u / U, o",
     "undo / redo, original",
     {.vase = undoRedoByKey},
     NO_SPECIAL},
    {"Ctrl + Z / Ctrl + Shift + Z",
     "undo / redo, as u / U",
     "\x1a",
     PROFILE,
     "Ctrl+Z / Ctrl+Y",
     "undo / redo",
     {.vase = undoOrRedoWithShiftByKey},
     NO_SPECIAL},
    {"Ctrl + Y", "redo, as U", "\x19", PROFILE, nullptr, nullptr, {.vase = redoByKey}, NO_SPECIAL},
    {"o",
     "back to the profile the program started with, as a change that u undoes",
     "o",
     PROFILE,
     nullptr,
     nullptr,
     {.vase = originalProfileByKey},
     NO_SPECIAL},
    {"w, Ctrl + S",
     PROFILE_SAVE_WORDS.text(),
     "w\x13",
     PROFILE,
     "w, Ctrl+S",
     "save the profile",
     {.vase = saveProfileByKey},
     NO_SPECIAL},
}};

// The view's rows, then the scene's. The view's start view (r) knows nothing
// of the vase: the scene adds to that row the volume fitted to the profile
// as it stands. Joined once, at the first call, not as a constant: under
// UndefinedBehaviorSanitizer GCC may not assume a function's address is
// not null, and no longer compares one in a constant expression.
template <std::size_t FIRST, std::size_t SECOND>
std::array<ControlBinding, FIRST + SECOND> joinRows(
    const std::array<ControlBinding, FIRST>& first,
    const std::array<ControlBinding, SECOND>& second)
{
    // The view's rows fill the first FIRST places and the scene's rows the rest, so the view's
    // controls come first wherever the table is read in order.
    std::array<ControlBinding, FIRST + SECOND> rows = {};
    std::ranges::copy(first, rows.begin());
    std::ranges::copy(second, rows.begin() + FIRST);
    // Any row of either table whose view action is backToStartByKey gets refitViewByKey as its
    // vase action, so that r, a view row, also fits the volume to the profile as it stands.
    for (ControlBinding& row : rows) {
        if (row.act.view == backToStartByKey) {
            row.act.vase = refitViewByKey;
        }
    }
    return rows;
}

}  // namespace

ControlTable programControls()
{
    // Built at the first call only, as a function-local static is, and the same rows are handed to
    // every later call.
    static const auto rows = joinRows(VIEW_CONTROL_ROWS, SCENE_ROWS);
    return rows;
}
