// At a dense mesh, a burst of motion events must not leave a backlog of
// frames: redisplays coalesce, and the last event's picture shows within a
// few frame times.
#include "vase_session.h"

// After GoogleTest, through vase_session.h: Xlib's macros clash with it.
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int DENSITY_PRESSES = 180;  // 20 + 180 = 200 steps each way
constexpr int BURST_EVENTS = 2000;
constexpr int BUNCH_EVENTS = 100;
constexpr std::chrono::milliseconds BUNCH_PAUSE{25};
constexpr int FRAME_SAMPLES = 6;  // even: x and X in turn end where they began
// "A few frame times": the frame under way when the burst ends, one frame for
// everything that arrived meanwhile, and slack for the polling.
constexpr double FRAME_BUDGET = 4.0;
constexpr double POLLING_SLACK_SECONDS = 0.05;

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

using ResponsivenessTest = DefaultVase;

TEST_F(ResponsivenessTest, MotionBurstAtDenseMeshEndsWithinFewFrames)
{
    type(std::string(DENSITY_PRESSES, 'q') + std::string(DENSITY_PRESSES, 's'));
    // Frames take a few hundred milliseconds now: a quiet of several frames
    // tells the last one from a pause between two.
    const RgbImage dense =
        settledChange(start_, "q and s pressed 180 times each", std::chrono::milliseconds(1500));
    ASSERT_FALSE(HasFailure());

    // One frame: from a key's arrival to its picture, x and X in turn.
    std::vector<double> frames;
    RgbImage turned;
    for (int i = 0; i < FRAME_SAMPLES; ++i) {
        const bool forth = i % 2 == 0;
        const RgbImage& from = forth ? dense : turned;
        type(forth ? "x" : "X");
        const Clock::time_point sent = Clock::now();
        const PictureWait changed = waitForPicture(
            display_, window_,
            [&](const RgbImage& shot) { return countDifferences(shot, from) > 0; },
            PICTURE_TIMEOUT);
        ASSERT_TRUE(changed.met) << "a key at the dense mesh changed nothing";
        frames.push_back(secondsBetween(sent, Clock::now()));
        if (forth) {
            turned = waitForSettledChange(display_, window_, vase_.pid, dense, SETTLE_QUIET,
                                          PICTURE_TIMEOUT)
                         .last;
        } else {
            ASSERT_TRUE(expectPicture(dense, "x then X at the dense mesh"));
        }
    }
    std::sort(frames.begin(), frames.end());
    const double frame = frames[frames.size() / 2];

    // The picture the burst must end in: the same drag in one motion.
    drag(SHIFT, 150, 150, 30, 10, 1);
    const RgbImage final = settledChange(dense, "Shift drag (30, 10) in one motion");
    drag(SHIFT, 180, 160, -30, -10, 1);
    ASSERT_TRUE(expectPicture(dense, "the reverse drag"));

    // The burst: the pointer wanders and ends 30 right and 10 down. Each
    // motion adds its own step, so only the last event gives that picture.
    const Clock::time_point burstStart = Clock::now();
    movePointer(display_, rootX(150), rootY(150));
    pressModifiers(display_, SHIFT);
    pressButton(display_, LEFT_BUTTON);
    for (int i = 1; i < BURST_EVENTS; ++i) {
        XTestFakeMotionEvent(display_, -1, rootX(150 + (i * 37) % 121 - 60),
                             rootY(150 + (i * 53) % 91 - 45), CurrentTime);
        // In bunches, so that events keep coming while frames are drawn.
        if (i % BUNCH_EVENTS == 0) {
            XSync(display_, False);
            std::this_thread::sleep_for(BUNCH_PAUSE);
        }
    }
    XTestFakeMotionEvent(display_, -1, rootX(180), rootY(160), CurrentTime);
    releaseButton(display_, LEFT_BUTTON);
    releaseModifiers(display_, SHIFT);
    XSync(display_, False);
    const Clock::time_point burstEnd = Clock::now();
    const PictureWait ended = waitForPicture(
        display_, window_, [&](const RgbImage& shot) { return countDifferences(shot, final) == 0; },
        PICTURE_TIMEOUT);
    const double toFinal = secondsBetween(burstEnd, Clock::now());

    std::printf(
        "[ timing ] 200 x 200 mesh: frame %.1f ms (median of %d, %.1f..%.1f); %d motion "
        "events sent in %.1f ms; final picture %.1f ms after the last one\n",
        frame * 1e3, FRAME_SAMPLES, frames.front() * 1e3, frames.back() * 1e3, BURST_EVENTS,
        secondsBetween(burstStart, burstEnd) * 1e3, toFinal * 1e3);
    RecordProperty("frame_ms", static_cast<int>(frame * 1e3));
    RecordProperty("burst_to_final_ms", static_cast<int>(toFinal * 1e3));
    if (!ended.met) {
        reportPicture(ended.last, "burst",
                      "after the burst: expected the picture of the one-motion "
                      "drag; it never came");
        return;
    }
    EXPECT_LE(toFinal, FRAME_BUDGET * frame + POLLING_SLACK_SECONDS)
        << "the final picture came " << toFinal * 1e3 << " ms after the last event, over "
        << FRAME_BUDGET << " frames of " << frame * 1e3 << " ms: frames queued up";
}
