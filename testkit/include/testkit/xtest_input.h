// Input as a user gives it, through the XTest extension only: keys with
// modifiers held, pointer motion and button presses, all in root coordinates.
#pragma once

#include <X11/Xlib.h>

#include <string>

// Modifier sets as bit masks; freeglut reads Alt as Mod1, which Alt_L is.
enum Modifiers : unsigned {
    NO_MODIFIERS = 0U,
    SHIFT = 1U,
    CTRL = 2U,
    ALT = 4U,
};

constexpr int LEFT_BUTTON = 1;
constexpr int MIDDLE_BUTTON = 2;
constexpr int RIGHT_BUTTON = 3;
constexpr int WHEEL_AWAY = 4;  // X buttons 4 and 5: the wheel's notches
constexpr int WHEEL_TOWARDS = 5;

// Presses or releases the keys of a modifier set, in a fixed order.
void pressModifiers(Display* display, unsigned modifiers);
void releaseModifiers(Display* display, unsigned modifiers);

// One press and release of `key` with `modifiers` held around it.
void tapKey(Display* display, KeySym key, unsigned modifiers = NO_MODIFIERS);

// Types the characters of `text`; capitals are typed with Shift held.
void typeText(Display* display, const std::string& text);

void movePointer(Display* display, int rootX, int rootY);
void pressButton(Display* display, int button);
void releaseButton(Display* display, int button);

// A drag with `button` held from (x0, y0) to (x1, y1) in `steps` motion events
// along the straight line, with `modifiers` held around it.
void dragPointer(Display* display, unsigned modifiers, int x0, int y0, int x1, int y1, int steps,
                 int button = LEFT_BUTTON);

// Names a modifier set for messages, e.g. "Shift+Ctrl".
std::string modifierName(unsigned modifiers);
