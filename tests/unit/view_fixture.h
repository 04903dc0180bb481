// What the view-control tests share: the modifier masks, a fresh GL context
// and view module configured as the program's start-up does, and a drag.
#pragma once

#include <GL/glut.h>
#include <gtest/gtest.h>

#include "testkit/glut_seam.h"
#include "testkit/offscreen.h"
#include "view/view_control.h"
#include "view/view_state.h"

namespace view_test {

constexpr int SHIFT = GLUT_ACTIVE_SHIFT;
constexpr int CTRL = GLUT_ACTIVE_CTRL;
constexpr int ALT = GLUT_ACTIVE_ALT;

// Button events read the projection, so every test gets a real context, with
// the program's volume and pan factor and the projection of a 300 x 300 reshape.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        offscreen::createContext();
        glut_seam::reset();
        viewResetState();
        viewSetVolume(-7.0F, 7.0F, -7.0F, 7.0F, -500.0F, 500.0F);
        viewSetPanFactor(1.0F);
        viewReshape(300, 300);
    }
    void TearDown() override { offscreen::release(); }
};

// A left-button drag through the GLUT callbacks with one motion event.
inline void drag(int modifiers, int fromX, int fromY, int toX, int toY)
{
    glut_seam::setModifiers(modifiers);
    viewMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, fromX, fromY);
    viewMotionCallback(toX, toY);
    viewMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, toX, toY);
}

}  // namespace view_test
