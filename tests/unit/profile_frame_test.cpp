// The vase drawn from profiles other than its own: the outline of a shaped
// profile against the Bézier maths in double precision, degree elevation
// that leaves the outline alone, undo that gives back the first frame pixel
// for pixel, and a file of the vase's own ten points that draws today's frame.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "profile/profile.h"
#include "profile/profile_file.h"
#include "scene/vase_scene.h"
#include "scene_outline.h"
#include "testkit/offscreen.h"
#include "testkit/temp_folder.h"
#include "vase_fixture.h"

namespace profile_frame_test {
namespace {

using offscreen::ORANGE;
constexpr int UNDO_PRESSES = 200;

class ProfileFrame : public VaseFixture {
protected:
    // The program started with an orange texture and the profile given.
    void start(const Profile& profile = defaultProfile())
    {
        const std::vector<std::uint8_t> texture = offscreen::uniformTextureFile(ORANGE);
        VaseFixture::start(&texture, offscreen::WINDOW_SIZE, offscreen::WINDOW_SIZE, profile);
    }

    void press(const char* keys) { type(keys); }

    RgbImage draw()
    {
        display();
        return offscreen::readFrame();
    }
};

// The working profile in the oracle's terms.
std::vector<scene_outline::ProfileRow> rowsOf(const Profile& profile)
{
    std::vector<scene_outline::ProfileRow> rows;
    std::ranges::transform(profilePoints(profile), std::back_inserter(rows),
                           [](const ProfilePoint& point) {
                               return scene_outline::ProfileRow{point.radius, point.height};
                           });
    return rows;
}

int differingBytes(const RgbImage& a, const RgbImage& b)
{
    int differing = 0;
    for (std::size_t at = 0; at < a.rgb.size() && at < b.rgb.size(); ++at) {
        differing += a.rgb[at] != b.rgb[at] ? 1 : 0;
    }
    return differing;
}

Profile profileOf(const std::vector<ProfilePoint>& points)
{
    Profile profile = {};
    profile.count = static_cast<int>(points.size());
    std::ranges::copy(points, profile.points.begin());
    return profile;
}

// A waist, a belly and a lip over thirty points: the largest order the
// evaluators take.
Profile thirtyPoints()
{
    std::vector<ProfilePoint> points;
    for (int i = 0; i < PROFILE_MAX_POINTS; ++i) {
        const float along = static_cast<float>(i) / (PROFILE_MAX_POINTS - 1);
        const float radius = i == 0 ? 0.0F : 2.5F + 2.0F * std::sin(along * 7.0F);
        points.push_back({radius, -5.5F + 11.0F * along});
    }
    return profileOf(points);
}

struct Shape {
    const char* name;
    // Either keys that shape the vase's own profile or a profile to start with.
    const char* keys;
    Profile (*profile)();
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class ShapedOutline : public ProfileFrame, public ::testing::WithParamInterface<Shape> {};

// Every scanline's first and last pixel within 2 of the mesh the profile's
// Bézier curve gives when worked out in double precision.
TEST_P(ShapedOutline, MatchesTheBezierOutline)
{
    const Shape& shape = GetParam();
    start(shape.profile != nullptr ? shape.profile() : defaultProfile());
    press(shape.keys);
    ASSERT_FALSE(sameProfile(workingProfile(), defaultProfile())) << "the shape is the vase's own";
    const std::vector<scene_outline::ProfileRow> rows = rowsOf(workingProfile());
    const RgbImage frame = draw();
    const std::vector<std::string> differences = scene_outline::outlineDifferences(
        scene_outline::meshOutline(20, 20, {}, rows), scene_outline::frameOutline(frame), 2);
    EXPECT_TRUE(differences.empty())
        << scene_outline::describeDifferences(differences) << "frame in "
        << offscreen::saveFailure(frame, std::string("shaped_outline_") + shape.name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapedOutline,
                         ::testing::Values(
                             // The belly pulled out and up, the neck pushed in, the rim lowered.
                             Shape{"EditedWithKeys", "nnlllllliiinnnnnjNNNkkkkkkkNllll", nullptr},
                             Shape{
                                 "ThreePoints", "",
                                 [] {
                                     return profileOf({{0.0F, -5.0F}, {6.0F, -1.0F}, {0.8F, 5.0F}});
                                 }},
                             Shape{"ThirtyPoints", "", thirtyPoints},
                             // Points added and one taken away.
                             Shape{"ElevatedThenOneRemoved", "ddnnnnnnD", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// Degree elevation makes the same curve: the drawn outline stays where it
// was, the twentieth point included.
class ElevatedFrame : public ProfileFrame {};

TEST_F(ElevatedFrame, LeavesTheOutlineAsItWas)
{
    start();
    const scene_outline::Outline before = scene_outline::frameOutline(draw());
    for (int points = 11; points <= PROFILE_MAX_POINTS; ++points) {
        press("d");
        ASSERT_EQ(workingProfile().count, points);
        if (points == 11 || points == 20 || points == PROFILE_MAX_POINTS) {
            const RgbImage frame = draw();
            const std::vector<std::string> differences =
                scene_outline::outlineDifferences(before, scene_outline::frameOutline(frame), 0);
            EXPECT_TRUE(differences.empty())
                << points << " points: " << scene_outline::describeDifferences(differences)
                << "frame in "
                << offscreen::saveFailure(frame, "elevated_" + std::to_string(points));
        }
    }
    press("d");
    EXPECT_EQ(workingProfile().count, PROFILE_MAX_POINTS) << "never more than 30 points";
}

struct Edits {
    const char* name;
    const char* keys;
};

void PrintTo(const Edits& edits, std::ostream* out) { *out << edits.name; }

class UndoEverything : public ProfileFrame, public ::testing::WithParamInterface<Edits> {};

// However the profile was shaped, undoing every step draws the first frame
// again, pixel for pixel; redoing them all draws the shaped frame again.
TEST_P(UndoEverything, GivesBackTheFirstFrame)
{
    start();
    const RgbImage first = draw();
    press(GetParam().keys);
    const RgbImage shaped = draw();
    ASSERT_GT(differingBytes(first, shaped), 0) << "the keys changed nothing";
    for (int i = 0; i < UNDO_PRESSES; ++i) {
        press("u");
    }
    EXPECT_TRUE(sameProfile(workingProfile(), defaultProfile()));
    const RgbImage undone = draw();
    EXPECT_EQ(differingBytes(first, undone), 0)
        << "frame in " << offscreen::saveFailure(undone, std::string("undone_") + GetParam().name);
    for (int i = 0; i < UNDO_PRESSES; ++i) {
        press("U");
    }
    const RgbImage redone = draw();
    EXPECT_EQ(differingBytes(shaped, redone), 0)
        << "frame in " << offscreen::saveFailure(redone, std::string("redone_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UndoEverything,
    ::testing::Values(Edits{"Moves", "nlllliiinnnjjjjkkk"},
                      Edits{"AddedAndRemoved", "dddnnnnDDnnnnnnnlllD"},
                      Edits{"MovesAtTheAxis", "njjjjjjjjjjjjiiii"},
                      Edits{"OriginalInBetween", "nnlllloNNNiiiid"},
                      // Ctrl+Z and Ctrl+Y between the edits, as control codes.
                      Edits{"UndoRedoInBetween", "nlll\x1a\x1a\x19iii"},
                      // A hundred steps, as many as the history must keep at least.
                      Edits{"AHundredSteps",
                            "nnnnnniiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"
                            "llllllllllllllllllllllllllllllllllllllllllllllllll"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of the vase's own ten points, written as a person would, draws
// the frame the program draws without one, pixel for pixel.
class ProfileFileFrame : public ProfileFrame {};

TEST_F(ProfileFileFrame, OfTheVasesOwnPointsDrawsTodaysFrame)
{
    start();
    const RgbImage today = draw();
    const TempFolder folder;
    const std::string path = (folder.path / "own.txt").string();
    std::ofstream(path) << "vase-profile 1\r\n# the vase's own\n\n0 -5\n5 -5\n4.5 -4\n2 -2\n"
                           "1.5 0\n0.2 1\n0.2 2\n1.5 4\n1.5 5\n0.5 5\n";
    Profile read = {};
    ProfileProblem problem = {};
    ASSERT_TRUE(readProfileFile(path.c_str(), read, problem)) << problem.reason;
    start(read);
    const RgbImage loaded = draw();
    EXPECT_EQ(differingBytes(today, loaded), 0)
        << "frame in " << offscreen::saveFailure(loaded, "own_profile_file");
}

// Seen whole: every pixel of the window's edge is the grey background, and
// the vase reaches within a tenth of the window of its top and its bottom,
// so that it is not seen whole by being drawn small.
void expectSeenWhole(const RgbImage& frame, const char* keys)
{
    int top = frame.height;
    int bottom = -1;
    int edgePixels = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const bool edge = x == 0 || y == 0 || x == frame.width - 1 || y == frame.height - 1;
            const bool grey =
                offscreen::near(offscreen::pixelAt(frame, x, y), scene_outline::BACKGROUND, 1);
            edgePixels += edge && !grey ? 1 : 0;
            top = grey ? top : std::min(top, y);
            bottom = grey ? bottom : std::max(bottom, y);
        }
    }
    EXPECT_EQ(edgePixels, 0) << keys << ": the vase reaches the window's edge";
    EXPECT_LT(top, frame.height / 10) << keys;
    EXPECT_GT(bottom, frame.height * 9 / 10) << keys;
}

// A vase from height 0 to 20, twice the default view's height: seen whole
// at start, after r and after o.
TEST_F(ProfileFrame, ATallProfileIsSeenWholeAtStartAfterRAndAfterO)
{
    start(profileOf({{0.0F, 0.0F}, {4.0F, 0.0F}, {6.0F, 8.0F}, {1.0F, 14.0F}, {3.0F, 20.0F}}));
    for (const char* keys : {"", "xxxxxyyyyy++++r", "nnniiiiiiio"}) {
        press(keys);
        expectSeenWhole(draw(), keys);
    }
}

// The vase's own profile shaped taller than the view, its rim raised from 5
// to 20: r fits the view to the shape as it stands, not to the one the
// program started with, and o, which puts that one back, the view it
// started with, pixel for pixel.
TEST_F(ProfileFrame, RAndOFitTheViewToTheProfileAsItStands)
{
    start();
    const RgbImage first = draw();
    setModifiers(GLUT_ACTIVE_ALT);
    press("Niiiiiiiiiiiiiii");
    setModifiers(0);
    ASSERT_FLOAT_EQ(workingProfile().points.at(9).height, 20.0F);
    press("r");
    expectSeenWhole(draw(), "r");
    press("o");
    const RgbImage back = draw();
    EXPECT_EQ(differingBytes(first, back), 0)
        << "frame in " << offscreen::saveFailure(back, "refit_after_o");
}

}  // namespace
}  // namespace profile_frame_test
