// GLUT's window, as the backends of Dear ImGui stand between a window system
// and their one record: each callback only turns GLUT's arguments, the
// modifiers and the clock into an event for applyControl, and carries out
// what it answers. The record's address is the window's own data
// (glutSetWindowData), the one way the callbacks reach it.
#include "glut_window.h"

#include <GL/freeglut.h>

#include "display_check.h"
#include "scene/vase_window.h"
#include "shell/program_texts.h"
#include "view/view_control.h"
#include "window_identity.h"

namespace {

VaseState& windowRecord() { return *static_cast<VaseState*>(glutGetWindowData()); }

void handle(const ControlEvent& event)
{
    VaseState& state = windowRecord();
    carryOutControlEffects(state, applyControl(state, event));
}

int now() { return glutGet(GLUT_ELAPSED_TIME); }

void keyboardCallback(unsigned char key, int /*x*/, int /*y*/)
{
    handle(keyEvent(key, glutGetModifiers(), now()));
}

void specialCallback(int key, int /*x*/, int /*y*/)
{
    handle(specialKeyEvent(key, glutGetModifiers(), now()));
}

void mouseCallback(int button, int state, int x, int y)
{
    handle(buttonEvent(button, state, x, y, glutGetModifiers()));
}

void motionCallback(int x, int y) { handle(motionEvent(x, y)); }
void passiveMotionCallback(int x, int y) { handle(passiveMotionEvent(x, y)); }
void wheelCallback(int wheel, int direction, int x, int y)
{
    handle(wheelEvent(wheel, direction, x, y));
}
void reshapeCallback(int width, int height) { handle(reshapeEvent(width, height)); }
void menuCallback(int entry) { handle(menuEvent(entry)); }
void timerCallback(int timer) { handle(timerEvent(timer, now())); }
void displayCallback() { display(windowRecord()); }

void postRedisplay(void* /*context*/) { glutPostRedisplay(); }
void toggleFullScreen(void* /*context*/) { glutFullScreenToggle(); }
void armTimer(void* /*context*/, unsigned time, int value)
{
    glutTimerFunc(time, timerCallback, value);
}
void swapBuffers(void* /*context*/) { glutSwapBuffers(); }
void createQuitMenu(void* /*context*/) { viewCreateQuitMenu(menuCallback); }

// Helvetica 12 stays legible on the default 300 x 300 window and lets the
// whole list fit in it; a taller window, full screen on a projector, gets
// Helvetica 18 and Times Roman 24.
void* glutFont(ListFont font)
{
    switch (font) {
    case LIST_FONT_MEDIUM: return GLUT_BITMAP_HELVETICA_18;
    case LIST_FONT_LARGE: return GLUT_BITMAP_TIMES_ROMAN_24;
    case LIST_FONT_SMALL: break;
    }
    return GLUT_BITMAP_HELVETICA_12;
}

void drawGlyph(void* /*context*/, ListFont font, unsigned char character)
{
    glutBitmapCharacter(glutFont(font), character);
}

int glyphWidth(void* /*context*/, ListFont font, unsigned char character)
{
    return glutBitmapWidth(glutFont(font), character);
}

constexpr WindowLayer GLUT_WINDOW = {.context = nullptr,
                                     .postRedisplay = postRedisplay,
                                     .toggleFullScreen = toggleFullScreen,
                                     .armTimer = armTimer,
                                     .swapBuffers = swapBuffers,
                                     .drawGlyph = drawGlyph,
                                     .glyphWidth = glyphWidth,
                                     .createQuitMenu = createQuitMenu};

void registerCallbacks()
{
    glutReshapeFunc(reshapeCallback);
    glutKeyboardFunc(keyboardCallback);
    glutSpecialFunc(specialCallback);
    glutMotionFunc(motionCallback);
    glutPassiveMotionFunc(passiveMotionCallback);
    glutMouseFunc(mouseCallback);
    // Also keeps the wheel's buttons from reaching the mouse callback.
    glutMouseWheelFunc(wheelCallback);
    glutDisplayFunc(displayCallback);
}

}  // namespace

int runVaseWindow(CommandLine& command, char** argv, VaseState& state)
{
    Display* const server = openDisplayOrSay(command.display);
    if (server == nullptr) {
        return EXIT_FAILED;
    }
    // GLUT sees its own options only: parseCommandLine gathered them at the
    // front of argv, without -geometry, which is placed here.
    glutInit(&command.glutArgc, argv);
    XCloseDisplay(server);
    const WindowPlacement window = placeWindow(
        command.geometry, VASE_WINDOW, glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    glutInitWindowSize(window.width, window.height);
    glutInitWindowPosition(window.x, window.y);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow(VASE_TITLE);
    introduceWindowToDesktop();
    state.window = &GLUT_WINDOW;
    showNoticesInWindow(state);
    glutSetWindowData(&state);
    if (!startVase(state)) {
        return EXIT_FAILED;
    }
    registerCallbacks();
    glutMainLoop();
    return EXIT_QUIT;
}
