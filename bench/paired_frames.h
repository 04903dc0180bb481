// Two kinds of frame drawn next to each other, round after round, so that
// both see the same load from other processes: the program's frame against
// the bare evaluator frame, and the frame with the profile panel shown
// against the frame without it, and the frame with every overlay against
// the plain one.
#pragma once

#include <chrono>
#include <vector>

namespace bench {

struct PairedResult {
    double firstMs;  // median frame of the first kind over the rounds
    double secondMs;
    double ratio;  // median of the rounds' ratios first / second
    int rounds;
};

double medianOf(std::vector<double> values);

template <typename Draw>
double timedMs(Draw draw)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    draw();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Rounds of first, second, second, first frames: whatever a frame's place
// in the round or a steady drift in the load does, it does to both alike.
// `change` (untimed) goes from the state one kind draws in to the other's;
// the first kind's state is the one in force when this is called.
template <typename First, typename Second, typename Change>
PairedResult measurePaired(int rounds, First first, Second second, Change change)
{
    std::vector<double> firsts;
    std::vector<double> seconds;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const double firstBefore = timedMs(first);
        change();
        const double secondBefore = timedMs(second);
        const double secondAfter = timedMs(second);
        change();
        const double firstAfter = timedMs(first);
        firsts.insert(firsts.end(), {firstBefore, firstAfter});
        seconds.insert(seconds.end(), {secondBefore, secondAfter});
        ratios.push_back((firstBefore + firstAfter) / (secondBefore + secondAfter));
    }
    return {medianOf(firsts), medianOf(seconds), medianOf(ratios), rounds};
}

// The program's frame (first) against the bare evaluators' (second) at the
// given grid.
PairedResult measureRounds(int steps, int rounds);

// The frame with the profile panel shown (first) against hidden (second)
// at the given grid; the panel is shown and hidden with its key between
// the frames, untimed.
PairedResult measurePanelRounds(int steps, int rounds);

// The frame with every overlay shown, 1 to 6 (first), against the plain
// frame (second) at the given grid, the overlays' keys pressed between the
// frames, untimed.
PairedResult measureOverlayRounds(int steps, int rounds);

}  // namespace bench
