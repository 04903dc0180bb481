// The viewer's window, opened the way the viewer opens it, for the baseline
// programs the start-up benchmark measures it against.
#pragma once

#include <GL/glut.h>

#include "scene/vase_window.h"

inline void openBaselineWindow(int& argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(VASE_WINDOW.width, VASE_WINDOW.height);
    glutInitWindowPosition(VASE_WINDOW.x, VASE_WINDOW.y);
    glutCreateWindow(VASE_TITLE);
}
