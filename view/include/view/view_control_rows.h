// The view module's rows of the table of controls: drags, wheel, letters,
// arrow and page keys with their modifiers, presets, Escape and the menu,
// each key with what it does and its words. Written as a constant, so that
// the program joins it with its own rows into one table at compile time.
#pragma once

#include <GL/glut.h>

#include <array>

#include "view/control_table.h"

// What the view's keys do, for its rows. Each takes the place of the key
// typed in its row's keys.
ControlEffects turnUpByKey(ViewState& view, const KeyInput& press);
// X Y Z turn the other way: press.which, the key's place in "XYZ", picks keyRotX, keyRotY or
// keyRotZ, which drops by 2°; Y, for instance, gives which 1 and takes 2 from keyRotY, where y
// adds 2.
ControlEffects turnDownByKey(ViewState& view, const KeyInput& press);
// Hands the key and modifiers to viewSpecialCallback: Ctrl snaps to a preset and clears the mouse
// turns, Alt turns 10°, Shift without Ctrl changes nothing, anything else turns 1°; it returns
// REDRAW for all six arrow and page keys, and press.which is not read.
ControlEffects turnByArrowKey(ViewState& view, const KeyInput& press);
// One wheel notch away through viewMouseWheel: a Ctrl drag of 25 pixels, so scale × 1.02^(25/5) ≈
// × 1.104, held within 1e-4 to 1e4.
ControlEffects zoomInByKey(ViewState& view, const KeyInput& press);
// The notch towards the user: scale ÷ 1.104, with the same bounds.
ControlEffects zoomOutByKey(ViewState& view, const KeyInput& press);
// press.timeMs becomes the turntable's start or stop time; the timer a start arms comes back in
// the effects returned.
ControlEffects toggleTurntableByKey(ViewState& view, const KeyInput& press);
// Stops the turntable before restoring, so that no later tick puts the clock's angle back over the
// restored angle of 0.
ControlEffects backToStartByKey(ViewState& view, const KeyInput& press);
// Returns EFFECT_QUIT and leaves the view as it is; the row's refusal keeps --keys from typing it.
ControlEffects quitByKey(ViewState& view, const KeyInput& press);

namespace view_rows {

// Shorthands for the rows below, kept inside view_rows so that files including this header see no
// bare MOUSE or KEYS.
constexpr ControlGroup MOUSE = CONTROL_GROUP_MOUSE;
constexpr ControlGroup KEYS = CONTROL_GROUP_KEYS;
// Both pointers null: controlActs is false for the row, so findKeyRow and findSpecialKeyRow pass
// over it and it only describes.
constexpr ControlAction NONE = {};
// No special keys: findSpecialKeyRow never matches key 0.
constexpr std::array<int, 2> NO_SPECIAL = {0, 0};

}  // namespace view_rows

// input, effect, keys, group, short input, short effect, action, special keys,
// --keys refusal
inline constexpr std::array<ControlBinding, 23> VIEW_CONTROL_ROWS = {{
    {"Shift + left drag",
     "turn: horizontal movement about Y, vertical about X, one degree per pixel", "",
     view_rows::MOUSE, "Shift + drag", "turn", view_rows::NONE, view_rows::NO_SPECIAL},
    {"Shift + Ctrl + left drag", "roll: horizontal movement about Z, vertical about X", "",
     view_rows::MOUSE, "Shift + Ctrl + drag", "roll", view_rows::NONE, view_rows::NO_SPECIAL},
    {"Ctrl + left drag", "zoom: × 1.02 for every 5 pixels down, ÷ 1.02 for every 5 pixels up", "",
     view_rows::MOUSE, "Ctrl + drag, wheel", "zoom", view_rows::NONE, view_rows::NO_SPECIAL},
    {"wheel",
     "zoom as a Ctrl drag of 25 pixels: in for each notch away from you, out for each notch "
     "towards you",
     "", view_rows::MOUSE, nullptr, nullptr, view_rows::NONE, view_rows::NO_SPECIAL},
    {"Alt + left drag", "pan: the vase follows the pointer", "", view_rows::MOUSE, "Alt + drag",
     "pan", view_rows::NONE, view_rows::NO_SPECIAL},
    {"Ctrl + Alt + left drag", "nothing but follow the pointer", "", view_rows::MOUSE, nullptr,
     nullptr, view_rows::NONE, view_rows::NO_SPECIAL},
    {"left drag without modifiers", "nothing on the vase", "", view_rows::MOUSE, nullptr, nullptr,
     view_rows::NONE, view_rows::NO_SPECIAL},
    {"right button, then click \"Quitter\"", "quit", "", view_rows::MOUSE, "right button",
     "menu: Quitter", view_rows::NONE, view_rows::NO_SPECIAL},
    {"x y z",
     "turn +2° about the vase's own X, Y or Z axis",
     "xyz",
     view_rows::KEYS,
     "x y z, X Y Z",
     "turn ±2°",
     {.view = turnUpByKey},
     view_rows::NO_SPECIAL},
    {"X Y Z",
     "turn −2° about the vase's own X, Y or Z axis",
     "XYZ",
     view_rows::KEYS,
     nullptr,
     nullptr,
     {.view = turnDownByKey},
     view_rows::NO_SPECIAL},
    {"← →",
     "turn about Y by 1° (10° with Alt)",
     "",
     view_rows::KEYS,
     "arrows, PgUp, PgDn",
     "turn 1°, with Alt 10°",
     {.view = turnByArrowKey},
     {GLUT_KEY_LEFT, GLUT_KEY_RIGHT}},
    {"↑ ↓",
     "turn about X by 1° (10° with Alt)",
     "",
     view_rows::KEYS,
     nullptr,
     nullptr,
     {.view = turnByArrowKey},
     {GLUT_KEY_UP, GLUT_KEY_DOWN}},
    {"Page Up, Page Down",
     "turn about Z by 1° (10° with Alt)",
     "",
     view_rows::KEYS,
     nullptr,
     nullptr,
     {.view = turnByArrowKey},
     {GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_DOWN}},
    {"Ctrl + ← ↑ Page Down", "back to the start orientation", "", view_rows::KEYS,
     "Ctrl + those keys", "preset views", view_rows::NONE, view_rows::NO_SPECIAL},
    {"Ctrl + →", "seen from behind (half turn about Y)", "", view_rows::KEYS, nullptr, nullptr,
     view_rows::NONE, view_rows::NO_SPECIAL},
    {"Ctrl + ↓", "upside down (half turn about X)", "", view_rows::KEYS, nullptr, nullptr,
     view_rows::NONE, view_rows::NO_SPECIAL},
    {"Ctrl + Page Up", "half turn about Z", "", view_rows::KEYS, nullptr, nullptr, view_rows::NONE,
     view_rows::NO_SPECIAL},
    {"Shift + arrow or page key", "nothing but redraw", "", view_rows::KEYS, nullptr, nullptr,
     view_rows::NONE, view_rows::NO_SPECIAL},
    {"+ or =",
     "zoom in as one wheel notch away from you",
     "+=",
     view_rows::KEYS,
     "+ / -",
     "zoom",
     {.view = zoomInByKey},
     view_rows::NO_SPECIAL},
    {"-",
     "zoom out as one wheel notch towards you",
     "-",
     view_rows::KEYS,
     nullptr,
     nullptr,
     {.view = zoomOutByKey},
     view_rows::NO_SPECIAL},
    {"t",
     "start or stop turning the vase about its own axis, one turn in 12 seconds",
     "t",
     view_rows::KEYS,
     "t / r",
     "turntable / start view",
     {.view = toggleTurntableByKey},
     view_rows::NO_SPECIAL,
     "turns the vase as time passes, which one frame does not show"},
    {"r",
     "back to the start view: turns, zoom and pan as at start-up; stops the turntable, keeps "
     "the mesh and what is shown",
     "r",
     view_rows::KEYS,
     nullptr,
     nullptr,
     {.view = backToStartByKey},
     view_rows::NO_SPECIAL},
    {"Escape",
     "quit",
     "\x1b",
     view_rows::KEYS,
     "Esc",
     "quit",
     {.view = quitByKey},
     view_rows::NO_SPECIAL,
     "would quit before the frame is drawn"},
}};
