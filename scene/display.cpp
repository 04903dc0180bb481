// The frame: the view's transforms, then the vase. Changes no state.
#include <GL/glut.h>

#include "scene/vase_scene.h"
#include "view/view_control.h"

void display()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glEnable(GL_DEPTH_TEST);
    viewApplyModelTransform();
    viewApplyKeyRotations();
    drawVase();
    glPopMatrix();
    glFlush();
    glutSwapBuffers();
}
