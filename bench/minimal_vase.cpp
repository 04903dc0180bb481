// The least code that opens the viewer's window and draws its first frame:
// the same GL state, the same four evaluator patches at 20 x 20, and nothing
// else. The yardstick for the viewer's start-up time and memory.
//
// Usage: minimal_vase [--quit-menu]   (the option adds the viewer's one-entry
// right-button menu, to tell its cost apart from the rest)
#include <GL/glut.h>

#include <cstdlib>
#include <cstring>

#include "baseline_window.h"
#include "minimal_frame.h"

namespace {

void display()
{
    minimal::drawVase();
    glutSwapBuffers();
}

void quit(int /*entry*/) { std::exit(0); }

}  // namespace

int main(int argc, char** argv)
{
    openBaselineWindow(argc, argv);
    minimal::initState();
    if (argc > 1 && std::strcmp(argv[1], "--quit-menu") == 0) {
        glutCreateMenu(quit);
        glutAddMenuEntry("Quitter", 0);
        glutAttachMenu(GLUT_RIGHT_BUTTON);
    }
    glutReshapeFunc(minimal::reshape);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
