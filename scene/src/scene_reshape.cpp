// The window's split between the profile panel and the vase: the view
// control is given the vase's part, and keeps its projection and its pan
// true there.
#include <GL/gl.h>

#include "profile_editor.h"
#include "profile_panel.h"
#include "scene/vase_scene.h"
#include "view/view_control.h"

namespace {

// The view gets its part; the viewport between frames is the whole window,
// which the list of controls and the saved pictures span.
void placeView(VaseState& state)
{
    const PanelLayout layout = currentPanelLayout(state);
    const PixelBox& vase = layout.vase;
    viewPlace(state.view, vase.x, vase.y, vase.width, vase.height);
    if (state.panelShown != 0) {
        glViewport(0, 0, state.windowWidth, state.windowHeight);
    }
}

}  // namespace

PanelLayout currentPanelLayout(const VaseState& state)
{
    return panelLayout(state.windowWidth, state.windowHeight, state.panelShown != 0);
}

PanelPlane currentPanelPlane(const VaseState& state)
{
    const ProfileEditor& editor = state.editor;
    return editor.dragged >= 0 ? editor.dragPlane
                               : panelPlane(currentPanelLayout(state).panel, editor.working);
}

void sceneReshape(VaseState& state, int width, int height)
{
    state.windowWidth = width;
    state.windowHeight = height;
    placeView(state);
}

void toggleProfilePanel(VaseState& state)
{
    finishProfileDrag(state.editor);
    state.panelShown = 1 - state.panelShown;
    state.editor.hovered = -1;
    placeView(state);
}
