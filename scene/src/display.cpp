// The frame: the view's transforms, then the vase, then the list of controls
// when it is shown. Changes no state.
#include <GL/glut.h>

#include "scene/controls.h"
#include "scene/vase_scene.h"
#include "shell/controls_overlay.h"
#include "view/view_control.h"

void drawFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glEnable(GL_DEPTH_TEST);
    viewApplyModelTransform();
    viewApplyKeyRotations();
    drawVase();
    glPopMatrix();
}

void display()
{
    drawFrame();
    drawControlsOverlay(programControls());
    glFlush();
    glutSwapBuffers();
}
