// The frame: the view's transforms, then the vase, then the profile panel
// and the list of controls when they are shown. Changes no state.
#include <GL/gl.h>

#include "profile_editor.h"
#include "profile_panel.h"
#include "scene/controls.h"
#include "scene/controls_overlay.h"
#include "scene/vase_scene.h"
#include "view/view_control.h"

void drawFrame(const VaseState& state)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const ProfileEditor& editor = state.editor;
    const PanelLayout layout = currentPanelLayout(state);
    if (state.panelShown != 0) {
        const PixelBox& vase = layout.vase;
        glViewport(vase.x, vase.y, vase.width, vase.height);
    }
    glPushMatrix();
    glEnable(GL_DEPTH_TEST);
    viewApplyModelTransform(state.view);
    viewApplyKeyRotations(state.view);
    drawVase(state);
    glPopMatrix();
    if (state.panelShown != 0) {
        drawProfilePanel(layout, currentPanelPlane(state), editor.working,
                         {.selected = editor.selected, .hovered = editor.hovered},
                         state.panelFigures);
    }
}

// With the panel shown the list gives the profile's controls in place of
// the view's and the scene's keys: all of them would not fit a small window.
void display(const VaseState& state)
{
    drawFrame(state);
    if (state.controlsShown != 0) {
        const ControlGroups keys = state.panelShown != 0 ? controlGroupBit(CONTROL_GROUP_PROFILE)
                                                         : controlGroupBit(CONTROL_GROUP_KEYS);
        drawControlsOverlay(*state.window, programControls(),
                            controlGroupBit(CONTROL_GROUP_MOUSE) | keys);
    }
    glFlush();
    state.window->swapBuffers(state.window->context);
}
