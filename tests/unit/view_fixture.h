// What the view-control tests share: the modifier masks, a fresh GL context
// and record started as the program starts, and the view's handlers and the
// window's callbacks under the names they had as GLUT callbacks.
#pragma once

#include <GL/glut.h>
#include <gtest/gtest.h>

#include "vase_fixture.h"
#include "view/view_control.h"
#include "view/view_state.h"

namespace view_test {

constexpr int SHIFT = GLUT_ACTIVE_SHIFT;
constexpr int CTRL = GLUT_ACTIVE_CTRL;
constexpr int ALT = GLUT_ACTIVE_ALT;

// Button events read the projection, so every test gets a real context, with
// the program's volume and pan factor and the projection of a 300 x 300 reshape.
class ViewFixture : public VaseFixture {
protected:
    ViewState& view() { return test.vase.view; }

    // The view's own handlers on the record's view, with the modifiers held.
    int viewMouseButton(int button, int state, int x, int y)
    {
        return ::viewMouseButton(view(), button, state, x, y, test.window.modifiers);
    }
    int viewMouseMotion(int x, int y) { return ::viewMouseMotion(view(), x, y); }
    int viewMouseWheel(int wheel, int direction, int x, int y)
    {
        return ::viewMouseWheel(view(), wheel, direction, x, y);
    }
    int viewSpecialKey(int key, int /*x*/, int /*y*/)
    {
        return ::viewSpecialKey(view(), key, test.window.modifiers);
    }
    void viewReshape(int width, int height) { ::viewReshape(view(), width, height); }
    void viewPlace(int x, int y, int width, int height)
    {
        ::viewPlace(view(), x, y, width, height);
    }
    void viewSetPanFactor(float factor) { ::viewSetPanFactor(view(), factor); }
    void viewSetVolume(float left, float right, float bottom, float top, float nearPlane,
                       float farPlane)
    {
        ::viewSetVolume(view(), left, right, bottom, top, nearPlane, farPlane);
    }
    void viewApplyModelTransform() { ::viewApplyModelTransform(view()); }
    void viewApplyKeyRotations() { ::viewApplyKeyRotations(view()); }

    // A key through applyControl, what follows carried out but the redraw
    // every key asks for: 1 when its row is the view's.
    int viewKeyboard(unsigned char key, int /*x*/, int /*y*/)
    {
        ControlEffects effects =
            applyControl(test.vase, keyEvent(key, test.window.modifiers, test.window.elapsedMs));
        effects.done &= ~static_cast<unsigned>(EFFECT_REDRAW);
        carryOutControlEffects(test.vase, effects);
        return viewTakes(key) ? 1 : 0;
    }

    // The window's callbacks, through applyControl.
    void viewMouseCallback(int button, int state, int x, int y) { sceneMouse(button, state, x, y); }
    void viewMotionCallback(int x, int y) { sceneMotion(x, y); }
    void viewSpecialCallback(int key, int /*x*/, int /*y*/) { sceneSpecial(key); }
    void viewMouseWheelCallback(int wheel, int direction, int x, int y)
    {
        sceneWheel(wheel, direction, x, y);
    }

    // A left-button drag through the callbacks with one motion event.
    void drag(int modifiers, int fromX, int fromY, int toX, int toY)
    {
        setModifiers(modifiers);
        viewMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, fromX, fromY);
        viewMotionCallback(toX, toY);
        viewMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, toX, toY);
    }
};

}  // namespace view_test
