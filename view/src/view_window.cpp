// freeglut ends the program when glutGetModifiers or glutPostRedisplay is
// called before glutInit, and glutInit needs a display. Keys typed by the
// program itself, before it draws a frame offscreen, therefore go through
// here: no modifier is held and there is no window to redraw.
#include <GL/glut.h>

#include "view/view_control.h"

namespace {

bool windowless = false;

}  // namespace

void viewRunWithoutWindow() { windowless = true; }

int viewHeldModifiers() { return windowless ? 0 : glutGetModifiers(); }

void viewRequestRedisplay()
{
    if (!windowless) {
        glutPostRedisplay();
    }
}
