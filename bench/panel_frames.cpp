/*
 * Times the program's frame with the profile panel hidden and shown, alternating round after round
 * so both kinds see the same load. Each round draws hidden, shown, shown, hidden, and pressing the
 * panel's key (untimed) switches between them. The result holds the median of each kind's frames
 * and the median of the per-round ratios.
 */
#include "panel_frames.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_context.h"
#include "frame_paths.h"
#include "scene/vase_scene.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Takes its vector by value, so sorting leaves the caller's copy alone; an even count averages the
// two middle values, e.g. {1, 2, 3, 4} gives 2.5.
double median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double timedFrameMs()
{
    const Clock::time_point start = Clock::now();
    drawProgramFrame();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void togglePanel() { pressKey('e'); }

}  // namespace

PanelResult measurePanelRounds(int steps, int rounds)
{
    startProgram();
    setGridByKeys(steps);
    // One frame of each first, so that llvmpipe has compiled its shaders
    // for the panel's state before anything is timed.
    drawProgramFrame();
    togglePanel();
    drawProgramFrame();
    // The second toggle hides the panel again, so every round starts from the hidden state the
    // loop expects.
    togglePanel();
    std::vector<double> hidden;
    std::vector<double> shown;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double hiddenFirst = timedFrameMs();
        togglePanel();
        const double shownFirst = timedFrameMs();
        const double shownSecond = timedFrameMs();
        togglePanel();
        const double hiddenSecond = timedFrameMs();
        hidden.insert(hidden.end(), {hiddenFirst, hiddenSecond});
        shown.insert(shown.end(), {shownFirst, shownSecond});
        // Each round's ratio is the sum of its shown frames over the sum of its hidden frames;
        // e.g. 6 + 6 against 4 + 4 gives 1.5.
        ratios.push_back((shownFirst + shownSecond) / (hiddenFirst + hiddenSecond));
    }
    return {median(hidden), median(shown), median(ratios), rounds};
}

}  // namespace bench
