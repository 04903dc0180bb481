// Left-button drags through the real handlers and GLUT callbacks, with the
// projection from a real reshape and the redisplay requests counted at the
// GLUT seam.

// freeglut.h for the modifier key codes freeglut adds.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "testkit/offscreen.h"
#include "view/view_control.h"
#include "view/view_state.h"
#include "view_fixture.h"

namespace {

using view_test::ALT;
using view_test::CTRL;
using view_test::SHIFT;

// World units per pixel in a 300 x 300 window showing -7..7.
constexpr double PIXEL = 14.0 / 300.0;

// The zoom factor for a number of pixels, rounded as the program promises:
// exponent pixels / 5 in double rounded to float, base float(1.02) widened to
// double, power rounded to float.
float zoomPower(int pixels)
{
    const auto exponent = static_cast<float>(pixels / 5.0);
    return static_cast<float>(std::pow(static_cast<double>(1.02F), static_cast<double>(exponent)));
}

// What a drag should leave in the view: mouse rotations, translation, scale.
struct ViewChange {
    float rotX;
    float rotY;
    float rotZ;
    double transX;
    double transY;
    float scale;
};

class ViewMouseFixture : public view_test::ViewFixture {
protected:
    // One button event through the callback with the given modifiers held.
    void press(int modifiers, int button, int state, int x, int y)
    {
        setModifiers(modifiers);
        viewMouseCallback(button, state, x, y);
    }

    // The view holds exactly the expected change, and no key rotation.
    void expectView(const ViewChange& expected)
    {
        const ViewState& view = viewState();
        EXPECT_EQ(view.mouseRotX, expected.rotX);
        EXPECT_EQ(view.mouseRotY, expected.rotY);
        EXPECT_EQ(view.mouseRotZ, expected.rotZ);
        EXPECT_NEAR(view.transX, expected.transX, 1e-6);
        EXPECT_NEAR(view.transY, expected.transY, 1e-6);
        EXPECT_EQ(view.scale, expected.scale);
        EXPECT_EQ(view.keyRotX, 0.0F);
        EXPECT_EQ(view.keyRotY, 0.0F);
        EXPECT_EQ(view.keyRotZ, 0.0F);
    }
};

constexpr ViewChange UNCHANGED = {0, 0, 0, 0, 0, 1};

struct DragCase {
    const char* name;
    int modifiers;
    int dx;
    int dy;
    ViewChange expected;
};

// Pointer movements are from (150, 150); dy is positive downwards.
const std::array<DragCase, 17> DRAG_CASES = {{
    {"ShiftTurnsAboutYAndX", SHIFT, 30, 10, {10, 30, 0, 0, 0, 1}},
    {"ShiftTurnsByOddAmounts", SHIFT, -7, -7, {-7, -7, 0, 0, 0, 1}},
    {"ShiftTurnsWithoutWrapping", SHIFT, 400, -370, {-370, 400, 0, 0, 0, 1}},
    {"ShiftAltTurnsLikeShift", SHIFT | ALT, 30, 10, {10, 30, 0, 0, 0, 1}},
    {"ShiftCtrlRollsAboutZAndX", SHIFT | CTRL, 30, 10, {10, 0, 30, 0, 0, 1}},
    {"CtrlFiveDownMultipliesBy102", CTRL, 0, 5, {0, 0, 0, 0, 0, 1.02F}},
    {"CtrlFiveUpDividesBy102", CTRL, 0, -5, {0, 0, 0, 0, 0, 1.0F / 1.02F}},
    {"CtrlSevenDown", CTRL, 0, 7, {0, 0, 0, 0, 0, zoomPower(7)}},
    {"CtrlSevenUp", CTRL, 0, -7, {0, 0, 0, 0, 0, 1.0F / zoomPower(7)}},
    // At 48 pixels, skipping the exponent's or the base's rounding to single
    // precision changes the stored scale.
    {"CtrlFortyEightDown", CTRL, 0, 48, {0, 0, 0, 0, 0, zoomPower(48)}},
    {"CtrlFortyEightUp", CTRL, 0, -48, {0, 0, 0, 0, 0, 1.0F / zoomPower(48)}},
    {"CtrlIgnoresHorizontal", CTRL, 40, 0, {0, 0, 0, 0, 0, 1}},
    {"CtrlDiagonalOnlyZooms", CTRL, -40, 5, {0, 0, 0, 0, 0, 1.02F}},
    {"AltPansFollowingThePointer", ALT, 30, 15, {0, 0, 0, 30 * PIXEL, -15 * PIXEL, 1}},
    {"AltPansByOddAmounts", ALT, -7, 7, {0, 0, 0, -7 * PIXEL, -7 * PIXEL, 1}},
    {"CtrlAltChangesNothing", CTRL | ALT, 30, 10, UNCHANGED},
    {"ShiftCtrlAltChangesNothing", SHIFT | CTRL | ALT, 30, 10, UNCHANGED},
}};

class ViewDrag : public ViewMouseFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ViewDrag, ChangesTheViewAndAsksForRedisplays)
{
    const DragCase& c = GetParam();
    drag(c.modifiers, 150, 150, 150 + c.dx, 150 + c.dy);
    expectView(c.expected);
    EXPECT_EQ(redisplayRequests(), 3) << "press, motion and release each report 1";
}

// Names each case in test listings and in CTest's test names.
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Modifiers, ViewDrag, ::testing::ValuesIn(DRAG_CASES));

class ViewDragSequence : public ViewMouseFixture {};

TEST_F(ViewDragSequence, PlainDragReportsNothingAndChangesNothing)
{
    EXPECT_EQ(viewMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 150, 150), 0);
    EXPECT_EQ(viewMouseMotion(180, 170), 0);
    EXPECT_EQ(viewMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 180, 170), 0);
    viewMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 150, 150);
    viewMotionCallback(180, 170);
    viewMouseCallback(GLUT_LEFT_BUTTON, GLUT_UP, 180, 170);
    expectView(UNCHANGED);
    EXPECT_EQ(viewState().buttonDown, 0);
    EXPECT_EQ(redisplayRequests(), 0);
}

TEST_F(ViewDragSequence, EachMotionAppliesTheMovementSinceTheLastOne)
{
    press(SHIFT, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    viewMotionCallback(110, 105);
    viewMotionCallback(130, 110);
    viewMotionCallback(125, 110);
    expectView({10, 25, 0, 0, 0, 1});
    EXPECT_EQ(redisplayRequests(), 4);
}

TEST_F(ViewDragSequence, CtrlAltFollowsThePointerAndReportsEveryMotion)
{
    press(CTRL | ALT, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    EXPECT_EQ(viewMouseMotion(130, 120), 1);
    EXPECT_EQ(viewState().lastX, 130);
    EXPECT_EQ(viewState().lastY, 120);
    expectView(UNCHANGED);
}

// Zoom leaves lastX where the drag began: a later mode that reads it sees
// the whole horizontal travel since then.
TEST_F(ViewDragSequence, ZoomNeverMovesLastX)
{
    press(CTRL, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    viewMouseMotion(150, 100);
    viewMouseMotion(150, 110);
    EXPECT_EQ(viewState().lastX, 100);
    EXPECT_EQ(viewState().lastY, 110);

    setModifiers(SHIFT);
    viewSpecialKey(GLUT_KEY_SHIFT_L, 150, 110);
    viewMouseMotion(160, 110);
    expectView({0, 60, 0, 0, 0, zoomPower(10)});
}

struct PanCase {
    const char* name;
    int width;
    int height;
};

constexpr std::array<PanCase, 3> PAN_CASES = {{
    {"Square", 300, 300},
    {"Wide", 600, 300},
    {"Tall", 300, 600},
}};

class ViewPan : public ViewMouseFixture, public ::testing::WithParamInterface<PanCase> {};

// Where the object's origin appears in the window, in pixels from the top left,
// through the real projection and model-view matrices.
std::array<double, 2> originOnScreen(const ViewState& view, int width, int height)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    viewApplyModelTransform(view);
    viewApplyKeyRotations(view);
    std::array<double, 16> projection{};
    std::array<double, 16> modelView{};
    glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
    // The origin's eye position is the model-view's last column.
    std::array<double, 4> clip{};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) {
            clip[row] += projection[k * 4 + row] * modelView[12 + k];
        }
    }
    const double ndcX = clip[0] / clip[3];
    const double ndcY = clip[1] / clip[3];
    return {(ndcX + 1.0) / 2.0 * width, (1.0 - ndcY) / 2.0 * height};
}

// The point grabbed stays under the pointer, whatever the window's shape and
// whatever the object's turn and zoom.
TEST_P(ViewPan, ObjectFollowsThePointer)
{
    const PanCase& c = GetParam();
    viewReshape(c.width, c.height);
    drag(SHIFT, 10, 10, 47, 23);
    drag(CTRL, 10, 10, 10, 40);
    const int centreX = c.width / 2;
    const int centreY = c.height / 2;

    press(ALT, GLUT_LEFT_BUTTON, GLUT_DOWN, centreX, centreY);
    viewMotionCallback(centreX + 20, centreY - 35);
    viewMotionCallback(centreX + 53, centreY + 17);

    const std::array<double, 2> origin = originOnScreen(viewState(), c.width, c.height);
    EXPECT_NEAR(origin[0], centreX + 53, 1e-3);
    EXPECT_NEAR(origin[1], centreY + 17, 1e-3);
}

// Names each case in test listings and in CTest's test names.
void PrintTo(const PanCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Windows, ViewPan, ::testing::ValuesIn(PAN_CASES));

class ViewPanSnapshot : public ViewMouseFixture {};

TEST_F(ViewPanSnapshot, PanFactorScalesTheDistance)
{
    viewSetPanFactor(2.0F);
    drag(ALT, 150, 150, 180, 165);
    expectView({0, 0, 0, 60 * PIXEL, -30 * PIXEL, 1});
}

// A view given the right part of a wider window pans at that part's scale:
// the point grabbed stays under the pointer, counted from the part's corner.
TEST_F(ViewPanSnapshot, APlacedViewPansAtItsPartsScale)
{
    viewPlace(120, 0, 300, 300);
    std::array<GLint, 4> viewport = {};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport[0], 120);
    EXPECT_EQ(viewport[2], 300);
    press(ALT, GLUT_LEFT_BUTTON, GLUT_DOWN, 120 + 150, 150);
    viewMotionCallback(120 + 150 + 53, 150 + 17);
    const std::array<double, 2> origin = originOnScreen(viewState(), 300, 300);
    EXPECT_NEAR(origin[0], 150 + 53, 1e-3);
    EXPECT_NEAR(origin[1], 150 + 17, 1e-3);
}

// A reshape during a drag does not reach the pan until the next button event.
TEST_F(ViewPanSnapshot, UsesTheWindowAndProjectionOfTheButtonEvent)
{
    press(ALT, GLUT_LEFT_BUTTON, GLUT_DOWN, 150, 150);
    viewReshape(600, 600);
    viewMotionCallback(180, 150);
    expectView({0, 0, 0, 30 * PIXEL, 0, 1});

    press(ALT, GLUT_LEFT_BUTTON, GLUT_DOWN, 180, 150);
    viewMotionCallback(210, 150);
    expectView({0, 0, 0, 30 * PIXEL + 30 * PIXEL / 2, 0, 1});
}

class ViewButtonBookkeeping : public ViewMouseFixture {};

TEST_F(ViewButtonBookkeeping, ReleaseWithoutModifiersLeavesTheDragOn)
{
    press(SHIFT, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    viewMotionCallback(110, 100);
    setModifiers(0);
    EXPECT_EQ(viewMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 120, 100), 0);
    EXPECT_EQ(viewState().buttonDown, 1);
    EXPECT_EQ(viewState().mode, VIEW_MODE_NONE);

    EXPECT_EQ(viewMouseMotion(140, 130), 1);
    expectView({0, 10, 0, 0, 0, 1});
    EXPECT_EQ(viewState().lastX, 110);
    EXPECT_EQ(viewState().lastY, 100);
}

// After a release without modifiers, a plain press stores mode 0 but keeps
// the stale drag: motion reports 1 and moves nothing until a key with
// modifiers sets a mode, which then applies from the earlier drag's position.
TEST_F(ViewButtonBookkeeping, PlainPressAfterStaleReleaseResumesFromTheEarlierDrag)
{
    press(SHIFT, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    viewMotionCallback(110, 105);
    press(0, GLUT_LEFT_BUTTON, GLUT_UP, 110, 105);

    EXPECT_EQ(viewMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 200, 200), 0);
    EXPECT_EQ(viewState().mode, VIEW_MODE_NONE);
    EXPECT_EQ(viewState().buttonDown, 1);
    EXPECT_EQ(viewState().lastX, 110);
    EXPECT_EQ(viewState().lastY, 105);
    const int before = redisplayRequests();
    viewMotionCallback(210, 210);
    EXPECT_EQ(redisplayRequests(), before + 1);
    expectView({5, 10, 0, 0, 0, 1});

    setModifiers(SHIFT);
    EXPECT_EQ(viewSpecialKey(GLUT_KEY_SHIFT_L, 210, 210), 0);
    EXPECT_EQ(viewMouseMotion(220, 215), 1);
    expectView({5 + (215 - 105), 10 + (220 - 110), 0, 0, 0, 1});
}

TEST_F(ViewButtonBookkeeping, MiddlePressIgnoresTheRestOfTheDragUntilTheNextLeftEvent)
{
    press(SHIFT, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    viewMotionCallback(110, 100);

    EXPECT_EQ(viewMouseButton(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 110, 100), 0);
    EXPECT_EQ(viewState().lastButton, GLUT_MIDDLE_BUTTON);
    EXPECT_EQ(viewMouseMotion(130, 100), 0);
    EXPECT_EQ(viewMouseButton(GLUT_MIDDLE_BUTTON, GLUT_UP, 130, 100), 0);
    EXPECT_EQ(viewMouseMotion(150, 100), 0);
    expectView({0, 10, 0, 0, 0, 1});
    EXPECT_EQ(viewState().buttonDown, 1);

    EXPECT_EQ(viewMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 150, 100), 1);
    EXPECT_EQ(viewMouseMotion(155, 100), 1);
    expectView({0, 15, 0, 0, 0, 1});
}

struct SnapshotCase {
    const char* name;
    int modifiers;
    int button;
    int state;
    int result;
};

constexpr std::array<SnapshotCase, 6> SNAPSHOT_CASES = {{
    {"LeftWithShift", SHIFT, GLUT_LEFT_BUTTON, GLUT_DOWN, 1},
    {"LeftReleaseWithAlt", ALT, GLUT_LEFT_BUTTON, GLUT_UP, 1},
    {"LeftWithoutModifiers", 0, GLUT_LEFT_BUTTON, GLUT_DOWN, 0},
    {"MiddlePress", SHIFT, GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0},
    {"MiddleRelease", 0, GLUT_MIDDLE_BUTTON, GLUT_UP, 0},
    {"RightPress", CTRL, GLUT_RIGHT_BUTTON, GLUT_DOWN, 0},
}};

class ViewButtonSnapshot : public ViewMouseFixture,
                           public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(ViewButtonSnapshot, EveryButtonEventSnapshotsProjectionAndWidth)
{
    const SnapshotCase& c = GetParam();
    viewReshape(600, 300);
    std::array<float, 16> projection{};
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());

    setModifiers(c.modifiers);
    EXPECT_EQ(viewMouseButton(c.button, c.state, 10, 20), c.result);
    EXPECT_EQ(viewState().viewportWidth, 600);
    EXPECT_EQ(viewState().projection, projection);
    EXPECT_FLOAT_EQ(viewState().projection[0], 2.0F / 28.0F);
    EXPECT_EQ(viewState().lastButton, c.button);
}

// Names each case in test listings and in CTest's test names.
void PrintTo(const SnapshotCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Buttons, ViewButtonSnapshot, ::testing::ValuesIn(SNAPSHOT_CASES));

// Long zoom drags saturate instead of reaching 0 or infinity, and zooming
// back from the bound brings a usable scale back.
class ViewZoomBounds : public ViewMouseFixture {};

// Pixels of zoom that change the scale by a factor of about 10^4.
constexpr int PIXELS_FOR_TEN_THOUSAND = 2325;

TEST_F(ViewZoomBounds, LongDragDownStopsAtTheUpperBound)
{
    press(CTRL, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 0);
    for (int step = 1; step <= 100; ++step) {
        viewMouseMotion(100, step * 500);
        ASSERT_LE(viewState().scale, 1e4F) << "after " << step * 500 << " pixels";
    }
    EXPECT_EQ(viewState().scale, 1e4F);

    viewMouseMotion(100, 50000 - 5);
    EXPECT_EQ(viewState().scale, 1e4F / 1.02F);
    viewMouseMotion(100, 50000 - 5 - PIXELS_FOR_TEN_THOUSAND);
    EXPECT_NEAR(viewState().scale, 1.0, 0.1);
}

TEST_F(ViewZoomBounds, LongDragUpStopsAtTheLowerBound)
{
    press(CTRL, GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 50000);
    for (int step = 1; step <= 100; ++step) {
        viewMouseMotion(100, 50000 - step * 500);
        ASSERT_GE(viewState().scale, 1e-4F) << "after " << step * 500 << " pixels";
    }
    EXPECT_EQ(viewState().scale, 1e-4F);

    viewMouseMotion(100, 5);
    EXPECT_EQ(viewState().scale, 1e-4F * 1.02F);
    viewMouseMotion(100, 5 + PIXELS_FOR_TEN_THOUSAND);
    EXPECT_NEAR(viewState().scale, 1.0, 0.1);
}

// One motion whose power overflows double stays within the bounds too.
TEST_F(ViewZoomBounds, HugeSingleMotionsStayFinite)
{
    press(CTRL, GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    viewMouseMotion(0, 1000000000);
    EXPECT_EQ(viewState().scale, 1e4F);
    viewMouseMotion(0, -1000000000);
    EXPECT_EQ(viewState().scale, 1e-4F);
    viewMouseMotion(0, -1000000000 + PIXELS_FOR_TEN_THOUSAND);
    EXPECT_NEAR(viewState().scale, 1.0, 0.1);
}

}  // namespace
