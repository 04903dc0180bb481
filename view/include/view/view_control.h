// View control: turns mouse drags, keys, window reshapes and the quit menu
// into a model transform and an aspect-preserving orthographic projection,
// over a ViewState its caller holds. It knows nothing of what is drawn, and
// asks the window system nothing: the modifiers and the clock come with the
// event, and what the window should do comes back as ControlEffects.
#pragma once

#include "view/control_table.h"

// The manipulation chosen by the modifier keys held at the last left-button,
// keyboard or special-key event.
enum ViewMode : int {
    VIEW_MODE_NONE = 0,
    VIEW_MODE_ROTATE = 1,
    VIEW_MODE_ROLL = 2,
    VIEW_MODE_ZOOM = 3,
    VIEW_MODE_PAN = 4,
    VIEW_MODE_TRACK = 5,
};

struct ViewVolume {
    double left;
    double right;
    double bottom;
    double top;
    double nearPlane;
    double farPlane;
};

// Read-only RGBA colours shared with the scene for its light and material.
const float* colorWhite();
const float* colorDarkGrey();

// Mode and transforms. `modifiers` are GLUT_ACTIVE_* bits.
ViewMode viewModeFromModifiers(int modifiers);
void viewApplyModelTransform(const ViewState& view);
void viewApplyKeyRotations(const ViewState& view);
void viewSetPanFactor(ViewState& view, float factor);
void viewSetVolume(ViewState& view, float left, float right, float bottom, float top,
                   float nearPlane, float farPlane);
// The whole window is the view's: viewPlace(view, 0, 0, width, height).
void viewReshape(ViewState& view, int width, int height);
// The view draws into this part of the window (pixels from its bottom left
// corner): the viewport, and a projection that keeps the volume's proportions
// in it. A pan follows the pointer at this part's scale.
void viewPlace(ViewState& view, int x, int y, int width, int height);

// Mouse manipulation: the handlers return 1 when they consumed the event;
// the callbacks return the redraw that follows a consumed one.
int viewMouseButton(ViewState& view, int button, int state, int x, int y, int modifiers);
int viewMouseMotion(ViewState& view, int x, int y);
ControlEffects viewMouseCallback(ViewState& view, int button, int state, int x, int y,
                                 int modifiers);
ControlEffects viewMotionCallback(ViewState& view, int x, int y);
// The wheel (freeglut's glutMouseWheelFunc): zooms, leaving any drag alone.
// freeglut numbers the vertical wheel 0; any other wheel does nothing.
inline constexpr int VERTICAL_WHEEL = 0;
int viewMouseWheel(ViewState& view, int wheel, int direction, int x, int y);
ControlEffects viewMouseWheelCallback(ViewState& view, int wheel, int direction, int x, int y);

// The turntable (t) turns about the model's own Y axis, one turn in
// VIEW_TURN_PERIOD_MS by the clock, redrawn at each tick of a timer that
// runs only while it turns.
inline constexpr int VIEW_TURN_PERIOD_MS = 12000;
// About one tick a frame at 60 frames a second; the angle does not depend on it.
inline constexpr unsigned VIEW_TURNTABLE_TICK_MS = 16;
// The angle in degrees, from 0 up to 360, `elapsedMs` after a start at `startAngle`.
float viewTurntableAngle(float startAngle, int elapsedMs);
// Starts or stops it at `nowMs`; a start arms a timer of its own.
ControlEffects viewToggleTurntable(ViewState& view, int nowMs);
void viewStopTurntable(ViewState& view);
// Puts it at `degrees`, a turn about the model's own Y axis as the y key
// makes it: a frame drawn turned, or one of a turn's frames. While it turns,
// the next tick goes back to the clock's angle.
void viewSetTurntableAngle(ViewState& view, float degrees);
// A tick of timer `timer` at `nowMs`: the new angle, its frame and the next
// tick, or nothing from a timer a stop or a later start has left behind.
ControlEffects viewTurntableTick(ViewState& view, int timer, int nowMs);
// Puts the picture back as at start-up: rotations, zoom, pan and the
// turntable's angle. Drags, the volume and the pan factor are left alone.
void viewRestoreStartView(ViewState& view);

// Keys. Every key, whichever row answers it, stores the mode of the
// modifiers held with it, which then governs a drag under way; `row` is the
// program's row for the key (nullptr: none), which acts here when it is one
// of the view's.
ControlEffects viewKeyboard(ViewState& view, const ControlBinding* row, const KeyInput& press);
// Arrow and page keys: presets with Ctrl, coarse turns with Alt, fine ones
// otherwise. Returns 1 when the key is one of them.
int viewSpecialKey(ViewState& view, int key, int modifiers);
ControlEffects viewSpecialCallback(ViewState& view, int key, int modifiers);

// The quit menu: the right button opens it, its one entry ends the program.
// viewQuitMenuSelect answers a chosen entry; viewCreateQuitMenu builds the
// GLUT menu, whose choices go to `select` (which hands them on as menu events).
inline constexpr int VIEW_QUIT_ENTRY = 0;
ControlEffects viewQuitMenuSelect(int entry);
void viewCreateQuitMenu(void (*select)(int entry));
