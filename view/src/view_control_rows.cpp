// The view module's rows of the table of controls.
#include <array>

#include "view/control_table.h"

namespace {

constexpr ControlGroup MOUSE = CONTROL_GROUP_MOUSE;
constexpr ControlGroup KEYS = CONTROL_GROUP_KEYS;

constexpr std::array<ControlBinding, 23> VIEW_ROWS = {{
    {"Shift + left drag",
     "turn: horizontal movement about Y, vertical about X, one degree per pixel", "", MOUSE,
     "Shift + drag", "turn"},
    {"Shift + Ctrl + left drag", "roll: horizontal movement about Z, vertical about X", "", MOUSE,
     "Shift + Ctrl + drag", "roll"},
    {"Ctrl + left drag", "zoom: × 1.02 for every 5 pixels down, ÷ 1.02 for every 5 pixels up", "",
     MOUSE, "Ctrl + drag, wheel", "zoom"},
    {"wheel",
     "zoom as a Ctrl drag of 25 pixels: in for each notch away from you, out for each notch "
     "towards you",
     "", MOUSE, nullptr, nullptr},
    {"Alt + left drag", "pan: the vase follows the pointer", "", MOUSE, "Alt + drag", "pan"},
    {"Ctrl + Alt + left drag", "nothing but follow the pointer", "", MOUSE, nullptr, nullptr},
    {"left drag without modifiers", "nothing", "", MOUSE, nullptr, nullptr},
    {"right button, then click \"Quitter\"", "quit", "", MOUSE, "right button", "menu: Quitter"},
    {"x y z", "turn +2° about the vase's own X, Y or Z axis", "xyz", KEYS, "x y z, X Y Z",
     "turn ±2°"},
    {"X Y Z", "turn −2° about the vase's own X, Y or Z axis", "XYZ", KEYS, nullptr, nullptr},
    {"← →", "turn about Y by 1° (10° with Alt)", "", KEYS, "arrows, PgUp, PgDn",
     "turn 1°, with Alt 10°"},
    {"↑ ↓", "turn about X by 1° (10° with Alt)", "", KEYS, nullptr, nullptr},
    {"Page Up, Page Down", "turn about Z by 1° (10° with Alt)", "", KEYS, nullptr, nullptr},
    {"Ctrl + ← ↑ Page Down", "back to the start orientation", "", KEYS, "Ctrl + those keys",
     "preset views"},
    {"Ctrl + →", "seen from behind (half turn about Y)", "", KEYS, nullptr, nullptr},
    {"Ctrl + ↓", "upside down (half turn about X)", "", KEYS, nullptr, nullptr},
    {"Ctrl + Page Up", "half turn about Z", "", KEYS, nullptr, nullptr},
    {"Shift + arrow or page key", "nothing but redraw", "", KEYS, nullptr, nullptr},
    {"+ or =", "zoom in as one wheel notch away from you", "+=", KEYS, "+ / -", "zoom"},
    {"-", "zoom out as one wheel notch towards you", "-", KEYS, nullptr, nullptr},
    {"t", "start or stop turning the vase about its own axis, one turn in 12 seconds", "t", KEYS,
     "t / r", "turntable / start view",
     "turns the vase as time passes, which one frame does not show"},
    {"r",
     "back to the start view: turns, zoom and pan as at start-up; stops the turntable, keeps "
     "the mesh and what is shown",
     "r", KEYS, nullptr, nullptr},
    {"Escape", "quit", "\x1b", KEYS, "Esc", "quit", "would quit before the frame is drawn"},
}};

}  // namespace

std::span<const ControlBinding> viewControlRows() { return VIEW_ROWS; }
