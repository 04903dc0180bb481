// Shaping the vase in the window: a point of the profile panel dragged with
// the real pointer changes the vase while the button is still down, a shape
// saved with Ctrl+S draws with --profile the very frame F12 saved, a file of
// the vase's own points draws today's frame, as a Windows editor saves it
// too, and keys save the decimals they moved a point to.
#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testkit/build_tree.h"
#include "testkit/colour_spots.h"
#include "testkit/test_files.h"
#include "vase_session.h"

namespace {

// The panel's width in the 300 x 300 window: two fifths of it.
constexpr int PANEL_WIDTH = 120;
constexpr colour_spots::Colour POINT_WHITE = {255, 255, 255};
constexpr colour_spots::Colour HOVER_CYAN = {51, 242, 255};
// The vase's own profile, as a person would write its file.
constexpr const char* OWN_PROFILE =
    "vase-profile 1\n0 -5\n5 -5\n4.5 -4\n2 -2\n1.5 0\n0.2 1\n0.2 2\n1.5 4\n1.5 5\n0.5 5\n";

// Pixels of the vase's part, right of the panel, that differ.
int vaseDifferences(const RgbImage& a, const RgbImage& b)
{
    return countDifferences(
        cropPicture(a, PANEL_WIDTH + 1, 0, WINDOW_SIZE - PANEL_WIDTH - 1, WINDOW_SIZE),
        cropPicture(b, PANEL_WIDTH + 1, 0, WINDOW_SIZE - PANEL_WIDTH - 1, WINDOW_SIZE));
}

bool hasSpotNear(const RgbImage& shot, const colour_spots::Colour& colour, double x, double y)
{
    const std::vector<colour_spots::Spot> spots =
        colour_spots::findSpots(shot, PANEL_WIDTH, colour);
    return std::ranges::any_of(spots, [x, y](const colour_spots::Spot& spot) {
        return std::abs(spot.x - x) <= 2.0 && std::abs(spot.y - y) <= 2.0;
    });
}

}  // namespace

class ProfileTest : public VaseSession {
protected:
    void SetUp() override
    {
        VaseSession::SetUp();
        copyDefaultTexture();
    }

    FinishedRun runWithoutDisplay(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv = {build_tree::PROGRAM_ALONE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        ChildOptions options;
        options.workDir = workPath("");
        options.stdoutPath = workPath("../output-stdout.txt");
        options.stderrPath = workPath("../output-stderr.txt");
        FinishedRun run = ::runWithoutDisplay(argv, options, EXIT_TIMEOUT);
        EXPECT_TRUE(run.ended) << "vase --output did not end";
        EXPECT_EQ(run.status, 0) << run.err;
        return run;
    }

    RgbImage picture(const std::string& name)
    {
        RgbImage image;
        EXPECT_TRUE(readPng(workPath(name), image)) << "no picture " << name;
        return image;
    }
};

// The real pointer over a point marks it; pressed there and moved, it drags
// the point, and the vase beside the panel changes before the button is
// released.
TEST_F(ProfileTest, DraggingAPointChangesTheVaseWhileTheButtonIsDown)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    type("e");
    const RgbImage panel = settledChange(start_, "e");
    std::vector<colour_spots::Spot> points =
        colour_spots::findSpots(panel, PANEL_WIDTH, POINT_WHITE);
    ASSERT_EQ(points.size(), 10U) << "the panel's points; saw " << saveTestPicture(panel, "panel");
    // The base's edge: the lowest point on the right, five units out.
    std::ranges::sort(points, [](const auto& a, const auto& b) { return a.y > b.y; });
    const colour_spots::Spot edge = points[0].x > points[1].x ? points[0] : points[1];
    const int x = static_cast<int>(edge.x);
    const int y = static_cast<int>(edge.y);

    movePointer(display_, rootX(x), rootY(y));
    XSync(display_, False);
    expectUntil([&](const RgbImage& shot) { return hasSpotNear(shot, HOVER_CYAN, edge.x, edge.y); },
                "the point under the pointer marked", "the pointer over the base's edge");

    pressButton(display_, LEFT_BUTTON);
    for (int step = 1; step <= 6; ++step) {
        movePointer(display_, rootX(x - 4 * step), rootY(y - 7 * step));
    }
    XSync(display_, False);
    RgbImage held;
    expectUntil(
        [&](const RgbImage& shot) {
            return hasSpotNear(shot, POINT_WHITE, x - 24 + (edge.x - x), y - 42 + (edge.y - y)) &&
                   vaseDifferences(shot, panel) > 500;
        },
        "the point under the pointer and the vase changed", "the button held after the drag",
        &held);
    releaseButton(display_, LEFT_BUTTON);
    XSync(display_, False);
    EXPECT_EQ(countDifferences(capture(), held), 0) << "releasing the button changed the picture";
    quitAndAwaitWindowGone();
}

// A shape made with keys and saved with Ctrl+S, loaded with --profile,
// draws without a display the very frame F12 saved from the window.
TEST_F(ProfileTest, SavedShapeLoadsAsTheFrameOnScreen)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    type("nnnlllliiinnnnnjjjjdNkkkkk");
    settledChange(start_, "the keys that shape the vase");
    key(XK_s, CTRL);
    EXPECT_EQ(awaitOutputLines(false, 1), "saved vase-profile-001.txt\n");
    key(XK_F12);
    EXPECT_EQ(awaitOutputLines(false, 2), "saved vase-profile-001.txt\nsaved vase-001.png\n");
    quitAndAwaitWindowGone();

    runWithoutDisplay({"--output", "out.png", "--profile", "vase-profile-001.txt"});
    const RgbImage onScreen = picture("vase-001.png");
    const RgbImage file = picture("out.png");
    EXPECT_EQ(countDifferences(onScreen, file), 0)
        << "F12 " << saveTestPicture(onScreen, "f12") << ", --output "
        << saveTestPicture(file, "output");
    EXPECT_GT(countDifferences(onScreen, start_), 1000) << "the shape is the vase's own";
}

// The vase's own ten points from a file draw today's first frame, in the
// window and with --output.
TEST_F(ProfileTest, TheVasesOwnPointsFromAFileDrawTodaysFrame)
{
    std::ofstream(workPath("own.txt")) << OWN_PROFILE;
    runWithoutDisplay({"--output", "today.png"});
    runWithoutDisplay({"--output", "own.png", "--profile", "own.txt"});
    const RgbImage today = picture("today.png");
    EXPECT_EQ(countDifferences(picture("own.png"), today), 0);
    ASSERT_NO_FATAL_FAILURE(launch({"--profile", "own.txt"}));
    EXPECT_EQ(countDifferences(start_, today), 0)
        << "window " << saveTestPicture(start_, "own-window") << ", today "
        << saveTestPicture(today, "today");
    quitAndAwaitWindowGone();
}

// The same points as a Windows editor saves them, with a byte-order mark,
// CR LF line ends and comments after the numbers, draw the same frame, with
// --output and in the window.
TEST_F(ProfileTest, AnEditorsFileOfTheVasesPointsDrawsTodaysFrame)
{
    std::ofstream(workPath("editor.txt"), std::ios::binary)
        << "\xEF\xBB\xBFvase-profile 1\r\n0 -5  # the centre of the base\r\n5 -5\r\n"
           "4.5 -4  # the foot\r\n2 -2\r\n1.5 0\t# the waist\r\n0.2 1\r\n0.2 2\r\n"
           "1.5 4\r\n1.5 5#\r\n0.5 5 # the rim\r\n";
    runWithoutDisplay({"--output", "today.png"});
    runWithoutDisplay({"--output", "editor.png", "--profile", "editor.txt"});
    const RgbImage today = picture("today.png");
    EXPECT_EQ(countDifferences(picture("editor.png"), today), 0);
    ASSERT_NO_FATAL_FAILURE(launch({"--profile", "editor.txt"}));
    EXPECT_EQ(countDifferences(start_, today), 0)
        << "window " << saveTestPicture(start_, "editor-window") << ", today "
        << saveTestPicture(today, "today");
    quitAndAwaitWindowGone();
}

// Three tenths down on point 2 (4.5, -4; n chooses point 0 first) save as
// -4.3, and the file draws the very frame it was saved from.
TEST_F(ProfileTest, KeyMovesSaveTheirDecimals)
{
    const FinishedRun run = runWithoutDisplay({"--output", "moved.png", "--keys", "nnnkkkw"});
    EXPECT_EQ(run.out, "saved vase-profile-001.txt\n");
    const std::string saved = test_files::readText(workPath("vase-profile-001.txt"));
    EXPECT_EQ(saved,
              "vase-profile 1\n0 -5\n5 -5\n4.5 -4.3\n2 -2\n1.5 0\n0.2 1\n0.2 2\n1.5 4\n1.5 5\n"
              "0.5 5\n");
    runWithoutDisplay(
        {"--output", "read.png", "--profile", "vase-profile-001.txt", "--keys", "nnn"});
    EXPECT_EQ(countDifferences(picture("read.png"), picture("moved.png")), 0);
}

// --keys saves the profile offscreen too; with the picture on standard
// output, the saved file's name goes to standard error and the picture
// stays whole.
TEST_F(ProfileTest, KeysSaveTheProfileBesideAPictureOnStandardOutput)
{
    const FinishedRun toFile = runWithoutDisplay({"--output", "out.png", "--keys", "nnliiw"});
    EXPECT_EQ(toFile.out, "saved vase-profile-001.txt\n");
    const FinishedRun toStandardOutput =
        runWithoutDisplay({"--output", "-", "--keys", "nnlii\x13"});
    EXPECT_EQ(toStandardOutput.err, "saved vase-profile-002.txt\n");
    std::ofstream(workPath("piped.png"), std::ios::binary) << toStandardOutput.out;
    EXPECT_EQ(countDifferences(picture("piped.png"), picture("out.png")), 0);
    const std::string first = test_files::readText(workPath("vase-profile-001.txt"));
    EXPECT_EQ(first, test_files::readText(workPath("vase-profile-002.txt")));
    EXPECT_TRUE(first.starts_with("vase-profile 1\n")) << first;
}

// The README's shaped vase is the frame its command line draws, from the
// profile file beside it.
TEST_F(ProfileTest, TheReadmesShapedVaseIsWhatItsCommandDraws)
{
    const std::string docs = VASE_DOCS_DIR;
    runWithoutDisplay({"--output", "shaped.png", "--size", "600x450", "--profile",
                       docs + "/amphora.txt", "--keys", "ennnn"});
    RgbImage readme;
    ASSERT_TRUE(readPng(docs + "/vase-shaped.png", readme));
    const RgbImage drawn = picture("shaped.png");
    EXPECT_EQ(countDifferences(drawn, readme), 0)
        << "drawn " << saveTestPicture(drawn, "shaped") << "; redraw docs/vase-shaped.png with "
        << "the README's command";
}
