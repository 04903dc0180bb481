// The overlays that show how the vase is made (keys 1 to 6, [ and ]): each
// changes the frame and, pressed again, gives back the plain frame byte for
// byte; the construction's numbers against the Bernstein sums in double
// precision and against the GL evaluator's own points, read back in
// feedback mode; the cubic arc's departure from the circle against its
// closed form; the circle of latitude where the profile's height at t falls
// in the default view.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <set>
#include <vector>

#include "profile/de_casteljau.h"
#include "scene/panel_labels.h"
#include "scene/vase_scene.h"
#include "testkit/allocation_count.h"
#include "testkit/offscreen.h"
#include "testkit/vase_bezier.h"
#include "vase_fixture.h"

namespace teaching_overlays_test {
namespace {

using vase_bezier::bernstein;

// The size matters to none of the frame checks: small, so that they are quick.
constexpr int SMALL = 64;
using offscreen::ORANGE;
// The circle of latitude's colour, which the lit orange vase never takes.
constexpr offscreen::Rgb LATITUDE = {255, 0, 255};

class Overlays : public VaseFixture {
protected:
    void startWith(int size)
    {
        const std::vector<std::uint8_t> texture = offscreen::uniformTextureFile(ORANGE);
        VaseFixture::start(&texture, size, size);
    }

    RgbImage draw()
    {
        drawFrame();
        return offscreen::readFrame();
    }
};

struct OverlayCase {
    const char* name;
    const char* before;  // keys that set the scene first
    unsigned char key;
};

void PrintTo(const OverlayCase& c, std::ostream* out) { *out << c.name; }

class EachOverlay : public Overlays, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(EachOverlay, ChangesTheFrameAndTwiceGivesItBack)
{
    startWith(SMALL);
    type(GetParam().before);
    const RgbImage plain = draw();
    const std::array<char, 2> key = {static_cast<char>(GetParam().key), '\0'};
    type(key.data());
    EXPECT_NE(draw().rgb, plain.rgb) << "the overlay shows nothing";
    type(key.data());
    EXPECT_EQ(draw().rgb, plain.rgb) << "pressed twice, the frame is not the plain one";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EachOverlay,
    ::testing::Values(OverlayCase{"Net", "", '1'}, OverlayCase{"IsoLines", "", '2'},
                      OverlayCase{"Normals", "", '3'}, OverlayCase{"Latitude", "", '4'},
                      OverlayCase{"Construction", "e", '4'}, OverlayCase{"Arc", "", '5'},
                      OverlayCase{"Cutaway", "", '6'}, OverlayCase{"NetOverWireFrame", "ap", '1'}),
    [](const auto& info) { return std::string(info.param.name); });

// ] then [ is the very same t: the same bytes; t stays within 0 and 1.
TEST_F(Overlays, TheParameterMovesInHundredthsAndStaysWithinZeroAndOne)
{
    startWith(SMALL);
    type("e4");
    const RgbImage half = draw();
    type("]");
    EXPECT_EQ(curveParameter(sceneState()), 0.55);
    EXPECT_NE(draw().rgb, half.rgb);
    type("[");
    EXPECT_EQ(draw().rgb, half.rgb);
    setModifiers(GLUT_ACTIVE_ALT);
    type("[[[");
    EXPECT_EQ(sceneState().curveStep, 47);
    setModifiers(0);
    type("]]]]]]]]]]]]]]]]]]]]");
    EXPECT_EQ(curveParameter(sceneState()), 1.0);
    type("[[[[[[[[[[[[[[[[[[[[[[[[[");
    EXPECT_EQ(curveParameter(sceneState()), 0.0);
}

// Every overlay shown, with the panel and its construction, t moving: the
// frames allocate nothing, once the first two have set the GL's state up.
TEST_F(Overlays, TheFramePathAllocatesNothing)
{
    startWith(SMALL);
    type("e123456");
    // Two frames first: the GL compiles what it draws with on the way.
    display();
    display();
    // The keys go through the test's stand-in, which keeps notes; only the
    // frames are counted.
    int allocations = 0;
    for (const char* keys : {"]", "]", "[", "q", "s"}) {
        type(keys);
        allocation_count::start();
        display();
        allocations += allocation_count::stop();
    }
    EXPECT_EQ(allocations, 0);
}

// Levels, weights, point and tangent of the program's construction against
// the closed forms, for the vase and a profile of two points, at the ends
// and inside.
TEST(Construction, MatchesTheBernsteinSums)
{
    for (const double t : {0.0, 0.3, 0.5, 0.71, 1.0}) {
        DeCasteljau construction;
        buildDeCasteljau(defaultProfile(), t, construction);
        const auto& rows = vase_bezier::PROFILE;
        const int degree = static_cast<int>(rows.size()) - 1;
        double sum = 0.0;
        for (int level = 0; level <= degree; ++level) {
            for (int i = 0; i + level <= degree; ++i) {
                double radius = 0.0;
                double height = 0.0;
                for (int j = 0; j <= level; ++j) {
                    const auto& row =
                        rows.at(static_cast<std::size_t>(i) + static_cast<std::size_t>(j));
                    radius += bernstein(level, j, t) * row.radius;
                    height += bernstein(level, j, t) * row.height;
                }
                const CurvePoint& point = construction.levels.at(static_cast<std::size_t>(level))
                                              .at(static_cast<std::size_t>(i));
                EXPECT_NEAR(point.radius, radius, 1e-12) << t << " " << level << " " << i;
                EXPECT_NEAR(point.height, height, 1e-12) << t << " " << level << " " << i;
            }
            EXPECT_NEAR(construction.weights.at(static_cast<std::size_t>(level)),
                        bernstein(degree, level, t), 1e-12);
            sum += construction.weights.at(static_cast<std::size_t>(level));
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
        EXPECT_NEAR(construction.point.radius, vase_bezier::profileRadius(t), 1e-12);
        EXPECT_NEAR(construction.point.height, vase_bezier::profileHeight(t), 1e-12);
    }
}

// Each point of each level is a Bézier curve of its own, of that level's
// degree over the points above it: OpenGL's one-dimensional evaluator,
// read back in feedback mode, must put it in the same place.
TEST(Construction, MatchesTheGlEvaluatorReadBackInFeedbackMode)
{
    constexpr int SIDE = 32;
    offscreen::createContext(SIDE, SIDE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Window coordinates are the plane's plus 16: every point stays inside.
    glOrtho(-SIDE / 2.0, SIDE / 2.0, -SIDE / 2.0, SIDE / 2.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_MAP1_VERTEX_3);
    for (const double t : {0.3, 0.5, 0.71}) {
        DeCasteljau construction;
        buildDeCasteljau(defaultProfile(), t, construction);
        const int count = construction.count;
        for (int level = 0; level < count; ++level) {
            for (int i = 0; i + level < count; ++i) {
                std::array<double, std::size_t{3}* PROFILE_MAX_POINTS> points = {};
                const auto order = static_cast<std::size_t>(level) + 1;
                for (std::size_t j = 0; j < order; ++j) {
                    const CurvePoint& above =
                        construction.levels[0].at(static_cast<std::size_t>(i) + j);
                    points.at(3 * j) = above.radius;
                    points.at(3 * j + 1) = above.height;
                }
                glMap1d(GL_MAP1_VERTEX_3, 0.0, 1.0, 3, level + 1, points.data());
                std::array<GLfloat, 8> feedback = {};
                glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_3D, feedback.data());
                glRenderMode(GL_FEEDBACK);
                glBegin(GL_POINTS);
                glEvalCoord1d(t);
                glEnd();
                ASSERT_EQ(glRenderMode(GL_RENDER), 4) << level << " " << i;
                ASSERT_EQ(feedback[0], static_cast<GLfloat>(GL_POINT_TOKEN));
                const CurvePoint& point = construction.levels.at(static_cast<std::size_t>(level))
                                              .at(static_cast<std::size_t>(i));
                EXPECT_NEAR(feedback[1] - SIDE / 2.0, point.radius, 1e-5) << t << " " << level;
                EXPECT_NEAR(feedback[2] - SIDE / 2.0, point.height, 1e-5) << t << " " << level;
            }
        }
    }
    offscreen::release();
}

// The arc of handle h is nearest the circle's inside halfway, where its
// radius is sqrt(2) (4 + 3h) / 8; nowhere else is it farther off. The
// handle is the float the evaluator is given, 0.55 to seven digits.
TEST(ArcAgainstCircle, LargestDepartureIsTheClosedForm)
{
    const ArcDeparture departure = arcDeparture();
    const auto handle = static_cast<double>(ARC_HANDLE);
    EXPECT_NEAR(handle, vase_bezier::HANDLE, 1e-7);
    const double closedForm = 1.0 - std::numbers::sqrt2 * (4.0 + 3.0 * handle) / 8.0;
    EXPECT_NEAR(departure.largest, closedForm, 1e-12);
    EXPECT_NEAR(departure.atU, 0.5, 1e-4);
}

// The construction's weights: each inside the panel, where it covers no
// point's mark, no point's number, no weight before it, no grid value and
// not the chosen point's figures; and the grid's values, radius and
// height alike, one and a half digits' heights or more apart, so that no
// height reads as one more of the radius's row; for the vase's own profile
// and for a crowded one of thirty points, at the small window and a
// projector's.
// Only the boxes: no frame is drawn.
struct WeightsCase {
    const char* name;
    int width;
    int height;
    const char* keys;
};

void PrintTo(const WeightsCase& c, std::ostream* out) { *out << c.name; }

class Weights : public Overlays, public ::testing::WithParamInterface<WeightsCase> {};

bool intersect(const LabelBox& a, const LabelBox& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The blank between two boxes: across or up, whichever is larger; 0 when
// they meet.
float apart(const LabelBox& a, const LabelBox& b)
{
    const float across = std::max(a.left - b.right, b.left - a.right);
    const float up = std::max(a.bottom - b.top, b.bottom - a.top);
    return std::max({across, up, 0.0F});
}

TEST_P(Weights, CoverNoPointNoLabelAndNoOtherWeight)
{
    const WeightsCase& c = GetParam();
    const std::vector<std::uint8_t> texture = offscreen::uniformTextureFile(ORANGE);
    VaseFixture::start(&texture, c.width, c.height);
    type(c.keys);
    PanelLabels labels;
    panelLabels(test.vase, labels);
    ASSERT_EQ(labels.weightsShown, 1);
    ASSERT_GT(labels.ticks, 0);
    const auto points = static_cast<std::size_t>(labels.points);
    const auto ticks = static_cast<std::size_t>(labels.ticks);
    for (std::size_t i = 0; i < points; ++i) {
        const LabelBox& weight = labels.weights.at(i);
        EXPECT_TRUE(weight.left >= labels.panel.left && weight.right <= labels.panel.right &&
                    weight.bottom >= labels.panel.bottom && weight.top <= labels.panel.top)
            << "weight " << i << " leaves the panel";
        for (std::size_t j = 0; j < points; ++j) {
            EXPECT_FALSE(intersect(weight, labels.marks.at(j))) << i << " on point " << j;
            EXPECT_FALSE(intersect(weight, labels.numbers.at(j))) << i << " on number " << j;
            EXPECT_FALSE(j != i && intersect(weight, labels.weights.at(j)))
                << i << " on weight " << j;
        }
        for (std::size_t j = 0; j < ticks; ++j) {
            EXPECT_FALSE(intersect(weight, labels.tickLabels.at(j))) << i << " on value " << j;
        }
        EXPECT_FALSE(labels.chosenShown != 0 && intersect(weight, labels.chosen))
            << i << " on the chosen point's figures";
    }
    for (std::size_t i = 0; i < ticks; ++i) {
        const LabelBox& value = labels.tickLabels.at(i);
        const float digits = value.top - value.bottom;
        for (std::size_t j = i + 1; j < ticks; ++j) {
            const LabelBox& other = labels.tickLabels.at(j);
            EXPECT_GE(apart(value, other), 1.5F * digits)
                << "grid values " << i << " from (" << value.left << ", " << value.bottom
                << ") to (" << value.right << ", " << value.top << ") and " << j << " from ("
                << other.left << ", " << other.bottom << ") to (" << other.right << ", "
                << other.top << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, Weights,
    ::testing::Values(WeightsCase{"Own300", 300, 300, "e4"},
                      WeightsCase{"Own1024", 1024, 768, "e4nnnn"},
                      WeightsCase{"Crowded300", 300, 300, "e4ddddddddddddddddddddnn"},
                      WeightsCase{"Crowded1024", 1024, 768, "e4ddddddddddddddddddddnnnnnnn"},
                      WeightsCase{"EndOfT", 300, 300, "e4]]]]]]]]]]nnn"}),
    [](const auto& info) { return std::string(info.param.name); });

// Seen edge on, as the default view sees it, the circle of latitude at t is
// one band of rows at the profile's height Y(t): the view spans -7 to 7 in
// the window's 300 rows.
TEST_F(Overlays, TheCircleOfLatitudeLiesAtTheProfilesHeight)
{
    startWith(offscreen::WINDOW_SIZE);
    type("4");
    for (const char* keys : {"", "[[[[", "]]]]]]]]]]]]]"}) {
        type(keys);
        const double t = curveParameter(sceneState());
        const RgbImage frame = draw();
        std::set<int> rows;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (offscreen::near(offscreen::pixelAt(frame, x, y), LATITUDE, 0)) {
                    rows.insert(y);
                }
            }
        }
        ASSERT_FALSE(rows.empty()) << t;
        const double expected = (7.0 - vase_bezier::profileHeight(t)) / 14.0 * frame.height - 0.5;
        // A line two pixels wide: its middle within a pixel of Y(t).
        EXPECT_NEAR((*rows.begin() + *rows.rbegin()) / 2.0, expected, 1.0) << t;
        EXPECT_LE(*rows.rbegin() - *rows.begin(), 2) << t;
    }
}

}  // namespace
}  // namespace teaching_overlays_test
