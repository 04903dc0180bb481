// The keys for a demonstration: the turntable, zoom from the keyboard and
// one key back to the start view, on the real program.
#include "vase_session.h"

// After GoogleTest, through vase_session.h: Xlib's macros clash with it.
#include <X11/keysym.h>

#include <thread>

#include "frame_counter.h"

namespace {

// Long enough that a timer left running would have drawn dozens of frames.
constexpr std::chrono::seconds IDLE_WATCH{2};

}  // namespace

class ClassroomKeysTest : public DefaultVase {
protected:
    void notch(int button)
    {
        pressButton(display_, button);
        releaseButton(display_, button);
        XSync(display_, False);
    }

    // Waits for a picture unlike `before`, settled or not: a turning vase
    // never settles.
    bool awaitOtherPicture(const RgbImage& before, const std::string& label, RgbImage& seen)
    {
        const PictureWait wait = waitForPicture(
            display_, window_,
            [&](const RgbImage& shot) { return countDifferences(shot, before) > 0; },
            PICTURE_TIMEOUT);
        seen = wait.last;
        if (!wait.met) {
            reportPicture(wait.last, label, "after " + label + ": the picture stayed the same");
        }
        return wait.met;
    }
};

// t sets the vase turning with no more input: the picture changes, and
// changes again. t again stops it: the picture settles, and over two idle
// seconds not one frame is drawn, so no timer is left asking for frames.
TEST_F(ClassroomKeysTest, TStartsTheTurntableAndTAgainLeavesItStill)
{
    type("t");
    RgbImage turning;
    ASSERT_TRUE(awaitOtherPicture(start_, "t", turning));
    RgbImage later;
    ASSERT_TRUE(awaitOtherPicture(turning, "t, then waiting", later));

    type("t");
    const PictureWait still =
        waitForSettled(display_, window_, vase_.pid, SETTLE_QUIET, PICTURE_TIMEOUT);
    ASSERT_TRUE(still.met) << "the picture never settled after t twice; "
                           << saveTestPicture(still.last, "still-turning");
    EXPECT_GT(countDifferences(still.last, start_), 0) << "stopped where it had turned to";

    FrameCounter frames;
    ASSERT_TRUE(startCountingFrames(display_, window_, frames)) << "no Damage extension";
    std::this_thread::sleep_for(IDLE_WATCH);
    const double drawn = framesDrawn(frames);
    stopCountingFrames(frames);
    EXPECT_EQ(drawn, 0.0) << "frames drawn over two idle seconds after the turntable stopped";
    EXPECT_EQ(countDifferences(capture(), still.last), 0);
}

// Keys, drags and the wheel work while the vase turns, and r stops it and
// gives back the first frame.
TEST_F(ClassroomKeysTest, RWhileTurningStopsAndGivesBackTheFirstFrame)
{
    type("t");
    RgbImage turning;
    ASSERT_TRUE(awaitOtherPicture(start_, "t", turning));
    drag(SHIFT, 150, 150, 30, 20);
    drag(ALT, 150, 150, -20, 10);
    notch(WHEEL_AWAY);
    type("xx");
    type("r");
    expectPicture(start_, "t, drags, a notch and keys while turning, then r");
}

// + (Shift and =), = and - zoom exactly as one notch of the wheel: each key's
// picture is undone by the opposite notch and made again by its own notch.
TEST_F(ClassroomKeysTest, ZoomKeysShowThePictureOfAWheelNotch)
{
    struct Case {
        KeySym key;
        unsigned modifiers;
        const char* name;
        int notch;
        int opposite;
    };
    for (const Case c : {Case{XK_equal, SHIFT, "+", WHEEL_AWAY, WHEEL_TOWARDS},
                         Case{XK_equal, NO_MODIFIERS, "=", WHEEL_AWAY, WHEEL_TOWARDS},
                         Case{XK_minus, NO_MODIFIERS, "-", WHEEL_TOWARDS, WHEEL_AWAY}}) {
        const std::string name = std::string("the key ") + c.name;
        key(c.key, c.modifiers);
        const RgbImage keyed = settledChange(start_, name);
        notch(c.opposite);
        expectPicture(start_, name + ", then the opposite notch");
        notch(c.notch);
        expectPicture(keyed, "the notch matching " + name);
        notch(c.opposite);
        if (!expectPicture(start_, name + ": back to the start")) {
            return;  // each wait that fails takes the full timeout
        }
    }
}

// After turns, rolls, zoom and pan by drag, wheel and key, r gives back the
// first frame pixel for pixel; the wire frame it leaves as it is.
TEST_F(ClassroomKeysTest, RGivesBackTheFirstFrameAndKeepsWhatIsShown)
{
    drag(SHIFT, 150, 150, 40, -25);
    drag(SHIFT | CTRL, 150, 150, 15, 30);
    drag(CTRL, 150, 150, 0, 35);
    drag(ALT, 150, 150, -30, 20);
    notch(WHEEL_TOWARDS);
    type("xyzY");
    key(XK_Prior);
    key(XK_Right, ALT);
    key(XK_equal, SHIFT);
    settledChange(start_, "drags, a notch and keys");
    type("r");
    expectPicture(start_, "r");

    type("a");
    const RgbImage wire = settledChange(start_, "a");
    drag(SHIFT, 150, 150, 25, 25);
    key(XK_minus);
    settledChange(wire, "a drag and - on the wire frame");
    type("r");
    expectPicture(wire, "r on the wire frame: the wire frame stays");
    type("a");
    expectPicture(start_, "a again");
}
