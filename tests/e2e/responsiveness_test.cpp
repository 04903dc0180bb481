// At a dense mesh, a burst of motion events must not leave a backlog of
// frames: redisplays coalesce, so however many events wait for the program,
// it draws the picture of the last one in a frame or two. The frames are
// counted, not timed, so a loaded machine cannot change the verdict.
#include "vase_session.h"

// After GoogleTest, through vase_session.h: Xlib's macros clash with it.
#include <X11/extensions/XTest.h>

#include "frame_counter.h"

#include <csignal>
#include <cstdio>

namespace {

constexpr int DENSITY_PRESSES = 180;  // 20 + 180 = 200 steps each way
constexpr int BURST_EVENTS = 2000;
constexpr int BUNCH_EVENTS = 100;
// The frame the events came in during, one for them all, and one more in
// case the program reads them from its connection in two goes. A program
// that draws once per event draws about BURST_EVENTS.
constexpr double MOST_FRAMES = 3.0;

}  // namespace

class ResponsivenessTest : public DefaultVase {
protected:
    // The burst: the pointer wanders and ends 30 right and 10 down. Each
    // motion adds its own step, so only the last event gives the one-motion
    // drag's picture.
    void sendBurst()
    {
        movePointer(display_, rootX(150), rootY(150));
        pressModifiers(display_, SHIFT);
        pressButton(display_, LEFT_BUTTON);
        for (int i = 1; i < BURST_EVENTS; ++i) {
            XTestFakeMotionEvent(display_, -1, rootX(150 + (i * 37) % 121 - 60),
                                 rootY(150 + (i * 53) % 91 - 45), CurrentTime);
            if (i % BUNCH_EVENTS == 0) {
                XSync(display_, False);
            }
        }
        XTestFakeMotionEvent(display_, -1, rootX(180), rootY(160), CurrentTime);
        releaseButton(display_, LEFT_BUTTON);
        releaseModifiers(display_, SHIFT);
        XSync(display_, False);
    }
};

TEST_F(ResponsivenessTest, MotionBurstAtDenseMeshEndsInFewFrames)
{
    type(std::string(DENSITY_PRESSES, 'q') + std::string(DENSITY_PRESSES, 's'));
    const RgbImage dense = settledChange(start_, "q and s pressed 180 times each");
    ASSERT_FALSE(HasFailure());

    // The picture the burst must end in: the same drag in one motion.
    drag(SHIFT, 150, 150, 30, 10, 1);
    const RgbImage final = settledChange(dense, "Shift drag (30, 10) in one motion");
    drag(SHIFT, 180, 160, -30, -10, 1);
    ASSERT_TRUE(expectPicture(dense, "the reverse drag"));

    // The whole burst waits for the program at once, as it would behind a
    // frame that takes for ever: the program is stopped while it is sent.
    FrameCounter frames;
    ASSERT_TRUE(startCountingFrames(display_, window_, frames)) << "no Damage extension";
    ASSERT_EQ(kill(vase_.pid, SIGSTOP), 0);
    sendBurst();
    ASSERT_EQ(kill(vase_.pid, SIGCONT), 0);
    const bool ended = expectPicture(final, "the burst of 2000 motion events");
    const double drawn = framesDrawn(frames);
    stopCountingFrames(frames);

    std::printf("[ frames ] 200 x 200 mesh: %.2f frames after %d motion events\n", drawn,
                BURST_EVENTS);
    RecordProperty("frames_after_burst", static_cast<int>(drawn * 100));
    // Counted whether or not the picture came: a program that draws once per
    // event is still drawing the backlog when the wait gives up.
    EXPECT_LE(drawn, MOST_FRAMES) << "the program drew " << drawn << " frames for one burst of "
                                  << BURST_EVENTS << " motion events: frames queued up";
    if (ended) {
        EXPECT_GE(drawn, 1.0) << "the final picture came without a frame being counted";
    }
}
