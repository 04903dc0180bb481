// The wheel: one notch zooms exactly as far as a Ctrl drag of 25 pixels, within
// the same bounds, and leaves a drag under way alone.
#include <cmath>
#include <string>

#include "scene/vase_scene.h"
#include "view_fixture.h"

namespace {

using view_test::CTRL;
using view_test::SHIFT;

class ViewWheel : public view_test::ViewFixture {};

struct Notch {
    const char* name;
    int direction;
    int dragDy;  // the Ctrl drag that must give the same scale
};

void PrintTo(const Notch& notch, std::ostream* out) { *out << notch.name; }

class ViewWheelNotch : public ViewWheel, public ::testing::WithParamInterface<Notch> {};

// From a zoom that is not 1, so that rounding would show: the scale after a
// notch is bit for bit the scale after one 25-pixel Ctrl motion, and the
// factor is 1.02 to the fifth computed in single precision.
TEST_P(ViewWheelNotch, ScalesAsOneTwentyFivePixelCtrlMotion)
{
    const Notch& notch = GetParam();
    drag(CTRL, 0, 0, 0, 35);
    const float before = viewState().scale;
    drag(CTRL, 0, 100, 0, 100 + notch.dragDy);
    const float byDrag = viewState().scale;

    start();
    drag(CTRL, 0, 0, 0, 35);
    test.window.redisplays = 0;
    viewMouseWheelCallback(0, notch.direction, 150, 150);
    EXPECT_EQ(viewState().scale, byDrag);
    EXPECT_EQ(redisplayRequests(), 1);

    const auto factor = static_cast<float>(std::pow(static_cast<double>(1.02F), 5.0));
    EXPECT_EQ(viewState().scale, notch.direction > 0 ? before * factor : before / factor);
}

INSTANTIATE_TEST_SUITE_P(Directions, ViewWheelNotch,
                         ::testing::Values(Notch{"AwayZoomsIn", 1, 25},
                                           Notch{"TowardsZoomsOut", -1, -25}),
                         [](const auto& info) { return std::string(info.param.name); });

// Far enough either way, the scale stops at the drag's bounds.
TEST_F(ViewWheel, StopsAtTheDragsBounds)
{
    for (int i = 0; i < 1000; ++i) {
        viewMouseWheel(0, 1, 150, 150);
    }
    const float wheelMax = viewState().scale;
    start();
    drag(CTRL, 0, 0, 0, 100000);
    EXPECT_EQ(wheelMax, viewState().scale);
    EXPECT_EQ(wheelMax, 1e4F);

    for (int i = 0; i < 2000; ++i) {
        viewMouseWheel(0, -1, 150, 150);
    }
    EXPECT_EQ(viewState().scale, 1e-4F);
}

// A notch in the middle of a Shift drag: the drag's bookkeeping is as it
// was, and the rest of the drag turns from where it was.
TEST_F(ViewWheel, LeavesADragUnderWayAlone)
{
    setModifiers(SHIFT);
    viewMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    viewMotionCallback(120, 110);
    const ViewState before = viewState();

    setModifiers(CTRL);  // modifiers at the notch play no part
    viewMouseWheelCallback(0, 1, 40, 40);
    const ViewState& after = viewState();
    EXPECT_GT(after.scale, 1.0F);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.lastButton, before.lastButton);
    EXPECT_EQ(after.buttonDown, before.buttonDown);
    EXPECT_EQ(after.lastX, before.lastX);
    EXPECT_EQ(after.lastY, before.lastY);
    EXPECT_EQ(after.viewportWidth, before.viewportWidth);
    EXPECT_EQ(after.projection, before.projection);
    EXPECT_EQ(after.mouseRotX, before.mouseRotX);
    EXPECT_EQ(after.mouseRotY, before.mouseRotY);
    EXPECT_EQ(after.transX, before.transX);
    EXPECT_EQ(after.transY, before.transY);

    viewMotionCallback(150, 130);
    EXPECT_EQ(viewState().mouseRotY, 50.0F);
    EXPECT_EQ(viewState().mouseRotX, 30.0F);
}

struct Ignored {
    const char* name;
    int wheel;
    int direction;
};

void PrintTo(const Ignored& ignored, std::ostream* out) { *out << ignored.name; }

class ViewWheelIgnored : public ViewWheel, public ::testing::WithParamInterface<Ignored> {};

TEST_P(ViewWheelIgnored, ChangesNothingAndAsksForNoRedisplay)
{
    const Ignored& ignored = GetParam();
    EXPECT_EQ(viewMouseWheel(ignored.wheel, ignored.direction, 150, 150), 0);
    viewMouseWheelCallback(ignored.wheel, ignored.direction, 150, 150);
    EXPECT_EQ(viewState().scale, 1.0F);
    EXPECT_EQ(redisplayRequests(), 0);
}

INSTANTIATE_TEST_SUITE_P(Wheels, ViewWheelIgnored,
                         ::testing::Values(Ignored{"Sideways", 1, 1},
                                           Ignored{"SidewaysBack", 1, -1},
                                           Ignored{"NoDirection", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct ZoomKey {
    const char* name;
    unsigned char key;
    int direction;  // the notch it stands for
};

void PrintTo(const ZoomKey& zoom, std::ostream* out) { *out << zoom.name; }

class ViewZoomKey : public ViewWheel, public ::testing::WithParamInterface<ZoomKey> {};

// From a zoom that is not 1, the key's scale is bit for bit the notch's, and
// the key, whatever modifier typed it, leaves a drag under way alone as the
// wheel does.
TEST_P(ViewZoomKey, ScalesAsOneNotchOfTheWheel)
{
    const ZoomKey& zoom = GetParam();
    drag(CTRL, 0, 0, 0, 35);
    viewMouseWheel(0, zoom.direction, 150, 150);
    const float byWheel = viewState().scale;

    start();
    drag(CTRL, 0, 0, 0, 35);
    test.window.redisplays = 0;
    setModifiers(SHIFT);
    sceneKeyboard(zoom.key);
    EXPECT_EQ(viewState().scale, byWheel);
    EXPECT_EQ(redisplayRequests(), 1);
    EXPECT_EQ(viewState().mouseRotX, 0.0F);
    EXPECT_EQ(viewState().transX, 0.0F);
}

INSTANTIATE_TEST_SUITE_P(Keys, ViewZoomKey,
                         ::testing::Values(ZoomKey{"Plus", '+', 1}, ZoomKey{"Equals", '=', 1},
                                           ZoomKey{"Minus", '-', -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
