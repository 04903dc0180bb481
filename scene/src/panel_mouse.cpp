// The mouse over the window: a plain left drag on a point of the panel moves
// the point, and the point under the pointer is marked; every other event
// goes on to the view control, which never learns of the panel.
#include <GL/glut.h>

#include <algorithm>

#include "profile/profile_edit.h"
#include "profile_editor.h"
#include "profile_panel.h"
#include "scene/vase_scene.h"
#include "view/view_control.h"

namespace {

// Takes the point under a plain left press in the panel. True when there was one.
bool takePoint(VaseState& state, int x, int y, int modifiers)
{
    ProfileEditor& editor = state.editor;
    if (state.panelShown == 0 || modifiers != 0) {
        return false;
    }
    const PanelLayout layout = currentPanelLayout(state);
    const PanelPlane plane = currentPanelPlane(state);
    const int point = panelPointAt(plane, layout, editor.working, x, y);
    if (point < 0) {
        return false;
    }
    const PlanePoint pointer = planeAtPointer(plane, layout, x, y);
    const ProfilePoint& held = editor.working.points.at(static_cast<std::size_t>(point));
    editor.dragged = point;
    editor.selected = point;
    editor.hovered = point;
    editor.beforeDrag = editor.working;
    editor.dragPlane = plane;
    editor.grabOffset = {held.radius - pointer.radius, held.height - pointer.height};
    return true;
}

// The held point follows the pointer, which counts as inside the panel
// when it leaves it. True when the point moved.
bool moveHeldPoint(VaseState& state, int x, int y)
{
    ProfileEditor& editor = state.editor;
    const PanelLayout layout = currentPanelLayout(state);
    const PixelBox& panel = layout.panel;
    const int insideX = std::clamp(x, panel.x, panel.x + panel.width - 1);
    const int insideY = std::clamp(y, 0, panel.height - 1);
    const PlanePoint pointer = planeAtPointer(editor.dragPlane, layout, insideX, insideY);
    const Profile before = editor.working;
    moveProfilePoint(editor.working, editor.dragged,
                     static_cast<float>(pointer.radius + editor.grabOffset.radius),
                     static_cast<float>(pointer.height + editor.grabOffset.height));
    return !sameProfile(before, editor.working);
}

}  // namespace

ControlEffects sceneMouseButton(VaseState& state, const ControlEvent& event)
{
    const int button = event.code;
    if (button == GLUT_LEFT_BUTTON && state.editor.dragged >= 0) {
        if (event.state == GLUT_UP) {
            finishProfileDrag(state.editor);
            return REDRAW;
        }
        return NO_EFFECTS;
    }
    if (button == GLUT_LEFT_BUTTON && event.state == GLUT_DOWN &&
        takePoint(state, event.x, event.y, event.modifiers)) {
        return REDRAW;
    }
    return viewMouseCallback(state.view, button, event.state, event.x, event.y, event.modifiers);
}

ControlEffects sceneMotion(VaseState& state, int x, int y)
{
    if (state.editor.dragged < 0) {
        return viewMotionCallback(state.view, x, y);
    }
    return moveHeldPoint(state, x, y) ? REDRAW : NO_EFFECTS;
}

ControlEffects scenePassiveMotion(VaseState& state, int x, int y)
{
    if (state.panelShown == 0) {
        return NO_EFFECTS;
    }
    ProfileEditor& editor = state.editor;
    const int under =
        panelPointAt(currentPanelPlane(state), currentPanelLayout(state), editor.working, x, y);
    if (under == editor.hovered) {
        return NO_EFFECTS;
    }
    editor.hovered = under;
    return REDRAW;
}
