// One row of the program's table of controls: the keys it binds and what
// they do, the words that describe it, and the short form the on-screen list
// shows, so that a key is written once. The view module owns the rows of its
// own bindings, which act on the view's state; the scene owns the rest,
// which act on the program's whole record. The program joins them into one
// table, searched once for every key.
#pragma once

#include <array>
#include <span>

#include "view/control_event.h"

struct ViewState;
// The program's whole record, which the view never looks into.
struct VaseState;

enum ControlGroup : int {
    CONTROL_GROUP_MOUSE = 0,
    CONTROL_GROUP_KEYS = 1,
    CONTROL_GROUP_PROFILE = 2,
    CONTROL_GROUP_TEACHING = 3,  // the overlays that show how the vase is made
};

// A key as a row's action receives it: its place in the row's keys ("xyz"
// gives 0, 1 or 2; a special key 0 or 1 among the row's special keys), the
// key itself, the modifiers held and the clock.
struct KeyInput {
    int which;
    int key;
    int modifiers;
    int timeMs;
};

// What the row's keys do: on the view alone, or on the whole record. Both
// empty for rows that only describe.
struct ControlAction {
    ControlEffects (*view)(ViewState& view, const KeyInput& press) = nullptr;
    ControlEffects (*vase)(VaseState& vase, const KeyInput& press) = nullptr;
};

struct ControlBinding {
    const char* input;   // as the user gives it, e.g. "Shift + left drag"
    const char* effect;  // what it does, in one line
    // The character keys the row binds, each once, for checks that every
    // key the program answers has its row; "" for mouse and special keys.
    const char* keys;
    ControlGroup group;
    // The on-screen list's short form, in Latin-1 for GLUT's bitmap fonts;
    // nullptr leaves the row out of the list (bindings that do nothing, and
    // rows another row's short form already covers).
    const char* shortInput;
    const char* shortEffect;
    ControlAction act;
    // The GLUT special keys (GLUT_KEY_F11, ...) the row binds, acted on with
    // `act`; 0 for none.
    std::array<int, 2> specialKeys;
    // Why --keys refuses the row's one key, following its input in the
    // message ("Escape would quit before the frame is drawn"): what the key
    // does needs a window or time, which one frame drawn without a window
    // has not. nullptr: --keys types the key as the window would.
    const char* offscreenRefusal = nullptr;
};

// True for a row whose keys do something.
constexpr bool controlActs(const ControlBinding& row)
{
    return row.act.view != nullptr || row.act.vase != nullptr;
}

// The row that binds the character key, or nullptr; `which` is the key's
// place in the row's keys.
const ControlBinding* findKeyRow(std::span<const ControlBinding> rows, unsigned char key,
                                 int& which);
// The row that binds the GLUT special key, or nullptr; `which` is its place
// among the row's special keys.
const ControlBinding* findSpecialKeyRow(std::span<const ControlBinding> rows, int key, int& which);
