// The least code that opens the viewer's window and draws its first frame:
// the same GL state, the same four evaluator patches at 20 x 20, and nothing
// else. The yardstick for the viewer's start-up time and memory.
//
// Usage: minimal_vase [--quit-menu]   (the option adds the viewer's one-entry
// right-button menu, to tell its cost apart from the rest)
#include <GL/glut.h>

#include <cstdlib>
#include <cstring>

#include "minimal_frame.h"
#include "scene/vase_window.h"

namespace {

void display()
{
    drawVase();
    glutSwapBuffers();
}

void quit(int /*entry*/) { std::exit(0); }

}  // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    glutInitWindowPosition(50, 50);
    glutCreateWindow(VASE_TITLE);
    initState();
    if (argc > 1 && std::strcmp(argv[1], "--quit-menu") == 0) {
        glutCreateMenu(quit);
        glutAddMenuEntry("Quitter", 0);
        glutAttachMenu(GLUT_RIGHT_BUTTON);
    }
    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
