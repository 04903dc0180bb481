// Letter, arrow, page and scene keys, checked on the picture.
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "testkit/vase_bezier.h"
#include "vase_session.h"

namespace {

// Where a world point seen from the front lands in the 300 x 300 window.
std::array<int, 2> pixelOf(double x, double y)
{
    constexpr double PIXELS_PER_UNIT = 300.0 / 14.0;
    return {static_cast<int>(std::floor((x + 7.0) * PIXELS_PER_UNIT)),
            static_cast<int>(std::floor((7.0 - y) * PIXELS_PER_UNIT))};
}

// Background-coloured pixels in a square, i.e. where the surface lets the
// background through.
int backgroundPixels(const RgbImage& image, int left, int top, int size, Rgb background)
{
    int count = 0;
    for (int y = top; y < top + size; ++y) {
        for (int x = left; x < left + size; ++x) {
            count += isDrawn(image, x, y, background) ? 0 : 1;
        }
    }
    return count;
}

// The width of the widest row of the drawing.
int widestRow(const RgbImage& image, Rgb background)
{
    int widest = 0;
    for (int y = 0; y < image.height; ++y) {
        int count = 0;
        for (int x = 0; x < image.width; ++x) {
            count += isDrawn(image, x, y, background) ? 1 : 0;
        }
        widest = std::max(widest, count);
    }
    return widest;
}

// How far a quarter's arc of radius 1, drawn with `steps` straight pieces,
// reaches towards 45 degrees: the vase's half-width, turned by 45 degrees,
// as a share of its radius. The arc is the cubic from (1, 0) to (0, 1) with
// handles 0.55 long.
double arcExtentAt45(int steps)
{
    double extent = 0.0;
    for (int k = 0; k <= steps; ++k) {
        const double u = static_cast<double>(k) / steps;
        const double reach = vase_bezier::arcX(u) + vase_bezier::arcZ(u);
        extent = std::max(extent, reach / std::numbers::sqrt2);
    }
    return extent;
}

}  // namespace

using KeyTest = DefaultVase;

// An arrow or page key turns by 1 degree and by 10 with Alt, the same as five
// presses of the letter for that axis and direction (2 degrees each); with
// Shift it turns nothing. Ctrl+Left brings back the start between cases.
TEST_F(KeyTest, ArrowAndPageKeysTurnLikeLetters)
{
    struct Case {
        KeySym key;
        const char* name;
        const char* letters;
    };
    const std::array<Case, 6> cases = {{
        {XK_Left, "Left", "YYYYY"},
        {XK_Right, "Right", "yyyyy"},
        {XK_Up, "Up", "XXXXX"},
        {XK_Down, "Down", "xxxxx"},
        {XK_Prior, "Page Up", "ZZZZZ"},
        {XK_Next, "Page Down", "zzzzz"},
    }};
    for (const Case& c : cases) {
        const std::string name = c.name;
        key(c.key, ALT);
        const RgbImage turned = settledChange(start_, "Alt+" + name);
        key(XK_Left, CTRL);
        expectPicture(start_, "Alt+" + name + ", Ctrl+Left");
        key(c.key, NO_MODIFIERS, 10);
        expectPicture(turned, name + " ten times");
        key(XK_Left, CTRL);
        key(c.key, SHIFT, 3);
        type(c.letters);
        expectPicture(turned, "Ctrl+Left, Shift+" + name + " three times, then " + c.letters);
        key(XK_Left, CTRL);
        expectPicture(start_, "Ctrl+Left");
        if (HasFailure()) {
            return;  // each wait that fails takes the full timeout
        }
    }
}

// Ctrl+Down shows the vase upside down, the same picture as 90 presses of x,
// and clears the mouse's turns; Ctrl+Left brings back the start.
TEST_F(KeyTest, CtrlDownShowsUpsideDownAndCtrlLeftRestores)
{
    key(XK_Down, CTRL);
    const RgbImage upsideDown = settledChange(start_, "Ctrl+Down");
    const int outlineOff = countOutlineDifferences(upsideDown, flipVertically(start_), background_);
    EXPECT_LE(outlineOff, FLIPPED_OUTLINE_PIXELS)
        << "after Ctrl+Down: expected the start outline upside down; " << outlineOff
        << " pixels differ; screenshot " << saveTestPicture(upsideDown, "ctrl-down");

    key(XK_Left, CTRL);
    expectPicture(start_, "Ctrl+Down, Ctrl+Left");
    type(std::string(90, 'x'));
    expectPicture(upsideDown, "x pressed 90 times");

    drag(SHIFT, 150, 150, 30, 20, 5);
    settledChange(upsideDown, "a Shift drag");
    key(XK_Down, CTRL);
    expectPicture(upsideDown, "a Shift drag, then Ctrl+Down");
    key(XK_Left, CTRL);
    expectPicture(start_, "Ctrl+Left");
}

// a shows the wire frame, through which the background shows; a again
// brings back the filled vase.
TEST_F(KeyTest, AShowsWireFrame)
{
    constexpr int LEFT = 140;
    constexpr int TOP = 200;
    constexpr int SIZE = 20;
    ASSERT_EQ(backgroundPixels(start_, LEFT, TOP, SIZE, background_), 0)
        << "the filled vase covers its body; screenshot " << saveTestPicture(start_, "filled");
    type("a");
    expectUntil(
        [&](const RgbImage& shot) {
            return backgroundPixels(shot, LEFT, TOP, SIZE, background_) > SIZE * SIZE / 3;
        },
        "the background through a third of the body's pixels", "a");
    type("a");
    expectPicture(start_, "a twice");
}

// p shows the control points as white squares where the net projects; p
// again hides them.
TEST_F(KeyTest, PShowsControlPoints)
{
    // Control points outside the surface, seen from the front: rows 1 and 2
    // of the profile at x = +-r and, for the quarters facing the viewer, at
    // x = +-0.55 r.
    const std::array<std::array<double, 2>, 6> points = {{
        {5.0, -5.0},
        {-5.0, -5.0},
        {4.5, -4.0},
        {-4.5, -4.0},
        {4.5 * 0.55, -4.0},
        {-4.5 * 0.55, -4.0},
    }};
    const Rgb white{255, 255, 255};
    for (const auto& point : points) {
        const auto [x, y] = pixelOf(point[0], point[1]);
        EXPECT_FALSE(nearColour(pixelAt(start_, x, y), white, 0))
            << "white at (" << x << ", " << y << ") before p";
    }
    type("p");
    RgbImage seen;
    const bool shown = expectUntil(
        [&](const RgbImage& shot) {
            // The middle and two corners of each 5-pixel square.
            constexpr std::array<int, 3> OFFSETS = {-1, 0, 1};
            return std::ranges::all_of(points, [&](const std::array<double, 2>& point) {
                const std::array<int, 2> pixel = pixelOf(point[0], point[1]);
                return std::ranges::all_of(OFFSETS, [&](int d) {
                    return nearColour(pixelAt(shot, pixel[0] + d, pixel[1] + d), white, 0);
                });
            });
        },
        "white control points at the net's projected positions", "p", &seen);
    if (!shown) {
        for (const auto& point : points) {
            const auto [x, y] = pixelOf(point[0], point[1]);
            ADD_FAILURE() << "point (" << point[0] << ", " << point[1] << ") at pixel (" << x
                          << ", " << y << "): expected " << describeColour(white) << ", saw "
                          << describeColour(pixelAt(seen, x, y));
        }
    }
    type("p");
    expectPicture(start_, "p twice");
}

// Q lowers the mesh density around the vase, never below 3; q raises it
// again. Turned by 45 degrees, the vase shows its widest part between two
// mesh columns once there are only 3 per quarter, so its outline narrows as
// the polygon's does. S lowers the density along the profile, which makes
// the outline coarse; s refines it back.
TEST_F(KeyTest, DensityKeysCoarsenAndRefine)
{
    drag(SHIFT, 150, 150, 45, 0, 1);
    const RgbImage smooth = settledChange(start_, "Shift drag 45 right");
    const int smoothWidth = widestRow(smooth, background_);

    type(std::string(16, 'Q'));
    const RgbImage four = settledChange(smooth, "Q pressed 16 times");
    EXPECT_NEAR(widestRow(four, background_), smoothWidth, 1)
        << "4 columns per quarter still have one at 45 degrees";
    type("Q");
    const double narrowed = smoothWidth * arcExtentAt45(3) / arcExtentAt45(20);
    expectUntil(
        [&](const RgbImage& shot) {
            return std::abs(widestRow(shot, background_) - narrowed) <= 1.5;
        },
        "the widest row " + std::to_string(narrowed) + " pixels wide instead of " +
            std::to_string(smoothWidth),
        "Q pressed 17 times");
    type("QQQQQq");
    expectPicture(four, "Q pressed 22 times, then q");
    type(std::string(16, 'q'));
    expectPicture(smooth, "q pressed back to the start density");

    type(std::string(17, 'S'));
    expectUntil(
        [&](const RgbImage& shot) {
            return countOutlineDifferences(shot, smooth, background_) > 500;
        },
        "an outline of three straight pieces, over 500 pixels off the smooth one",
        "S pressed 17 times");
    type(std::string(17, 's'));
    expectPicture(smooth, "s pressed back to the start density");
}
