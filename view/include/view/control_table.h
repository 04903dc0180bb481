// One row of the program's table of controls: the keys it binds and what
// they do, the words that describe it, and the short form the on-screen list
// shows, so that a key is written once. The view module owns the rows of its
// own bindings; the scene owns the rest.
#pragma once

#include <span>

enum ControlGroup : int {
    CONTROL_GROUP_MOUSE = 0,
    CONTROL_GROUP_KEYS = 1,
    CONTROL_GROUP_PROFILE = 2,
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
    // What the row's keys do, given the place in `keys` of the one typed:
    // "xyz" calls it with 0, 1 or 2. nullptr for rows that only describe.
    void (*act)(int which);
    // The GLUT special key (GLUT_KEY_F11, ...) the row binds alone, acted on
    // with `act`; 0 for none.
    int specialKey;
    // Why --keys refuses the row's one key, following its input in the
    // message ("Escape would quit before the frame is drawn"): what the key
    // does needs a window or time, which one frame drawn without a window
    // has not. nullptr: --keys types the key as the window would.
    const char* offscreenRefusal = nullptr;
};

// The row that binds the character key, or nullptr; `which` is the key's
// place in the row's keys.
const ControlBinding* findKeyRow(std::span<const ControlBinding> rows, unsigned char key,
                                 int& which);
// The row that binds the GLUT special key alone, or nullptr.
const ControlBinding* findSpecialKeyRow(std::span<const ControlBinding> rows, int key);

// The view module's bindings: drags, wheel, letters, arrow and page keys with
// their modifiers, presets, Escape and the menu.
std::span<const ControlBinding> viewControlRows();
