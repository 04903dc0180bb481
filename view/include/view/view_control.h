// View control: owns the viewing state and turns mouse drags, keys, window
// reshapes and the quit menu into a model transform and an aspect-preserving
// orthographic projection. It knows nothing of what is drawn.
#pragma once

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

// Mode and transforms.
ViewMode viewModeFromModifiers();
void viewApplyModelTransform();
void viewApplyKeyRotations();
void viewSetPanFactor(float factor);
void viewSetVolume(float left, float right, float bottom, float top, float nearPlane,
                   float farPlane);
// The whole window is the view's: viewPlace(0, 0, width, height).
void viewReshape(int width, int height);
// The view draws into this part of the window (pixels from its bottom left
// corner): the viewport, and a projection that keeps the volume's proportions
// in it. A pan follows the pointer at this part's scale.
void viewPlace(int x, int y, int width, int height);

// Mouse manipulation: the handlers return 1 when they consumed the event.
int viewMouseButton(int button, int state, int x, int y);
int viewMouseMotion(int x, int y);
void viewMouseCallback(int button, int state, int x, int y);
void viewMotionCallback(int x, int y);
// The wheel (freeglut's glutMouseWheelFunc): zooms, leaving any drag alone.
int viewMouseWheel(int wheel, int direction, int x, int y);
void viewMouseWheelCallback(int wheel, int direction, int x, int y);

// Without a window (a frame drawn offscreen), keys are typed with no
// modifier held and ask for no redisplay: GLUT is never called. Once set, it
// stays for the life of the program.
void viewRunWithoutWindow();
// glutPostRedisplay, unless there is no window.
void viewRequestRedisplay();
// The modifier keys GLUT reports for the event being handled (GLUT_ACTIVE_*);
// none without a window. Valid inside keyboard, special and mouse callbacks.
int viewHeldModifiers();
// The turntable: starts and stops a steady turn about the model's own Y
// axis, one turn in VIEW_TURN_PERIOD_MS by the clock (GLUT_ELAPSED_TIME).
inline constexpr int VIEW_TURN_PERIOD_MS = 12000;
void viewToggleTurntable();
void viewStopTurntable();
// The angle in degrees, from 0 up to 360, `elapsedMs` after a start at `startAngle`.
float viewTurntableAngle(float startAngle, int elapsedMs);
// The turntable's GLUT timer callback.
void viewTurntableTick(int timer);

// Keys and the quit menu.
int viewKeyboard(unsigned char key, int x, int y);
int viewSpecialKey(int key, int x, int y);
void viewSpecialCallback(int key, int x, int y);
void viewCreateQuitMenu();
void viewQuitMenuSelect(int entry);
