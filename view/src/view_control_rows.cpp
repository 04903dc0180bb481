// The view module's rows of the table of controls: each key with what it
// does and its words.
#include <array>

#include "view/control_table.h"
#include "view_key_actions.h"

namespace {

// Shorthands for the group column; the unnamed namespace keeps them inside this file.
constexpr ControlGroup MOUSE = CONTROL_GROUP_MOUSE;
constexpr ControlGroup KEYS = CONTROL_GROUP_KEYS;

// Each row gives its input and effect words, its character keys ("" for none), its group and its
// short form; a nullptr short form leaves the row out of the on-screen list. No character key
// appears in two rows, so the first acting row findKeyRow meets is the only one. For Y it stops at
// "XYZ" with which 1, and turnDownByKey then takes 2° off keyRotY.
constexpr std::array<ControlBinding, 23> VIEW_ROWS = {{
    {"Shift + left drag",
     "turn: horizontal movement about Y, vertical about X, one degree per pixel", "", MOUSE,
     "Shift + drag", "turn", nullptr, 0},
    {"Shift + Ctrl + left drag", "roll: horizontal movement about Z, vertical about X", "", MOUSE,
     "Shift + Ctrl + drag", "roll", nullptr, 0},
    {"Ctrl + left drag", "zoom: × 1.02 for every 5 pixels down, ÷ 1.02 for every 5 pixels up", "",
     MOUSE, "Ctrl + drag, wheel", "zoom", nullptr, 0},
    {"wheel",
     "zoom as a Ctrl drag of 25 pixels: in for each notch away from you, out for each notch "
     "towards you",
     "", MOUSE, nullptr, nullptr, nullptr, 0},
    {"Alt + left drag", "pan: the vase follows the pointer", "", MOUSE, "Alt + drag", "pan",
     nullptr, 0},
    {"Ctrl + Alt + left drag", "nothing but follow the pointer", "", MOUSE, nullptr, nullptr,
     nullptr, 0},
    {"left drag without modifiers", "nothing on the vase", "", MOUSE, nullptr, nullptr, nullptr, 0},
    {"right button, then click \"Quitter\"", "quit", "", MOUSE, "right button", "menu: Quitter",
     nullptr, 0},
    {"x y z", "turn +2° about the vase's own X, Y or Z axis", "xyz", KEYS, "x y z, X Y Z",
     "turn ±2°", turnUpByKey, 0},
    {"X Y Z", "turn −2° about the vase's own X, Y or Z axis", "XYZ", KEYS, nullptr, nullptr,
     turnDownByKey, 0},
    {"← →", "turn about Y by 1° (10° with Alt)", "", KEYS, "arrows, PgUp, PgDn",
     "turn 1°, with Alt 10°", nullptr, 0},
    {"↑ ↓", "turn about X by 1° (10° with Alt)", "", KEYS, nullptr, nullptr, nullptr, 0},
    {"Page Up, Page Down", "turn about Z by 1° (10° with Alt)", "", KEYS, nullptr, nullptr, nullptr,
     0},
    {"Ctrl + ← ↑ Page Down", "back to the start orientation", "", KEYS, "Ctrl + those keys",
     "preset views", nullptr, 0},
    {"Ctrl + →", "seen from behind (half turn about Y)", "", KEYS, nullptr, nullptr, nullptr, 0},
    {"Ctrl + ↓", "upside down (half turn about X)", "", KEYS, nullptr, nullptr, nullptr, 0},
    {"Ctrl + Page Up", "half turn about Z", "", KEYS, nullptr, nullptr, nullptr, 0},
    {"Shift + arrow or page key", "nothing but redraw", "", KEYS, nullptr, nullptr, nullptr, 0},
    {"+ or =", "zoom in as one wheel notch away from you", "+=", KEYS, "+ / -", "zoom", zoomInByKey,
     0},
    {"-", "zoom out as one wheel notch towards you", "-", KEYS, nullptr, nullptr, zoomOutByKey, 0},
    {"t", "start or stop turning the vase about its own axis, one turn in 12 seconds", "t", KEYS,
     "t / r", "turntable / start view", toggleTurntableByKey, 0,
     "turns the vase as time passes, which one frame does not show"},
    {"r",
     "back to the start view: turns, zoom and pan as at start-up; stops the turntable, keeps "
     "the mesh and what is shown",
     "r", KEYS, nullptr, nullptr, backToStartByKey, 0},
    {"Escape", "quit", "\x1b", KEYS, "Esc", "quit", quitByKey, 0,
     "would quit before the frame is drawn"},
}};

}  // namespace

// A span over the file's static array: callers read the rows in place, and the rows last as long
// as the program.
std::span<const ControlBinding> viewControlRows() { return VIEW_ROWS; }
