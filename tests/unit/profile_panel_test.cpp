// The profile panel, read from the frames it draws: the points where one
// scale of the plane puts them, their numbers, the vase beside it in a view
// of its own, a drag that moves a point with the pointer and is undone in
// one step, the mark of the point under the pointer, and pans that still
// follow the pointer over the vase.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "profile/profile.h"
#include "scene/vase_scene.h"
#include "testkit/allocation_count.h"
#include "testkit/colour_spots.h"
#include "testkit/offscreen.h"
#include "testkit/png_file.h"
#include "testkit/temp_folder.h"
#include "vase_fixture.h"
#include "view/view_state.h"

namespace profile_panel_test {
namespace {

using offscreen::ORANGE;
constexpr offscreen::Rgb GREY = {128, 128, 128};
// The mark of the point under the pointer is the panel's only cyan.
constexpr offscreen::Rgb HOVER_CYAN = {51, 242, 255};
constexpr offscreen::Rgb NUMBER_GREY = {219, 227, 237};

class PanelFixture : public VaseFixture {
protected:
    void start(int width = 300, int height = 300)
    {
        const std::vector<std::uint8_t> texture = offscreen::uniformTextureFile(ORANGE);
        VaseFixture::start(&texture, width, height);
    }

    void press(const char* keys) { type(keys); }

    RgbImage draw()
    {
        display();
        return offscreen::readFrame();
    }
};

bool is(const RgbImage& frame, int x, int y, const offscreen::Rgb& colour, int tolerance = 1)
{
    return x >= 0 && y >= 0 && x < frame.width && y < frame.height &&
           offscreen::near(offscreen::pixelAt(frame, x, y), colour, tolerance);
}

using colour_spots::Spot;

// The panel's points: its only pure white, in its columns.
std::vector<Spot> whiteSquares(const RgbImage& frame, int width)
{
    return colour_spots::findSpots(frame, width, {255, 255, 255});
}

// Where the plane is in the frame: the base's centre (point 0, radius 0 and
// height -5) and the pixels a unit spans, found from the base's two points.
struct Plane {
    double baseX;
    double baseY;
    double unit;
};

// The spot nearest to a frame position.
const Spot& nearest(const std::vector<Spot>& spots, double x, double y)
{
    return *std::ranges::min_element(spots, [x, y](const Spot& a, const Spot& b) {
        return std::hypot(a.x - x, a.y - y) < std::hypot(b.x - x, b.y - y);
    });
}

// The frame pixel of a plane point.
std::array<double, 2> pixelOf(const Plane& plane, const ProfilePoint& point)
{
    return {plane.baseX + point.radius * plane.unit,
            plane.baseY - (point.height - vaseProfile[0].height) * plane.unit};
}

// Finds the plane from the lowest two points, the base's centre (the left
// one) and its edge five units to the right.
Plane planeOf(const std::vector<Spot>& spots)
{
    std::vector<Spot> lowest = spots;
    std::ranges::sort(lowest, [](const Spot& a, const Spot& b) { return a.y > b.y; });
    const Spot& left = lowest[0].x < lowest[1].x ? lowest[0] : lowest[1];
    const Spot& right = lowest[0].x < lowest[1].x ? lowest[1] : lowest[0];
    return {left.x, left.y, (right.x - left.x) / (vaseProfile[1].radius - vaseProfile[0].radius)};
}

// The one scale and origin that put every point nearest to its spot, by
// least squares, starting from the spots nearest where `rough` puts them:
// the base's two points alone give the scale only to a fifth of a pixel a
// unit, too coarse for the heights ten units above them.
Plane fittedPlane(const std::vector<Spot>& spots, const Plane& rough)
{
    const auto count = static_cast<double>(vaseProfile.size());
    std::vector<std::array<double, 4>> pairs;  // radius, rise, x, y
    std::array<double, 4> mean = {};
    for (const ProfilePoint& point : vaseProfile) {
        const std::array<double, 2> at = pixelOf(rough, point);
        const Spot& spot = nearest(spots, at[0], at[1]);
        pairs.push_back({point.radius, point.height - vaseProfile[0].height, spot.x, spot.y});
        for (std::size_t k = 0; k < mean.size(); ++k) {
            mean.at(k) += pairs.back().at(k) / count;
        }
    }
    double along = 0.0;
    double square = 0.0;
    for (const auto& [radius, rise, x, y] : pairs) {
        along += (x - mean[2]) * (radius - mean[0]) - (y - mean[3]) * (rise - mean[1]);
        square += (radius - mean[0]) * (radius - mean[0]) + (rise - mean[1]) * (rise - mean[1]);
    }
    const double unit = along / square;
    return {mean[2] - unit * mean[0], mean[3] + unit * mean[1], unit};
}

struct Window {
    int width;
    int height;
};

void PrintTo(const Window& window, std::ostream* out)
{
    *out << window.width << "x" << window.height;
}

class PanelPoints : public PanelFixture, public ::testing::WithParamInterface<Window> {};

// Ten squares of one size, each where a single scale of the plane puts its
// point (within the pixel each is rounded to, and the fit's share of the
// others' rounding), each with its number
// drawn to its upper right; the vase is drawn beside the panel, not under it.
TEST_P(PanelPoints, SitWhereOneScalePutsThemWithTheirNumbers)
{
    const Window window = GetParam();
    start(window.width, window.height);
    press("e");
    const RgbImage frame = draw();
    const int panel = std::min(window.width * 2 / 5, window.height / 2);
    const std::vector<Spot> spots = whiteSquares(frame, panel);
    ASSERT_EQ(spots.size(), vaseProfile.size())
        << "frame in " << offscreen::saveFailure(frame, "panel_points");
    const Plane plane = fittedPlane(spots, planeOf(spots));
    EXPECT_TRUE(plane.unit * 10.0 > window.height * 0.45 || plane.unit * 5.0 > panel * 0.55)
        << "the profile fills the panel's height or width";
    for (std::size_t i = 0; i < vaseProfile.size(); ++i) {
        const std::array<double, 2> want = pixelOf(plane, vaseProfile[i]);
        const Spot& spot = nearest(spots, want[0], want[1]);
        EXPECT_NEAR(spot.x, want[0], 1.5) << "point " << i;
        EXPECT_NEAR(spot.y, want[1], 1.5) << "point " << i;
        EXPECT_EQ(spot.pixels, spots[0].pixels) << "point " << i;
        int numberPixels = 0;
        const int reach = static_cast<int>(plane.unit);
        for (int dy = -reach; dy <= 0; ++dy) {
            for (int dx = 0; dx <= reach; ++dx) {
                numberPixels += is(frame, static_cast<int>(spot.x) + dx,
                                   static_cast<int>(spot.y) + dy, NUMBER_GREY)
                                    ? 1
                                    : 0;
            }
        }
        EXPECT_GT(numberPixels, 3) << "no number beside point " << i << "; frame in "
                                   << offscreen::saveFailure(frame, "panel_numbers");
    }
    for (int y = 0; y < frame.height; ++y) {
        ASSERT_FALSE(is(frame, panel + 1, y, ORANGE, 60)) << "the vase reaches under the panel";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PanelPoints,
                         ::testing::Values(Window{300, 300}, Window{640, 480}, Window{1200, 900},
                                           Window{900, 1200}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// The vase beside the panel is the very frame a window of the vase's part
// alone shows: its own view, its proportions kept.
class PanelBeside : public PanelFixture {};

TEST_F(PanelBeside, TheVaseKeepsItsOwnView)
{
    start(300, 300);
    press("e");
    const RgbImage withPanel = draw();
    const int panel = 120;
    start(300 - panel, 300);
    const RgbImage alone = draw();
    int differing = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < alone.width; ++x) {
            differing += offscreen::near(offscreen::pixelAt(withPanel, panel + x, y),
                                         offscreen::pixelAt(alone, x, y), 0)
                             ? 0
                             : 1;
        }
    }
    EXPECT_EQ(differing, 0) << "with the panel in " << offscreen::saveFailure(withPanel, "beside")
                            << ", alone in " << offscreen::saveFailure(alone, "alone");
}

// F12 with the panel shown saves the whole window: the panel and the vase.
TEST_F(PanelBeside, F12SavesThePanelWithTheVase)
{
    start(300, 300);
    press("e");
    const RgbImage shown = draw();
    const TempFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    testing::internal::CaptureStdout();
    sceneSpecial(GLUT_KEY_F12);
    const std::string out = testing::internal::GetCapturedStdout();
    RgbImage saved;
    const bool read = readPng("vase-001.png", saved);
    std::filesystem::current_path(previous);
    EXPECT_EQ(out, "saved vase-001.png\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(saved.width, 300);
    EXPECT_EQ(saved.rgb, shown.rgb);
}

// The left, right and bottom edges of what is not the clear grey right of the panel.
struct Box {
    int left = 1 << 20;
    int right = -1;
    int bottom = -1;
};

Box vaseBox(const RgbImage& frame, int from)
{
    Box box;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = from; x < frame.width; ++x) {
            if (!is(frame, x, y, GREY)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

// An Alt drag over the vase's part moves the vase with the pointer, pixel
// for pixel, as in a window of its own.
TEST_F(PanelBeside, APanFollowsThePointer)
{
    start(300, 300);
    press("e");
    const Box before = vaseBox(draw(), 121);
    setModifiers(GLUT_ACTIVE_ALT);
    sceneMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 200, 150);
    sceneMotion(230, 170);
    sceneMouse(GLUT_LEFT_BUTTON, GLUT_UP, 230, 170);
    setModifiers(0);
    const RgbImage frame = draw();
    const Box after = vaseBox(frame, 121);
    EXPECT_EQ(after.left, before.left + 30) << offscreen::saveFailure(frame, "panned");
    EXPECT_EQ(after.right, before.right + 30);
    EXPECT_EQ(after.bottom, before.bottom + 20);
}

class PanelDrag : public PanelFixture {
protected:
    void SetUp() override
    {
        start(300, 300);
        press("e");
        const RgbImage frame = draw();
        spots_ = whiteSquares(frame, 120);
        ASSERT_EQ(spots_.size(), vaseProfile.size()) << offscreen::saveFailure(frame, "drag_start");
        plane_ = planeOf(spots_);
    }

    // Where GLUT reports the pointer over point `index`.
    [[nodiscard]] std::array<int, 2> pointerOn(std::size_t index) const
    {
        const std::array<double, 2> at = pixelOf(plane_, vaseProfile.at(index));
        return {static_cast<int>(std::lround(at[0])), static_cast<int>(std::lround(at[1]))};
    }

    std::vector<Spot> spots_;
    Plane plane_ = {};
};

// The point follows the pointer, one frame asked for each motion event, the
// vase changes with it, and the whole drag is one undo step.
TEST_F(PanelDrag, MovesThePointWithThePointerAsOneStep)
{
    const std::array<int, 2> from = pointerOn(2);
    const ProfilePoint was = vaseProfile[2];
    sceneMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, from[0], from[1]);
    const RgbImage pressed = draw();
    int requests = redisplayRequests();
    const std::array<std::array<int, 2>, 3> moves = {{{-10, -15}, {-25, -40}, {-31, -47}}};
    RgbImage previous = pressed;
    for (const auto& move : moves) {
        sceneMotion(from[0] + move[0], from[1] + move[1]);
        EXPECT_EQ(redisplayRequests(), requests + 1) << "one frame a motion event";
        requests = redisplayRequests();
        const ProfilePoint& now = workingProfile().points[2];
        EXPECT_NEAR(now.radius, was.radius + move[0] / plane_.unit, 0.5 / plane_.unit);
        EXPECT_NEAR(now.height, was.height - move[1] / plane_.unit, 0.5 / plane_.unit);
        const RgbImage frame = draw();
        EXPECT_NE(frame.rgb, previous.rgb) << "the frame did not follow the drag";
        previous = frame;
    }
    sceneMotion(from[0] + moves[2][0], from[1] + moves[2][1]);
    EXPECT_EQ(redisplayRequests(), requests) << "no frame when nothing moved";
    sceneMouse(GLUT_LEFT_BUTTON, GLUT_UP, from[0] + moves[2][0], from[1] + moves[2][1]);
    EXPECT_EQ(selectedProfilePoint(), 2);
    const Profile dragged = workingProfile();
    press("u");
    EXPECT_TRUE(sameProfile(workingProfile(), defaultProfile())) << "one step undoes the drag";
    EXPECT_EQ(draw().rgb, pressed.rgb);
    press("U");
    EXPECT_TRUE(sameProfile(workingProfile(), dragged));
}

// Dragged past the axis, a point stops on it; dragged out of the panel, it
// stays at the panel's edge.
TEST_F(PanelDrag, NeverPastTheAxisNorOutOfThePanel)
{
    const std::array<int, 2> from = pointerOn(3);
    sceneMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, from[0], from[1]);
    sceneMotion(from[0] - 200, from[1]);
    EXPECT_EQ(workingProfile().points[3].radius, 0.0F);
    sceneMotion(280, from[1]);
    EXPECT_NEAR(workingProfile().points[3].radius, (119.5 - plane_.baseX) / plane_.unit,
                1.0 / plane_.unit);
    sceneMouse(GLUT_LEFT_BUTTON, GLUT_UP, 280, from[1]);
}

// Frames with the panel shown, a point held and dragged, the pointer over
// the points, and the chosen row on the vase allocate nothing.
TEST_F(PanelDrag, TheFramePathAllocatesNothing)
{
    press("p");
    const std::array<int, 2> from = pointerOn(5);
    sceneMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, from[0], from[1]);
    display();
    allocation_count::start();
    for (int step = 1; step <= 5; ++step) {
        sceneMotion(from[0] + step, from[1] - 2 * step);
        display();
    }
    sceneMouse(GLUT_LEFT_BUTTON, GLUT_UP, from[0] + 5, from[1] - 10);
    display();
    scenePassiveMotion(from[0], from[1]);
    display();
    EXPECT_EQ(allocation_count::stop(), 0);
}

// A plain left drag away from the points, or over the vase, moves nothing.
TEST_F(PanelDrag, ElsewhereAPlainDragDoesNothing)
{
    const ViewState view = viewState();
    for (const auto& [x, y] : {std::array{60, 20}, {200, 150}}) {
        sceneMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
        sceneMotion(x + 30, y + 40);
        sceneMouse(GLUT_LEFT_BUTTON, GLUT_UP, x + 30, y + 40);
    }
    EXPECT_TRUE(sameProfile(workingProfile(), defaultProfile()));
    EXPECT_EQ(viewState().mouseRotX, view.mouseRotX);
    EXPECT_EQ(viewState().mouseRotY, view.mouseRotY);
    EXPECT_EQ(viewState().transX, view.transX);
    EXPECT_EQ(viewState().transY, view.transY);
    EXPECT_EQ(selectedProfilePoint(), -1);
}

// A drag with a modifier held on a point is the view's: a Shift drag turns
// the vase and leaves the point where it was.
TEST_F(PanelDrag, WithAModifierTheDragIsTheViews)
{
    const std::array<int, 2> from = pointerOn(4);
    setModifiers(GLUT_ACTIVE_SHIFT);
    sceneMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, from[0], from[1]);
    sceneMotion(from[0] + 20, from[1]);
    sceneMouse(GLUT_LEFT_BUTTON, GLUT_UP, from[0] + 20, from[1]);
    setModifiers(0);
    EXPECT_TRUE(sameProfile(workingProfile(), defaultProfile()));
    EXPECT_EQ(viewState().mouseRotY, 20.0F);
}

int hoverPixels(const RgbImage& frame)
{
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < 120; ++x) {
            count += is(frame, x, y, HOVER_CYAN, 2) ? 1 : 0;
        }
    }
    return count;
}

// The point under the pointer is marked before any button goes down: one
// frame when the mark comes, none while it stays, one when it goes.
TEST_F(PanelDrag, MarksThePointUnderThePointer)
{
    EXPECT_EQ(hoverPixels(draw()), 0);
    const std::array<int, 2> on = pointerOn(6);
    const int requests = redisplayRequests();
    scenePassiveMotion(on[0], on[1]);
    EXPECT_EQ(redisplayRequests(), requests + 1);
    scenePassiveMotion(on[0] + 1, on[1] - 1);
    EXPECT_EQ(redisplayRequests(), requests + 1);
    const RgbImage marked = draw();
    EXPECT_GT(hoverPixels(marked), 8) << offscreen::saveFailure(marked, "hovered");
    scenePassiveMotion(on[0] + 40, on[1]);
    EXPECT_EQ(redisplayRequests(), requests + 2);
    EXPECT_EQ(hoverPixels(draw()), 0);
    EXPECT_TRUE(sameProfile(workingProfile(), defaultProfile()));
}

// Choosing a point shows in the panel and, with p, on the vase; otherwise
// the frame stays the first one.
class PointChoice : public PanelFixture {};

TEST_F(PointChoice, ShowsOnlyWhereThePanelOrTheControlPointsShowIt)
{
    start();
    const RgbImage first = draw();
    press("nnn");
    EXPECT_EQ(selectedProfilePoint(), 2);
    EXPECT_EQ(draw().rgb, first.rgb);
    press("p");
    const RgbImage chosen = draw();
    start();
    press("p");
    EXPECT_NE(draw().rgb, chosen.rgb) << "the chosen point is not marked on the vase";
}

}  // namespace
}  // namespace profile_panel_test
