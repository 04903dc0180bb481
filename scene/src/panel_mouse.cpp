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
bool takePoint(int x, int y)
{
    ProfileEditor& editor = profileEditorForUpdate();
    if (editor.panelShown == 0 || viewHeldModifiers() != 0) {
        return false;
    }
    const PanelLayout layout = currentPanelLayout();
    const PanelPlane plane = currentPanelPlane();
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
bool moveHeldPoint(int x, int y)
{
    ProfileEditor& editor = profileEditorForUpdate();
    const PanelLayout layout = currentPanelLayout();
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

void sceneMouseCallback(int button, int state, int x, int y)
{
    if (button == GLUT_LEFT_BUTTON && profileEditor().dragged >= 0) {
        if (state == GLUT_UP) {
            finishProfileDrag();
            viewRequestRedisplay();
        }
        return;
    }
    if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN && takePoint(x, y)) {
        viewRequestRedisplay();
        return;
    }
    viewMouseCallback(button, state, x, y);
}

void sceneMotionCallback(int x, int y)
{
    if (profileEditor().dragged < 0) {
        viewMotionCallback(x, y);
    } else if (moveHeldPoint(x, y)) {
        viewRequestRedisplay();
    }
}

void scenePassiveMotionCallback(int x, int y)
{
    ProfileEditor& editor = profileEditorForUpdate();
    if (editor.panelShown == 0) {
        return;
    }
    const int under = panelPointAt(currentPanelPlane(), currentPanelLayout(), editor.working, x, y);
    if (under != editor.hovered) {
        editor.hovered = under;
        viewRequestRedisplay();
    }
}
