// The same window showing only the clear colour: the floor under any first
// frame, printed for scale next to the viewer and the minimal program.
#include <GL/glut.h>

#include "baseline_window.h"

namespace {

void display()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv)
{
    openBaselineWindow(argc, argv);
    glClearColor(0.5F, 0.5F, 0.5F, 1.0F);
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
