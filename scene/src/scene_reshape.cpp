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
void placeView()
{
    const ProfileEditor& editor = profileEditor();
    const PanelLayout layout = currentPanelLayout();
    const PixelBox& vase = layout.vase;
    viewPlace(vase.x, vase.y, vase.width, vase.height);
    if (editor.panelShown != 0) {
        glViewport(0, 0, editor.windowWidth, editor.windowHeight);
    }
}

}  // namespace

PanelLayout currentPanelLayout()
{
    const ProfileEditor& editor = profileEditor();
    return panelLayout(editor.windowWidth, editor.windowHeight, editor.panelShown != 0);
}

PanelPlane currentPanelPlane()
{
    const ProfileEditor& editor = profileEditor();
    return editor.dragged >= 0 ? editor.dragPlane
                               : panelPlane(currentPanelLayout().panel, editor.working);
}

void sceneReshape(int width, int height)
{
    ProfileEditor& editor = profileEditorForUpdate();
    editor.windowWidth = width;
    editor.windowHeight = height;
    placeView();
}

void toggleProfilePanel()
{
    finishProfileDrag();
    ProfileEditor& editor = profileEditorForUpdate();
    editor.panelShown = 1 - editor.panelShown;
    editor.hovered = -1;
    placeView();
}
