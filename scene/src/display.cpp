// The frame: the view's transforms, then the vase, then the profile panel
// and the list of controls when they are shown. Changes no state.
#include <GL/gl.h>

#include "profile_editor.h"
#include "profile_panel.h"
#include "scene/controls.h"
#include "scene/controls_overlay.h"
#include "scene/vase_scene.h"
#include "vase_overlays.h"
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
    drawArcOverlay(state, layout.vase);
    if (state.panelShown != 0) {
        const PanelPlane plane = currentPanelPlane(state);
        drawProfilePanel(layout, plane, editor.working,
                         {.selected = editor.selected, .hovered = editor.hovered},
                         state.panelFigures);
        drawPanelConstruction(state, layout, plane);
    }
}

void display(const VaseState& state)
{
    drawFrame(state);
    // Every key, a page at a time: controlsShown is the page, from 1.
    if (state.controlsShown != 0) {
        drawControlsOverlay(*state.window, programControls(), ALL_CONTROL_GROUPS,
                            state.controlsShown - 1);
    }
    if (state.notice[0] != '\0') {
        drawNoticeLine(*state.window, state.notice.data());
    }
    glFlush();
    state.window->swapBuffers(state.window->context);
}
