// The scene's rows of the table of controls, each key with what it does and
// its words, and the whole table.
#include <GL/freeglut.h>

#include <array>

#include "scene/controls.h"
#include "scene_key_actions.h"

namespace {

constexpr ControlGroup KEYS = CONTROL_GROUP_KEYS;
constexpr ControlGroup PROFILE = CONTROL_GROUP_PROFILE;

constexpr std::array<ControlBinding, 20> SCENE_ROWS = {{
    {"q / Q", "more / fewer mesh steps around each quarter (never fewer than 3)", "qQ", KEYS,
     "q / Q   s / S", "finer / coarser mesh", meshAroundByKey, 0},
    {"s / S", "more / fewer mesh steps along the profile (never fewer than 3)", "sS", KEYS, nullptr,
     nullptr, meshAlongByKey, 0},
    {"a", "switch between filled and wire-frame drawing", "a", KEYS, "a / p", "wire frame / points",
     wireFrameByKey, 0},
    {"p", "show or hide the control points", "p", KEYS, nullptr, nullptr, controlPointsByKey, 0},
    {"e",
     "show or hide the profile panel beside the vase: the plane of radius and height with the "
     "axis, the control polygon, the curve and the points numbered from 0 at the base",
     "e", KEYS, "e", "profile panel", profilePanelByKey, 0},
    {"h", "show or hide the list of controls over the picture", "h", KEYS, "h", "this list",
     controlListByKey, 0, "draws the list of controls with GLUT's fonts, which need a window"},
    {"F11", "switch between the window and the full screen", "", KEYS, "F11", "full screen",
     fullScreenByKey, GLUT_KEY_F11},
    {"F12", "save the picture as vase-001.png, vase-002.png and so on, the first name not taken",
     "", KEYS, "F12", "save vase-NNN.png", savePictureByKey, GLUT_KEY_F12},
    // Not in the on-screen list, which has no room left at 300 x 300.
    {"g", "export the vase as vase-001.glb, vase-002.glb and so on, the first name not taken", "g",
     KEYS, nullptr, nullptr, exportMeshByKey, 0, "saves a file of its own, which --keys does not"},
    {"left drag on a point in the profile panel",
     "move the point with the pointer, the curve and the vase following; the point under the "
     "pointer is marked",
     "", PROFILE, "drag a point", "move it", nullptr, 0},
    {"n / N",
     "choose the next / previous profile point: marked in the panel and, with p, on the vase", "nN",
     PROFILE, "n / N", "next / previous point", choosePointByKey, 0},
    {"i / k", "move the chosen point up / down by 0.1 (1.0 with Alt)", "ik", PROFILE, "i k j l",
     "move it 0.1, Alt 1", moveUpDownByKey, 0},
    {"j / l",
     "move the chosen point towards / away from the axis by 0.1 (1.0 with Alt), never past it",
     "jl", PROFILE, nullptr, nullptr, moveAcrossByKey, 0},
    {"d", "add a point by degree elevation, which leaves the curve as it was (up to 30 points)",
     "d", PROFILE, "d / D", "add / remove a point", addPointByKey, 0},
    {"D", "remove the chosen point (never fewer than 2)", "D", PROFILE, nullptr, nullptr,
     removePointByKey, 0},
    {"u / U", "undo / redo a change of the profile: a key or a whole drag", "uU", PROFILE,
     "u / U, o", "undo / redo, original", undoRedoByKey, 0},
    {"Ctrl + Z / Ctrl + Shift + Z", "undo / redo, as u / U", "\x1a", PROFILE, nullptr, nullptr,
     undoOrRedoWithShiftByKey, 0},
    {"Ctrl + Y", "redo, as U", "\x19", PROFILE, nullptr, nullptr, redoByKey, 0},
    {"o", "back to the profile the program started with, as a change that u undoes", "o", PROFILE,
     nullptr, nullptr, originalProfileByKey, 0},
    {"w, Ctrl + S",
     "save the profile as vase-profile-001.txt, vase-profile-002.txt and so on, the first name "
     "not taken",
     "w\x13", PROFILE, "w", "save the profile", saveProfileByKey, 0},
}};

}  // namespace

std::span<const ControlBinding> sceneControlRows() { return SCENE_ROWS; }

ControlTable programControls()
{
    static const std::array<std::span<const ControlBinding>, 2> parts = {viewControlRows(),
                                                                         sceneControlRows()};
    return parts;
}
