// The scene's rows of the table of controls, and the whole table.
#include <array>

#include "scene/controls.h"

namespace {

constexpr ControlGroup KEYS = CONTROL_GROUP_KEYS;

constexpr std::array<ControlBinding, 8> SCENE_ROWS = {{
    {"q / Q", "more / fewer mesh steps around each quarter (never fewer than 3)", "qQ", KEYS,
     "q / Q   s / S", "finer / coarser mesh"},
    {"s / S", "more / fewer mesh steps along the profile (never fewer than 3)", "sS", KEYS, nullptr,
     nullptr},
    {"a", "switch between filled and wire-frame drawing", "a", KEYS, "a", "wire frame"},
    {"p", "show or hide the control points", "p", KEYS, "p", "control points"},
    {"h", "show or hide the list of controls over the picture", "h", KEYS, "h", "this list"},
    {"F11", "switch between the window and the full screen", "", KEYS, "F11", "full screen"},
    {"F12", "save the picture as vase-001.png, vase-002.png and so on, the first name not taken",
     "", KEYS, "F12", "save vase-NNN.png"},
    // Not in the on-screen list, which has no room left at 300 x 300.
    {"g", "export the vase as vase-001.glb, vase-002.glb and so on, the first name not taken", "g",
     KEYS, nullptr, nullptr},
}};

}  // namespace

std::span<const ControlBinding> sceneControlRows() { return SCENE_ROWS; }

ControlTable programControls()
{
    static const std::array<std::span<const ControlBinding>, 2> parts = {viewControlRows(),
                                                                         sceneControlRows()};
    return parts;
}
