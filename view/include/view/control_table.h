// One row of the program's table of controls: what the user does, what it
// does, and the short form the on-screen list shows. The view module owns
// the rows of its own bindings; the scene owns the rest.
#pragma once

#include <span>

enum ControlGroup : int {
    CONTROL_GROUP_MOUSE = 0,
    CONTROL_GROUP_KEYS = 1,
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
    // Why --keys refuses the row's one key, following its input in the
    // message ("Escape would quit before the frame is drawn"): what the key
    // does needs a window or time, which one frame drawn without a window
    // has not. nullptr: --keys types the key as the window would.
    const char* offscreenRefusal = nullptr;
};

// The view module's bindings: drags, wheel, letters, arrow and page keys with
// their modifiers, presets, Escape and the menu.
std::span<const ControlBinding> viewControlRows();
