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
#include "shell/frame_file.h"
#include "shell/profile_save.h"
#include "view/view_control_rows.h"

namespace {

constexpr ControlGroup KEYS = CONTROL_GROUP_KEYS;
constexpr ControlGroup PROFILE = CONTROL_GROUP_PROFILE;
constexpr ControlAction NONE = {};
constexpr std::array<int, 2> NO_SPECIAL = {0, 0};

// The words that name a limit or a file read it from where it is written.
constexpr auto AROUND_WORDS =
    ConstantText<80>{}
        .add("more / fewer mesh steps around each quarter (never fewer than ")
        .add(MESH_MIN_STEPS)
        .add(")");
constexpr auto ALONG_WORDS =
    ConstantText<80>{}
        .add("more / fewer mesh steps along the profile (never fewer than ")
        .add(MESH_MIN_STEPS)
        .add(")");
constexpr auto PICTURE_WORDS =
    ConstantText<128>{}.add("save the picture as ").add(numberedNameWords(FRAME_FILE_NAME).text());
// F12's short words stand for g and G too: the list has no room for more
// rows at 300 x 300.
constexpr auto SAVE_SHORT = ConstantText<48>{}
                                .add("save ")
                                .add(FRAME_FILE_NAME.ending)
                                .add(" / ")
                                .add(MESH_FILE_NAME.ending)
                                .add(" / ")
                                .add(PRINT_FILE_NAME.ending);
constexpr const char* AS_EXPORT = ", as --export makes it with the command's print options";
constexpr auto MESH_WORDS = ConstantText<192>{}
                                .add("export the vase as ")
                                .add(numberedNameWords(MESH_FILE_NAME).text())
                                .add(AS_EXPORT);
constexpr auto PRINT_WORDS = ConstantText<192>{}
                                 .add("export the vase to print as ")
                                 .add(numberedNameWords(PRINT_FILE_NAME).text())
                                 .add(AS_EXPORT);
constexpr auto ADD_POINT_WORDS =
    ConstantText<112>{}
        .add("add a point by degree elevation, which leaves the curve as it was (up to ")
        .add(PROFILE_MAX_POINTS)
        .add(" points)");
constexpr auto REMOVE_POINT_WORDS = ConstantText<48>{}
                                        .add("remove the chosen point (never fewer than ")
                                        .add(PROFILE_MIN_POINTS)
                                        .add(")");
constexpr auto PROFILE_SAVE_WORDS = ConstantText<128>{}
                                        .add("save the profile as ")
                                        .add(numberedNameWords(PROFILE_FILE_NAME).text());

// input, effect, keys, group, short input, short effect, action, special keys,
// --keys refusal
constexpr std::array<ControlBinding, 21> SCENE_ROWS = {{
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
     "show or hide the list of controls over the picture",
     "h",
     KEYS,
     "h",
     "this list",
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
     "F12 / g / G",
     SAVE_SHORT.text(),
     {.vase = savePictureByKey},
     {GLUT_KEY_F12, 0}},
    {"g",
     MESH_WORDS.text(),
     "g",
     KEYS,
     nullptr,
     nullptr,
     {.vase = exportMeshByKey},
     NO_SPECIAL,
     "saves a file of its own, which --keys does not"},
    {"G",
     PRINT_WORDS.text(),
     "G",
     KEYS,
     nullptr,
     nullptr,
     {.vase = exportStlByKey},
     NO_SPECIAL,
     "saves a file of its own, which --keys does not"},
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
     nullptr,
     nullptr,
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
     "w",
     "save the profile",
     {.vase = saveProfileByKey},
     NO_SPECIAL},
}};

template <std::size_t FIRST, std::size_t SECOND>
constexpr std::array<ControlBinding, FIRST + SECOND> joinRows(
    const std::array<ControlBinding, FIRST>& first,
    const std::array<ControlBinding, SECOND>& second)
{
    std::array<ControlBinding, FIRST + SECOND> rows = {};
    std::ranges::copy(first, rows.begin());
    std::ranges::copy(second, rows.begin() + FIRST);
    return rows;
}

constexpr auto PROGRAM_CONTROLS = joinRows(VIEW_CONTROL_ROWS, SCENE_ROWS);

}  // namespace

ControlTable programControls() { return PROGRAM_CONTROLS; }
