// What the scene keys do to the picture: control points where the net
// projects, a wire frame that lets the background through, and coarser
// meshes whose outline follows the coarser grid.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "scene/vase_scene.h"
#include "scene_outline.h"
#include "testkit/offscreen.h"
#include "view/view_control.h"
#include "view/view_state.h"
#include "view_fixture.h"

namespace {

using scene_outline::FRAME_SIZE;
using scene_outline::Outline;
using scene_outline::Vec3;

using offscreen::WHITE;

class ScenePictures : public view_test::ViewFixture {
protected:
    // The program started with the uniform orange texture.
    void start()
    {
        const std::vector<std::uint8_t> texture = offscreen::uniformTextureFile(offscreen::ORANGE);
        VaseFixture::start(&texture);
    }

    // Presses a key through the program's keyboard callback.
    void press(unsigned char key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            sceneKeyboard(key);
        }
    }

    // One frame drawn by the display callback, read back.
    RgbImage draw()
    {
        display();
        return offscreen::readFrame();
    }
};

// Every control point of the frame in window pixels: the 40 points of the
// net in each of the four quarter turns.
std::vector<Vec3> controlPointsInWindow()
{
    std::vector<Vec3> points;
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (const scene_outline::ProfileRow& row : scene_outline::PROFILE) {
            const double r = row.radius;
            const double a = r * scene_outline::HANDLE;
            const std::array<Vec3, 4> net = {Vec3{r, row.height, 0}, Vec3{r, row.height, a},
                                             Vec3{a, row.height, r}, Vec3{0, row.height, r}};
            std::ranges::transform(net, std::back_inserter(points), [quarter](const Vec3& point) {
                return scene_outline::toWindow(scene_outline::turnY(point, 90.0 * quarter));
            });
        }
    }
    return points;
}

// Pixels inside the outline by `margin`, and how many of them show the
// clear grey.
struct InsideCount {
    int inside = 0;
    int background = 0;
};

// Counts them in a frame.
InsideCount countInside(const RgbImage& frame, const Outline& outline, int margin)
{
    InsideCount count;
    for (int row = 0; row < FRAME_SIZE; ++row) {
        for (int column = 0; column < FRAME_SIZE; ++column) {
            if (scene_outline::insideBy(outline, column, row, margin)) {
                ++count.inside;
                count.background +=
                    scene_outline::isBackground(offscreen::pixelAt(frame, column, row)) ? 1 : 0;
            }
        }
    }
    return count;
}

// Points of size 5 cover the 5 x 5 pixels around their projection; the 3 x 3
// core is probed. Only points that nothing can hide are probed: those in
// front of every surface point (no surface point has z beyond the largest
// radius of the mesh rows) and those clear of the outline.
TEST_F(ScenePictures, ControlPointsSitWhereTheNetProjects)
{
    start();
    press('p');
    const RgbImage frame = draw();
    const Outline outline = scene_outline::meshOutline(20, 20);
    double largestRadius = 0.0;
    for (int k = 0; k <= 20; ++k) {
        largestRadius = std::max(largestRadius, scene_outline::profileRadius(k / 20.0));
    }
    const auto clearOfOutline = [&](int column, int row) {
        for (int r = row - 4; r <= row + 4; ++r) {
            if (r >= 0 && r < FRAME_SIZE && outline[r].covered && column + 4 >= outline[r].first &&
                column - 4 <= outline[r].last) {
                return false;
            }
        }
        return true;
    };
    std::vector<std::pair<int, int>> probed;
    for (const Vec3& point : controlPointsInWindow()) {
        const int column = scene_outline::frameColumn(point);
        const int row = scene_outline::frameRow(point);
        if (point.z < largestRadius + 0.1 && !clearOfOutline(column, row)) {
            continue;
        }
        if (std::ranges::find(probed, std::pair{column, row}) != probed.end()) {
            continue;
        }
        probed.emplace_back(column, row);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                EXPECT_TRUE(offscreen::pixelNear(frame, column + dx, row + dy, WHITE, 2,
                                                 "pictures_control_points"));
            }
        }
    }
    // Rows 1 and 2 in front and beside the belly, rows 7 and 8 beside the neck.
    EXPECT_GE(probed.size(), 12U);
    // The row 3 points on the axis, (0, -2, 2) and (0, -2, -2), lie behind
    // the front of the body, which is 2.6 from the axis there.
    const Vec3 hidden = scene_outline::toWindow({0.0, -2.0, 2.0});
    const offscreen::Rgb behind = offscreen::pixelAt(frame, scene_outline::frameColumn(hidden),
                                                     scene_outline::frameRow(hidden));
    EXPECT_FALSE(offscreen::near(behind, WHITE, 60))
        << "a point behind the surface shows: " << offscreen::describe(behind) << "; frame in "
        << offscreen::saveFailure(frame, "pictures_control_points");
}

// Turning the points on and off around each quarter leaves the surface lit
// and textured: away from the points the frame is the one drawn without them.
TEST_F(ScenePictures, SurfaceKeepsItsLookUnderTheControlPoints)
{
    start();
    const RgbImage plain = draw();
    press('p');
    const RgbImage withPoints = draw();
    std::vector<bool> nearPoint(static_cast<std::size_t>(FRAME_SIZE) * FRAME_SIZE, false);
    for (const Vec3& point : controlPointsInWindow()) {
        const int column = scene_outline::frameColumn(point);
        const int row = scene_outline::frameRow(point);
        for (int y = std::max(0, row - 4); y <= std::min(FRAME_SIZE - 1, row + 4); ++y) {
            for (int x = std::max(0, column - 4); x <= std::min(FRAME_SIZE - 1, column + 4); ++x) {
                nearPoint[static_cast<std::size_t>(y) * FRAME_SIZE + x] = true;
            }
        }
    }
    int compared = 0;
    for (int y = 0; y < FRAME_SIZE; ++y) {
        for (int x = 0; x < FRAME_SIZE; ++x) {
            if (nearPoint[static_cast<std::size_t>(y) * FRAME_SIZE + x]) {
                continue;
            }
            ++compared;
            const offscreen::Rgb want = offscreen::pixelAt(plain, x, y);
            if (!offscreen::near(offscreen::pixelAt(withPoints, x, y), want, 1)) {
                offscreen::saveFailure(plain, "pictures_points_surface_plain");
                ASSERT_TRUE(
                    offscreen::pixelNear(withPoints, x, y, want, 1, "pictures_points_surface"));
            }
        }
    }
    EXPECT_GT(compared, 80000);
    // And a body pixel is the lit orange, neither white nor unlit.
    const offscreen::Rgb body = offscreen::pixelAt(withPoints, 150, 200);
    EXPECT_TRUE(body.r > 150 && body.g > 60 && body.b == 0) << offscreen::describe(body);
}

// Filled, nothing inside the outline is grey; as a wire frame, the grey
// shows between the lines, and the lines are there.
TEST_F(ScenePictures, WireFrameLetsTheBackgroundThrough)
{
    start();
    const Outline outline = scene_outline::meshOutline(20, 20);
    const RgbImage filled = draw();
    const InsideCount solid = countInside(filled, outline, 2);
    EXPECT_EQ(solid.background, 0) << offscreen::saveFailure(filled, "pictures_filled");
    press('a');
    const RgbImage wire = draw();
    const InsideCount open = countInside(wire, outline, 2);
    EXPECT_GT(open.background, open.inside / 4)
        << open.background << " grey of " << open.inside << " inside; frame in "
        << offscreen::saveFailure(wire, "pictures_wireframe");
    EXPECT_LT(open.background, open.inside * 9 / 10)
        << "hardly any lines; frame in " << offscreen::saveFailure(wire, "pictures_wireframe");
}

// The wire frame follows uSteps at the next frame: one more step changes it,
// and three steps around leave far more of the background open.
TEST_F(ScenePictures, WireFrameFollowsTheStepsAround)
{
    start();
    press('a');
    const Outline outline = scene_outline::meshOutline(20, 20);
    const RgbImage twenty = draw();
    press('q');
    const RgbImage twentyOne = draw();
    EXPECT_NE(twenty.rgb, twentyOne.rgb) << "q left the wire frame as it was";
    press('Q', 18);
    ASSERT_EQ(sceneState().uSteps, 3);
    const RgbImage three = draw();
    const InsideCount dense = countInside(twenty, outline, 2);
    const InsideCount coarse = countInside(three, outline, 2);
    EXPECT_GT(coarse.background, dense.background + dense.inside / 10)
        << "grey inside: " << dense.background << " at 20 steps, " << coarse.background
        << " at 3; frames in " << offscreen::saveFailure(twenty, "pictures_wire_20") << " and "
        << offscreen::saveFailure(three, "pictures_wire_3");
}

// S down to 3 steps along the profile: the side outline becomes the three
// straight segments of the coarse grid, far from the smooth 20-step one.
TEST_F(ScenePictures, ThreeStepsAlongTheProfileMakeThePolygonalOutline)
{
    start();
    press('S', 20);
    ASSERT_EQ(sceneState().vSteps, 3);
    const RgbImage frame = draw();
    const Outline drawn = scene_outline::frameOutline(frame);
    const std::vector<std::string> coarse =
        scene_outline::outlineDifferences(scene_outline::meshOutline(20, 3), drawn, 2);
    EXPECT_TRUE(coarse.empty()) << scene_outline::describeDifferences(coarse)
                                << offscreen::saveFailure(frame, "pictures_profile_3");
    const std::vector<std::string> smooth =
        scene_outline::outlineDifferences(scene_outline::meshOutline(20, 20), drawn, 4);
    EXPECT_GT(smooth.size(), 50U) << "the outline hardly changed; frame in "
                                  << offscreen::saveFailure(frame, "pictures_profile_3");
}

// Q down to 3 steps around each quarter. Seen from the side the widest point
// of every row lies on a quarter's edge, a grid point at any step count, so
// the side outline stays; seen from above, zoomed in twice, the round rim of
// the belly becomes the 12-sided polygon of the coarse grid.
TEST_F(ScenePictures, ThreeStepsAroundMakeThePolygonalRim)
{
    start();
    press('Q', 20);
    ASSERT_EQ(sceneState().uSteps, 3);
    const RgbImage side = draw();
    const std::vector<std::string> sideDifferences = scene_outline::outlineDifferences(
        scene_outline::meshOutline(20, 20), scene_outline::frameOutline(side), 2);
    EXPECT_TRUE(sideDifferences.empty()) << scene_outline::describeDifferences(sideDifferences)
                                         << offscreen::saveFailure(side, "pictures_around_side");

    press('x', 45);
    setModifiers(GLUT_ACTIVE_CTRL);
    viewMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 150, 0);
    viewMouseMotion(150, 175);
    setModifiers(0);
    const scene_outline::View above = {viewState().keyRotX, viewState().scale};
    ASSERT_EQ(above.keyRotX, 90.0);
    ASSERT_NEAR(above.scale, 2.0, 0.01);
    const RgbImage top = draw();
    const Outline drawn = scene_outline::frameOutline(top);
    const std::vector<std::string> coarse =
        scene_outline::outlineDifferences(scene_outline::meshOutline(3, 20, above), drawn, 2);
    EXPECT_TRUE(coarse.empty()) << scene_outline::describeDifferences(coarse)
                                << offscreen::saveFailure(top, "pictures_around_top");
    const std::vector<std::string> smooth =
        scene_outline::outlineDifferences(scene_outline::meshOutline(20, 20, above), drawn, 2);
    EXPECT_GT(smooth.size(), 20U) << "the rim stayed round; frame in "
                                  << offscreen::saveFailure(top, "pictures_around_top");
}

}  // namespace
