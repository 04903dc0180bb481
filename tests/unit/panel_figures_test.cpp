// The profile panel's print side, read from the frames it draws: the
// maker's figures for the piece the command's options make, in strokes and
// worked out outside the frames, and the curve marked where the outside
// overhangs more than 45 degrees, held against the profile's derivative in
// double precision.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "profile/profile.h"
#include "testkit/allocation_count.h"
#include "testkit/colour_spots.h"
#include "testkit/offscreen.h"
#include "testkit/vase_bezier.h"
#include "vase_fixture.h"

namespace panel_figures_test {
namespace {

using colour_spots::Spot;
using vase_bezier::bernstein;

constexpr offscreen::Rgb OVERHANG_RED = {255, 51, 89};
constexpr offscreen::Rgb FIGURES_BACK = {36, 38, 43};

Profile profileOf(const std::vector<ProfilePoint>& points)
{
    Profile profile = {};
    profile.count = static_cast<int>(points.size());
    std::ranges::copy(points, profile.points.begin());
    return profile;
}

// docs/amphora.txt and tests/mesh/data/tulip.txt.
const std::vector<ProfilePoint> AMPHORA = {{0, -5},      {1.6F, -5},   {1.2F, -4.2F}, {5.2F, -2.6F},
                                           {5.6F, 1.2F}, {0.6F, 1.6F}, {0.9F, 3.8F},  {1.2F, 4.4F},
                                           {2.6F, 5.2F}, {1.9F, 5.6F}};
const std::vector<ProfilePoint> TULIP = {{0, 0},        {3, 0},    {4.2F, 0.5F}, {4.6F, 2.5F},
                                         {3.2F, 5},     {2, 6.5F}, {2.6F, 8.2F}, {4.2F, 9.6F},
                                         {4.4F, 10.2F}, {3.6F, 10}};

class PanelPrint : public VaseFixture {
protected:
    RgbImage panelFrame(int width, int height, const Profile& profile,
                        const MeshPrintOptions& print)
    {
        const std::vector<std::uint8_t> texture = offscreen::uniformTextureFile(offscreen::ORANGE);
        start(&texture, width, height, profile);
        test.vase.print = print;
        type("e");
        display();
        return offscreen::readFrame();
    }
};

// The oracle's curve: the point and how far the outside leans from
// vertical where it faces downward (the radius grows as the curve climbs),
// -1 where it does not, from the Bernstein form of the derivative.
struct CurveSample {
    double radius;
    double height;
    double lean;
};

CurveSample sampleAt(const std::vector<ProfilePoint>& points, double v)
{
    const int degree = static_cast<int>(points.size()) - 1;
    CurveSample sample = {0.0, 0.0, -1.0};
    double dr = 0.0;
    double dh = 0.0;
    for (int i = 0; i <= degree; ++i) {
        const double b = bernstein(degree, i, v);
        sample.radius += b * points[i].radius;
        sample.height += b * points[i].height;
        if (i < degree) {
            const double db = degree * bernstein(degree - 1, i, v);
            dr += db * (points[i + 1].radius - points[i].radius);
            dh += db * (points[i + 1].height - points[i].height);
        }
    }
    if (dr > 0.0) {
        sample.lean = std::asin(dr / std::hypot(dr, dh)) * 180.0 / std::numbers::pi;
    }
    return sample;
}

// Where the plane lies in the frame, from the points' white squares: the
// lowest and highest points give the scale, the one nearest the axis the
// axis.
struct Plane {
    double axisX;
    double groundY;  // the frame row of height 0
    double unit;
};

Plane planeOf(const RgbImage& frame, int panel, const std::vector<ProfilePoint>& points)
{
    const std::vector<Spot> spots = colour_spots::findSpots(frame, panel, {255, 255, 255});
    const auto [low, high] = std::ranges::minmax(points, {}, &ProfilePoint::height);
    const auto [top, bottom] = std::ranges::minmax(spots, {}, &Spot::y);
    const double unit = (bottom.y - top.y) / (high.height - low.height);
    const Spot& left = std::ranges::min(spots, {}, &Spot::x);
    const float nearest = std::ranges::min(points, {}, &ProfilePoint::radius).radius;
    return {left.x - nearest * unit, bottom.y + low.height * unit, unit};
}

bool redWithin(const RgbImage& frame, double x, double y, double reach)
{
    const int r = static_cast<int>(std::ceil(reach));
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const int px = static_cast<int>(std::floor(x)) + dx;
            const int py = static_cast<int>(std::floor(y)) + dy;
            if (std::hypot(px + 0.5 - x, py + 0.5 - y) <= reach && px >= 0 && py >= 0 &&
                px < frame.width && py < frame.height &&
                offscreen::near(offscreen::pixelAt(frame, px, py), OVERHANG_RED, 2)) {
                return true;
            }
        }
    }
    return false;
}

struct OverhangCase {
    const char* name;
    const std::vector<ProfilePoint>* points;
};

void PrintTo(const OverhangCase& c, std::ostream* out) { *out << c.name; }

class PanelOverhangs : public PanelPrint, public ::testing::WithParamInterface<OverhangCase> {};

// Every red pixel lies by the curve where the oracle's derivative leans
// past 45 degrees (within the rounding of a drawn line: 40), and the curve
// is red nearly everywhere it leans past 50.
TEST_P(PanelOverhangs, MarkTheCurveWhereItLeansPast45Degrees)
{
    const std::vector<ProfilePoint>& points = *GetParam().points;
    const RgbImage frame = panelFrame(640, 480, profileOf(points), MESH_DEFAULT_PRINT);
    const int panel = 240;
    const Plane plane = planeOf(frame, panel, points);
    constexpr int SAMPLES = 4000;
    std::vector<std::array<double, 3>> curve;  // x, y, lean
    for (int k = 0; k <= SAMPLES; ++k) {
        const CurveSample s = sampleAt(points, static_cast<double>(k) / SAMPLES);
        curve.push_back({plane.axisX + s.radius * plane.unit + 0.5,
                         plane.groundY - s.height * plane.unit + 0.5, s.lean});
    }
    int red = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < panel; ++x) {
            if (!offscreen::near(offscreen::pixelAt(frame, x, y), OVERHANG_RED, 2)) {
                continue;
            }
            ++red;
            const bool steepNearby = std::ranges::any_of(curve, [&](const auto& c) {
                return c[2] > 40.0 && std::hypot(c[0] - x - 0.5, c[1] - y - 0.5) <= 3.0;
            });
            EXPECT_TRUE(steepNearby) << "red at " << x << "," << y << " by no overhang; frame in "
                                     << offscreen::saveFailure(frame, GetParam().name);
        }
    }
    int steep = 0;
    int marked = 0;
    for (const auto& c : curve) {
        if (c[2] > 50.0) {
            ++steep;
            marked += redWithin(frame, c[0], c[1], 2.0) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);
    ASSERT_GT(steep, 100) << "the profile overhangs";
    EXPECT_GE(marked, steep * 9 / 10) << "of the samples leaning past 50 degrees; frame in "
                                      << offscreen::saveFailure(frame, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Profiles, PanelOverhangs,
                         ::testing::Values(OverhangCase{"Amphora", &AMPHORA},
                                           OverhangCase{"Tulip", &TULIP}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bounding box of the pixels of a colour, in the panel.
struct Box {
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
};

Box boxOf(const RgbImage& frame, int panel, const offscreen::Rgb& colour)
{
    Box box;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < panel; ++x) {
            if (offscreen::near(offscreen::pixelAt(frame, x, y), colour, 1)) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

// The figures follow the command's piece: a vase cut and made shorter, or
// one its wall cannot hollow, changes the panel in the figures' band and
// nowhere else, in strokes (no glyph asked of the window), and the frames
// work nothing out: the hollow vase's figures, which take memory, are
// worked out once, outside them.
TEST_F(PanelPrint, FiguresFollowTheCommandsPieceInTheirCornerOnly)
{
    const RgbImage plain = panelFrame(300, 300, defaultProfile(), MESH_DEFAULT_PRINT);
    const Box corner = boxOf(plain, 120, FIGURES_BACK);
    ASSERT_GE(corner.right, 40) << "no figures in " << offscreen::saveFailure(plain, "figures");
    EXPECT_EQ(corner.left, 0);
    EXPECT_EQ(corner.bottom, 299) << "in the band at the panel's foot";
    for (const MeshPrintOptions& print : {MeshPrintOptions{150.0, 0.05, {3.0, 0.0, 0.0}},
                                          MeshPrintOptions{200.0, 0.05, {0.0, 80.0, 80.0}},
                                          MeshPrintOptions{200.0, 0.05, {0.0, 2.0, 2.0}}}) {
        const RgbImage frame = panelFrame(300, 300, defaultProfile(), print);
        const Box own = boxOf(frame, 120, FIGURES_BACK);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 300; ++x) {
                if (!offscreen::near(offscreen::pixelAt(frame, x, y),
                                     offscreen::pixelAt(plain, x, y), 0)) {
                    const bool inCorner = x <= std::max(corner.right, own.right) &&
                                          y >= std::min(corner.top, own.top);
                    (inCorner ? inside : outside) += 1;
                }
            }
        }
        EXPECT_GT(inside, 10) << "the figures did not change; frame in "
                              << offscreen::saveFailure(frame, "figures_changed");
        EXPECT_EQ(outside, 0) << offscreen::saveFailure(frame, "figures_elsewhere");
        EXPECT_EQ(glyphs(), 0);
        display();
        allocation_count::start();
        display();
        display();
        EXPECT_EQ(allocation_count::stop(), 0) << "a frame worked the figures out";
    }
}

struct BandCase {
    const char* name;
    int width;
    int height;
    const std::vector<ProfilePoint>* points;
    MeshPrintOptions print;
};

void PrintTo(const BandCase& c, std::ostream* out) { *out << c.name; }

class FiguresBand : public PanelPrint, public ::testing::WithParamInterface<BandCase> {};

// The figures' band holds the figures and nothing else of the panel: no
// tick label, point, number, polygon or curve is drawn over it, while the
// radius's tick labels stand right above it and every point's white square
// lies whole above it.
TEST_P(FiguresBand, CoversNoneOfThePlane)
{
    const BandCase& c = GetParam();
    const Profile profile = c.points != nullptr ? profileOf(*c.points) : defaultProfile();
    const RgbImage frame = panelFrame(c.width, c.height, profile, c.print);
    const int panel = std::min(c.width * 2 / 5, c.height / 2);
    const Box band = boxOf(frame, panel, FIGURES_BACK);
    ASSERT_GE(band.right, 40) << "no figures in " << offscreen::saveFailure(frame, c.name);
    EXPECT_EQ(band.bottom, c.height - 1);
    constexpr offscreen::Rgb TEXT = {199, 237, 204};
    constexpr offscreen::Rgb EDGE = {31, 33, 38};
    int foreign = 0;
    for (int y = band.top; y <= band.bottom; ++y) {
        for (int x = 0; x < panel; ++x) {
            const offscreen::Rgb pixel = offscreen::pixelAt(frame, x, y);
            foreign += offscreen::near(pixel, FIGURES_BACK, 1) || offscreen::near(pixel, TEXT, 1) ||
                               offscreen::near(pixel, EDGE, 1)
                           ? 0
                           : 1;
        }
    }
    EXPECT_EQ(foreign, 0) << "pixels of the plane over the figures' band in "
                          << offscreen::saveFailure(frame, c.name);
    // The panel's sizes grow by whole steps of 300 pixels of height.
    const int grow = c.height / 300;
    const int digits = std::max(7 * grow, c.height / 40);
    constexpr offscreen::Rgb TICK = {140, 150, 166};
    int ticks = 0;
    for (int y = band.top - 2 * digits; y < band.top; ++y) {
        for (int x = 0; x < panel; ++x) {
            ticks += offscreen::near(offscreen::pixelAt(frame, x, y), TICK, 1) ? 1 : 0;
        }
    }
    EXPECT_GT(ticks, digits) << "no radius labels above the band in "
                             << offscreen::saveFailure(frame, c.name);
    const std::vector<Spot> spots = colour_spots::findSpots(frame, panel, {255, 255, 255});
    EXPECT_EQ(spots.size(), static_cast<std::size_t>(profile.count));
    for (const Spot& spot : spots) {
        EXPECT_LT(spot.y + 5.0 * grow, band.top) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FiguresBand,
    ::testing::Values(BandCase{"Default300", 300, 300, nullptr, MESH_DEFAULT_PRINT},
                      BandCase{"HollowAmphora1024", 1024, 768, &AMPHORA,
                               MeshPrintOptions{200.0, 0.05, {3.0, 2.0, 2.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

int pixelsOf(const RgbImage& frame, int panel, const offscreen::Rgb& colour)
{
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < panel; ++x) {
            count += offscreen::near(offscreen::pixelAt(frame, x, y), colour, 1) ? 1 : 0;
        }
    }
    return count;
}

// While a point is dragged the overhangs follow it and the figures, which
// take a while, stand aside; they are back, for the new shape, once the
// button is up.
TEST_F(PanelPrint, ADragMovesTheOverhangsAndTheFiguresFollowAtItsEnd)
{
    const RgbImage before = panelFrame(300, 300, defaultProfile(), MESH_DEFAULT_PRINT);
    const std::vector<Spot> spots = colour_spots::findSpots(before, 120, {255, 255, 255});
    ASSERT_EQ(spots.size(), vaseProfile.size());
    // The base's rim, point 1: the lowest spot right of the axis.
    const Spot rim = std::ranges::max(spots, {}, [](const Spot& s) { return s.y * 1000 + s.x; });
    const int x = static_cast<int>(std::lround(rim.x));
    const int y = static_cast<int>(std::lround(rim.y));
    sceneMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    sceneMotion(x - 20, y - 25);
    display();
    const RgbImage held = offscreen::readFrame();
    EXPECT_EQ(pixelsOf(held, 120, FIGURES_BACK), 0)
        << "figures while held in " << offscreen::saveFailure(held, "figures_held");
    EXPECT_GT(pixelsOf(held, 120, OVERHANG_RED), 0);
    int moved = 0;
    for (int row = 0; row < 300; ++row) {
        for (int column = 0; column < 120; ++column) {
            moved +=
                offscreen::near(offscreen::pixelAt(held, column, row), OVERHANG_RED, 2) !=
                        offscreen::near(offscreen::pixelAt(before, column, row), OVERHANG_RED, 2)
                    ? 1
                    : 0;
        }
    }
    EXPECT_GT(moved, 10) << "the overhangs stayed where they were";
    sceneMouse(GLUT_LEFT_BUTTON, GLUT_UP, x - 20, y - 25);
    display();
    const RgbImage released = offscreen::readFrame();
    EXPECT_GT(pixelsOf(released, 120, FIGURES_BACK), 100)
        << "no figures after the drag in " << offscreen::saveFailure(released, "figures_back");
}

}  // namespace
}  // namespace panel_figures_test
