// The scene's rows of the table of controls, each key with what it does and
// its words, and the program's whole table: the view's rows, then these.
#include <GL/freeglut.h>

#include <algorithm>
#include <array>

#include "scene/controls.h"
#include "scene_key_actions.h"
#include "view/view_control_rows.h"

namespace {

constexpr ControlGroup KEYS = CONTROL_GROUP_KEYS;
constexpr ControlGroup PROFILE = CONTROL_GROUP_PROFILE;
constexpr ControlAction NONE = {};
constexpr std::array<int, 2> NO_SPECIAL = {0, 0};

// input, effect, keys, group, short input, short effect, action, special keys,
// --keys refusal
constexpr std::array<ControlBinding, 21> SCENE_ROWS = {{
    {"q / Q",
     "more / fewer mesh steps around each quarter (never fewer than 3)",
     "qQ",
     KEYS,
     "q / Q   s / S",
     "finer / coarser mesh",
     {.vase = meshAroundByKey},
     NO_SPECIAL},
    {"s / S",
     "more / fewer mesh steps along the profile (never fewer than 3)",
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
     "save the picture as vase-001.png, vase-002.png and so on, the first name not taken",
     "",
     KEYS,
     "F12 / g / G",
     "save .png / .glb / .stl",
     {.vase = savePictureByKey},
     {GLUT_KEY_F12, 0}},
    {"g",
     "export the vase as vase-001.glb, vase-002.glb and so on, the first name not taken, as "
     "--export makes it with the command's print options",
     "g",
     KEYS,
     nullptr,
     nullptr,
     {.vase = exportMeshByKey},
     NO_SPECIAL,
     "saves a file of its own, which --keys does not"},
    {"G",
     "export the vase to print as vase-001.stl, vase-002.stl and so on, the first name not "
     "taken, as --export makes it with the command's print options",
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
     "add a point by degree elevation, which leaves the curve as it was (up to 30 points)",
     "d",
     PROFILE,
     "d / D",
     "add / remove a point",
     {.vase = addPointByKey},
     NO_SPECIAL},
    {"D",
     "remove the chosen point (never fewer than 2)",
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
     "save the profile as vase-profile-001.txt, vase-profile-002.txt and so on, the first name "
     "not taken",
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
