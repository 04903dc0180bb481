// The frame: the view's transforms, then the vase, then the profile panel
// and the list of controls when they are shown. Changes no state.
#include <GL/glut.h>

#include "profile_editor.h"
#include "profile_panel.h"
#include "scene/controls.h"
#include "scene/vase_scene.h"
#include "shell/controls_overlay.h"
#include "view/view_control.h"

void drawFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const ProfileEditor& editor = profileEditor();
    const PanelLayout layout = currentPanelLayout();
    if (editor.panelShown != 0) {
        const PixelBox& vase = layout.vase;
        glViewport(vase.x, vase.y, vase.width, vase.height);
    }
    glPushMatrix();
    glEnable(GL_DEPTH_TEST);
    viewApplyModelTransform();
    viewApplyKeyRotations();
    drawVase();
    glPopMatrix();
    if (editor.panelShown != 0) {
        drawProfilePanel(layout, currentPanelPlane(), editor.working,
                         {.selected = editor.selected, .hovered = editor.hovered});
    }
}

// With the panel shown the list gives the profile's controls in place of
// the view's and the scene's keys: all of them would not fit a small window.
void display()
{
    drawFrame();
    const ControlGroups keys = profileEditor().panelShown != 0
                                   ? controlGroupBit(CONTROL_GROUP_PROFILE)
                                   : controlGroupBit(CONTROL_GROUP_KEYS);
    drawControlsOverlay(programControls(), controlGroupBit(CONTROL_GROUP_MOUSE) | keys);
    glFlush();
    glutSwapBuffers();
}
