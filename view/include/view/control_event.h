// What reaches the program from the window, or from whoever stands in for
// it: a key, a special key, a mouse button, a motion with or without a
// button, a wheel notch, a reshape, a menu entry or a timer's tick, with the
// modifier keys held and the clock's time carried in the event, so that the
// code that answers it never asks the window system. And what follows from
// the answer, for the window (or its stand-in) to carry out.
#pragma once

enum ControlEventKind : int {
    CONTROL_KEY = 0,
    CONTROL_SPECIAL_KEY,
    CONTROL_MOUSE_BUTTON,
    CONTROL_MOTION,
    CONTROL_PASSIVE_MOTION,
    CONTROL_WHEEL,
    CONTROL_RESHAPE,
    CONTROL_MENU,
    CONTROL_TIMER,
};

struct ControlEvent {
    ControlEventKind kind;
    // The character, the GLUT special key, the button, the wheel, the menu
    // entry or the timer's number.
    int code;
    // The button's GLUT_DOWN or GLUT_UP, or the wheel's direction.
    int state;
    // The pointer in window pixels from the top left, or a reshape's width
    // and height.
    int x;
    int y;
    int modifiers;  // GLUT_ACTIVE_* held, for keys and buttons
    int timeMs;     // the window's clock (GLUT_ELAPSED_TIME)
};

constexpr ControlEvent keyEvent(unsigned char key, int modifiers = 0, int timeMs = 0)
{
    return {CONTROL_KEY, key, 0, 0, 0, modifiers, timeMs};
}
constexpr ControlEvent specialKeyEvent(int key, int modifiers = 0, int timeMs = 0)
{
    return {CONTROL_SPECIAL_KEY, key, 0, 0, 0, modifiers, timeMs};
}
constexpr ControlEvent buttonEvent(int button, int state, int x, int y, int modifiers = 0)
{
    return {CONTROL_MOUSE_BUTTON, button, state, x, y, modifiers, 0};
}
constexpr ControlEvent motionEvent(int x, int y) { return {CONTROL_MOTION, 0, 0, x, y, 0, 0}; }
constexpr ControlEvent passiveMotionEvent(int x, int y)
{
    return {CONTROL_PASSIVE_MOTION, 0, 0, x, y, 0, 0};
}
constexpr ControlEvent wheelEvent(int wheel, int direction, int x, int y)
{
    return {CONTROL_WHEEL, wheel, direction, x, y, 0, 0};
}
constexpr ControlEvent reshapeEvent(int width, int height)
{
    return {CONTROL_RESHAPE, 0, 0, width, height, 0, 0};
}
constexpr ControlEvent menuEvent(int entry) { return {CONTROL_MENU, entry, 0, 0, 0, 0, 0}; }
constexpr ControlEvent timerEvent(int timer, int timeMs)
{
    return {CONTROL_TIMER, timer, 0, 0, 0, 0, timeMs};
}

// What follows an event, a bit each.
enum ControlEffect : unsigned {
    EFFECT_REDRAW = 1U << 0U,
    EFFECT_SAVE_PICTURE = 1U << 1U,  // F12: the frame as vase-NNN.png
    EFFECT_EXPORT = 1U << 2U,        // g: the mesh as vase-NNN.glb
    EFFECT_SAVE_PROFILE = 1U << 3U,  // w, Ctrl+S: the profile as vase-profile-NNN.txt
    EFFECT_FULL_SCREEN = 1U << 4U,   // F11: the window's full screen switched
    EFFECT_ARM_TIMER = 1U << 5U,     // the turntable's next tick, numbered `timer`
    EFFECT_QUIT = 1U << 6U,
    EFFECT_EXPORT_STL = 1U << 7U,      // G: the mesh as vase-NNN.stl
    EFFECT_SAVE_TURNTABLE = 1U << 8U,  // T: one turn as vase-NNN.webp
};

struct ControlEffects {
    unsigned done;
    int timer;  // the tick's number, with EFFECT_ARM_TIMER
};

inline constexpr ControlEffects NO_EFFECTS = {0U, 0};
inline constexpr ControlEffects REDRAW = {EFFECT_REDRAW, 0};

constexpr ControlEffects controlEffect(ControlEffect effect) { return {effect, 0}; }
constexpr bool hasEffect(const ControlEffects& effects, ControlEffect effect)
{
    return (effects.done & effect) != 0U;
}
constexpr ControlEffects operator|(const ControlEffects& a, const ControlEffects& b)
{
    return {a.done | b.done, (b.done & EFFECT_ARM_TIMER) != 0U ? b.timer : a.timer};
}
