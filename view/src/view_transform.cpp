// Modes, the model transform and the aspect-preserving projection.
#include <GL/glut.h>

#include "view/view_state.h"

ViewMode viewModeFromModifiers(int modifiers)
{
    const bool shift = (modifiers & GLUT_ACTIVE_SHIFT) != 0;
    const bool ctrl = (modifiers & GLUT_ACTIVE_CTRL) != 0;
    const bool alt = (modifiers & GLUT_ACTIVE_ALT) != 0;
    if (ctrl && alt) {
        return VIEW_MODE_TRACK;
    }
    if (shift) {
        return ctrl ? VIEW_MODE_ROLL : VIEW_MODE_ROTATE;
    }
    if (ctrl) {
        return VIEW_MODE_ZOOM;
    }
    if (alt) {
        return VIEW_MODE_PAN;
    }
    return VIEW_MODE_NONE;
}

// Pan, mouse rotations and zoom, in the order that makes the pan follow the
// pointer in screen space whatever the object's orientation.
void viewApplyModelTransform(const ViewState& view)
{
    glTranslatef(view.transX, view.transY, 0.0F);
    glRotatef(view.mouseRotX, 1.0F, 0.0F, 0.0F);
    glRotatef(view.mouseRotY, 0.0F, 1.0F, 0.0F);
    glRotatef(view.mouseRotZ, 0.0F, 0.0F, 1.0F);
    glScalef(view.scale, view.scale, view.scale);
}

// Key rotations turn the object about its own axes: they act on the vertices
// before anything viewApplyModelTransform adds. The turntable acts before
// them all, so that it turns the object about its own Y axis however the
// keys have tilted it; at rest it adds nothing to the matrix.
void viewApplyKeyRotations(const ViewState& view)
{
    glRotatef(view.keyRotX, 1.0F, 0.0F, 0.0F);
    glRotatef(view.keyRotY, 0.0F, 1.0F, 0.0F);
    glRotatef(view.keyRotZ, 0.0F, 0.0F, 1.0F);
    if (view.spinAngle != 0.0F) {
        glRotatef(view.spinAngle, 0.0F, 1.0F, 0.0F);
    }
}

void viewSetPanFactor(ViewState& view, float factor) { view.panFactor = factor; }

// Takes effect at the next reshape.
void viewSetVolume(ViewState& view, float left, float right, float bottom, float top,
                   float nearPlane, float farPlane)
{
    view.volume = {left, right, bottom, top, nearPlane, farPlane};
}

void viewReshape(ViewState& view, int width, int height) { viewPlace(view, 0, 0, width, height); }

// The shorter side of the view's part spans the base volume and the longer
// one is widened in proportion. A zero side counts as one pixel so the
// bounds stay finite.
void viewPlace(ViewState& view, int x, int y, int width, int height)
{
    view.placedWidth = width;
    view.placedHeight = height;
    glViewport(x, y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const ViewVolume& base = view.volume;
    const double w = width > 0 ? width : 1;
    const double h = height > 0 ? height : 1;
    if (w <= h) {
        glOrtho(base.left, base.right, h * base.bottom / w, h * base.top / w, base.nearPlane,
                base.farPlane);
    } else {
        glOrtho(w * base.left / h, w * base.right / h, base.bottom, base.top, base.nearPlane,
                base.farPlane);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
