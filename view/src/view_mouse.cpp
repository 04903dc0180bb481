// Left-button drags: turn, roll, zoom and pan.
#include <GL/glut.h>

#include <cmath>

#include "view/view_state.h"

namespace {

constexpr double ZOOM_PIXELS_PER_STEP = 5.0;
constexpr float ZOOM_STEP = 1.02F;
// Far enough out that no real drag reaches them, near enough that the scale
// never underflows to zero or overflows to infinity, after which no drag could
// bring the vase back.
constexpr float SCALE_MIN = 1e-4F;
constexpr float SCALE_MAX = 1e4F;
// One wheel notch zooms as far as a Ctrl drag of this many pixels.
constexpr int WHEEL_NOTCH_PIXELS = 25;

// The zoom factor for dy pixels, rounded to single precision at each step so
// that a drag gives the same scale on every machine.
float zoomFactor(int pixels)
{
    const auto exponent = static_cast<float>(static_cast<double>(pixels) / ZOOM_PIXELS_PER_STEP);
    return static_cast<float>(
        std::pow(static_cast<double>(ZOOM_STEP), static_cast<double>(exponent)));
}

void zoomBy(ViewState& view, int dy)
{
    float scale = view.scale;
    if (dy > 0) {
        scale = scale * zoomFactor(dy);
    } else if (dy < 0) {
        scale = scale / zoomFactor(-dy);
    }
    if (scale < SCALE_MIN) {
        scale = SCALE_MIN;
    } else if (scale > SCALE_MAX) {
        scale = SCALE_MAX;
    }
    view.scale = scale;
}

// Moves the object by the pointer's travel in world units, using the view's
// width and projection snapshotted at the button event.
void panBy(ViewState& view, int dx, int dy)
{
    const double width = view.viewportWidth;
    const double xScale = view.projection[0];
    if (width > 0.0 && xScale != 0.0) {
        const double factor = view.panFactor;
        view.transX = static_cast<float>(view.transX + factor * (2.0 * dx / width) / xScale);
        view.transY = static_cast<float>(view.transY - factor * (2.0 * dy / width) / xScale);
    }
}

}  // namespace

// Starts or ends a drag. Every button event snapshots the projection and the
// view's width first, whatever it turns out to be.
int viewMouseButton(ViewState& view, int button, int state, int x, int y, int modifiers)
{
    glGetFloatv(GL_PROJECTION_MATRIX, view.projection.data());
    view.viewportWidth = view.placedWidth;
    view.lastButton = button;
    if (button != GLUT_LEFT_BUTTON) {
        return 0;
    }
    view.mode = viewModeFromModifiers(modifiers);
    if (view.mode == VIEW_MODE_NONE) {
        return 0;
    }
    view.lastX = x;
    view.lastY = y;
    if (state == GLUT_DOWN) {
        view.buttonDown = 1;
    } else if (state == GLUT_UP) {
        view.buttonDown = 0;
    }
    return 1;
}

// Applies the pointer's movement since the last consumed position.
int viewMouseMotion(ViewState& view, int x, int y)
{
    if (view.lastButton != GLUT_LEFT_BUTTON || view.buttonDown != 1) {
        return 0;
    }
    const int dx = x - view.lastX;
    const int dy = y - view.lastY;
    switch (view.mode) {
    case VIEW_MODE_ROTATE:
        view.mouseRotY += static_cast<float>(dx);
        view.mouseRotX += static_cast<float>(dy);
        break;
    case VIEW_MODE_ROLL:
        view.mouseRotZ += static_cast<float>(dx);
        view.mouseRotX += static_cast<float>(dy);
        break;
    case VIEW_MODE_ZOOM:
        // Zoom follows vertical movement only and never moves lastX.
        zoomBy(view, dy);
        view.lastY = y;
        return 1;
    case VIEW_MODE_PAN: panBy(view, dx, dy); break;
    case VIEW_MODE_TRACK: break;
    default: return 1;
    }
    view.lastX = x;
    view.lastY = y;
    return 1;
}

// Zooms by one notch of the vertical wheel: away from the user (direction > 0)
// in, towards the user out, exactly as a Ctrl drag of 25 pixels down or up.
// A drag under way goes on undisturbed: nothing of its bookkeeping is touched.
int viewMouseWheel(ViewState& view, int wheel, int direction, int /*x*/, int /*y*/)
{
    if (wheel != VERTICAL_WHEEL || direction == 0) {
        return 0;
    }
    zoomBy(view, direction > 0 ? WHEEL_NOTCH_PIXELS : -WHEEL_NOTCH_PIXELS);
    return 1;
}

ControlEffects viewMouseWheelCallback(ViewState& view, int wheel, int direction, int x, int y)
{
    return viewMouseWheel(view, wheel, direction, x, y) != 0 ? REDRAW : NO_EFFECTS;
}

ControlEffects viewMouseCallback(ViewState& view, int button, int state, int x, int y,
                                 int modifiers)
{
    return viewMouseButton(view, button, state, x, y, modifiers) != 0 ? REDRAW : NO_EFFECTS;
}

ControlEffects viewMotionCallback(ViewState& view, int x, int y)
{
    return viewMouseMotion(view, x, y) != 0 ? REDRAW : NO_EFFECTS;
}
