// The controls beyond the first ones: the wheel, the list of controls on `h`
// and the screenshot key, on the real program.
#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "animation_files.h"
#include "testkit/build_tree.h"
#include "testkit/test_files.h"
#include "vase_session.h"

using ControlsTest = DefaultVase;

namespace {

// Only ends a run that hangs.
constexpr std::chrono::milliseconds EXPORT_TIMEOUT{60000};
// The maker's line after the file's name, for --height 150 --flat-base 3
// --wall 2.
constexpr const char* PRINT_FIGURES =
    ": 147.0 mm tall, 100.2 mm wide, base 71.7 mm across, 63.0 cm\u00b3, steepest overhang "
    "75\u00b0 "
    "from vertical at 0.2 mm\n";

}  // namespace

// A notch away from the user shows the picture of a 25-pixel Ctrl drag down,
// a notch towards the user that of a 25-pixel drag up; opposite notches and
// drags cancel out exactly.
TEST_F(ControlsTest, WheelNotchShowsThePictureOfA25PixelCtrlDrag)
{
    struct Case {
        int button;
        int dy;
        const char* name;
    };
    for (const Case c : {Case{WHEEL_AWAY, 25, "away"}, Case{WHEEL_TOWARDS, -25, "towards"}}) {
        const std::string name = std::string("a wheel notch ") + c.name;
        pressButton(display_, c.button);
        releaseButton(display_, c.button);
        XSync(display_, False);
        const RgbImage wheeled = settledChange(start_, name);
        drag(CTRL, 150, 150, 0, -c.dy, 1);
        expectPicture(start_, name + ", then the opposite Ctrl drag");
        drag(CTRL, 150, 150, 0, c.dy, 1);
        expectPicture(wheeled, "the Ctrl drag matching " + name);
        const int back = c.button == WHEEL_AWAY ? WHEEL_TOWARDS : WHEEL_AWAY;
        pressButton(display_, back);
        releaseButton(display_, back);
        XSync(display_, False);
        if (!expectPicture(start_, "the opposite notch")) {
            return;  // each wait that fails takes the full timeout
        }
    }
}

// Notches in the middle of a Shift drag zoom and leave the drag going: the
// end picture is that of the whole drag and the zoom.
TEST_F(ControlsTest, WheelDuringADragLeavesTheDragGoing)
{
    movePointer(display_, rootX(100), rootY(150));
    pressModifiers(display_, SHIFT);
    pressButton(display_, LEFT_BUTTON);
    movePointer(display_, rootX(120), rootY(150));
    pressButton(display_, WHEEL_AWAY);
    releaseButton(display_, WHEEL_AWAY);
    movePointer(display_, rootX(140), rootY(150));
    releaseButton(display_, LEFT_BUTTON);
    releaseModifiers(display_, SHIFT);
    XSync(display_, False);
    const RgbImage both = settledChange(start_, "Shift drag 40 right with a notch on the way");

    drag(SHIFT, 140, 150, -40, 0, 4);
    drag(CTRL, 150, 150, 0, -25, 1);
    expectPicture(start_, "the drag and the zoom undone");
    drag(SHIFT, 100, 150, 40, 0, 4);
    drag(CTRL, 150, 150, 0, 25, 1);
    expectPicture(both, "Shift drag 40 right, then a 25-pixel Ctrl drag");
}

// h shows the list over a dark panel in the corner; past its last page h
// gives back the start picture bit for bit.
TEST_F(ControlsTest, HShowsTheListAndHAgainRestoresThePicture)
{
    type("h");
    RgbImage shown;
    const bool listed = expectUntil(
        [&](const RgbImage& shot) {
            int white = 0;
            for (int y = 10; y < 100; ++y) {
                for (int x = 10; x < 100; ++x) {
                    white += nearColour(pixelAt(shot, x, y), {255, 255, 255}, 0) ? 1 : 0;
                }
            }
            return nearColour(pixelAt(shot, 8, 8), {36, 36, 36}, 3) && white > 100;
        },
        "white text on a dark panel in the top left corner", "h", &shown);
    if (listed) {
        EXPECT_TRUE(nearColour(pixelAt(shown, 295, 295), pixelAt(start_, 295, 295), 0))
            << "the bottom right corner stays as it was";
    }
    // Its second page, then none: every key takes two pages at 300 x 300.
    type("hh");
    expectPicture(start_, "h three times");
    EXPECT_EQ(programOutput(), "") << "h prints nothing";
}

// F12 saves the window's picture, without the list, under the next free name,
// and says so.
TEST_F(ControlsTest, F12SavesTheWindowsPictureUnderTheNextFreeName)
{
    type("x");
    const RgbImage turned = settledChange(start_, "x");
    key(XK_F12);
    EXPECT_EQ(awaitOutputLines(false, 1), "saved vase-001.png\n");
    RgbImage file;
    ASSERT_TRUE(readPng(workPath("vase-001.png"), file));
    EXPECT_EQ(countDifferences(file, turned), 0)
        << "the file " << saveTestPicture(file, "vase-001") << " is not the window's picture";

    type("h");
    settledChange(turned, "h");
    key(XK_F12);
    EXPECT_EQ(awaitOutputLines(false, 2), "saved vase-001.png\nsaved vase-002.png\n");
    ASSERT_TRUE(readPng(workPath("vase-002.png"), file));
    EXPECT_EQ(countDifferences(file, turned), 0)
        << "the file " << saveTestPicture(file, "vase-002") << " should not show the list";
    EXPECT_EQ(programStderr(), "");
}

// T saves one turn of the vase on screen under the next free name and says
// so: 60 frames, the first the very picture the window shows, the view left
// as it was.
TEST_F(ControlsTest, TSavesOneTurnOfTheVaseOnScreen)
{
    type("x");
    const RgbImage turned = settledChange(start_, "x");
    type("T");
    EXPECT_EQ(awaitOutputLines(false, 1), "saved vase-001.webp\n");
    EXPECT_EQ(programStderr(), "");
    DecodedAnimation animation;
    std::string why;
    ASSERT_TRUE(readWebpAnimation(workPath("vase-001.webp"), animation, why)) << why;
    EXPECT_EQ(animation.loopCount, 0);
    ASSERT_EQ(animation.frames.size(), std::size_t{60});
    EXPECT_EQ(countDifferences(animation.frames[0], turned), 0)
        << "the first frame " << saveTestPicture(animation.frames[0], "first-frame")
        << " is not the window's picture";
    EXPECT_GT(countDifferences(animation.frames[15], turned), 0) << "a quarter turn on";
    type("y");
    type("Y");
    expectPicture(turned, "T leaves the view as it was");
}

// The window started with the options of a piece to print.
class PrintVase : public VaseSession {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VaseSession::SetUp());
        copyDefaultTexture();
        ASSERT_NO_FATAL_FAILURE(launch(PRINT_OPTIONS));
    }

    static inline const std::vector<std::string> PRINT_OPTIONS = {
        "--height", "150", "--flat-base", "3", "--wall", "2"};
};

// g and G export the vase the window shows under the next free name and say
// so, each after its maker's line: the very files --export writes with the
// command's print options, at the tolerance whatever the window's mesh
// steps (the view's turn is not part of the model). admesh takes G's STL as
// one part with nothing to mend.
TEST_F(PrintVase, GAndCapitalGExportThePieceToPrintUnderTheNextFreeNames)
{
    type("qqSy");
    settledChange(start_, "qqSy");
    type("g");
    EXPECT_EQ(awaitOutputLines(false, 1), "saved vase-001.glb\n");
    type("GG");
    EXPECT_EQ(awaitOutputLines(false, 3),
              "saved vase-001.glb\nsaved vase-001.stl\nsaved vase-002.stl\n");
    std::string figures;
    for (const char* name : {"vase-001.glb", "vase-001.stl", "vase-002.stl"}) {
        figures += std::string(name) + PRINT_FIGURES;
    }
    EXPECT_EQ(programStderr(), figures);

    ChildOptions options;
    options.workDir = workPath("");
    options.stdoutPath = workPath("run.out");
    options.stderrPath = workPath("run.err");
    for (const char* format : {"glb", "stl"}) {
        const std::string same = std::string("same.") + format;
        std::vector<std::string> argv = {build_tree::PROGRAM_ALONE, "--export", same};
        argv.insert(argv.end(), PRINT_OPTIONS.begin(), PRINT_OPTIONS.end());
        const FinishedRun run = runWithoutDisplay(argv, options, EXPORT_TIMEOUT);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto exported = test_files::readFile(workPath(same));
        EXPECT_FALSE(exported.empty());
        EXPECT_TRUE(test_files::readFile(workPath(std::string("vase-001.") + format)) == exported)
            << "the key and --export wrote different ." << format << " files";
    }
    EXPECT_TRUE(test_files::readFile(workPath("vase-002.stl")) ==
                test_files::readFile(workPath("same.stl")));
    const FinishedRun admesh =
        runWithoutDisplay({"admesh", "vase-001.stl"}, options, EXPORT_TIMEOUT);
    ASSERT_EQ(admesh.status, 0) << admesh.err;
    for (const char* line : {"Number of parts       :     1", "Degenerate facets     :     0",
                             "Edges fixed           :     0", "Facets removed        :     0",
                             "Facets added          :     0", "Facets reversed       :     0",
                             "Backwards edges       :     0", "Normals fixed         :     0"}) {
        EXPECT_NE(admesh.out.find(line), std::string::npos) << line << " in\n" << admesh.out;
    }
}

// With its working folder gone, F12 says why on stderr, once, and the
// program goes on answering.
TEST_F(ControlsTest, F12InAFolderThatIsGoneSaysSoAndGoesOn)
{
    std::filesystem::remove_all(workPath(""));
    key(XK_F12);
    const std::string err = awaitOutputLines(true, 1);
    EXPECT_EQ(err.rfind("vase: cannot save vase-001.png: ", 0), 0U) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    type("x");
    settledChange(start_, "x after the failed save");
    EXPECT_TRUE(isRunning(vase_));
    EXPECT_EQ(programStdout(), "");
}
