// The frame with the profile panel shown against the frame without it,
// drawn next to each other round after round, so that both see the same
// load from other processes.
#pragma once

namespace bench {

struct PanelResult {
    double hiddenMs;  // median frame over the rounds
    double shownMs;
    double ratio;  // median of the rounds' ratios shown / hidden
    int rounds;
};

// Rounds of hidden, shown, shown, hidden frames at the given grid; the
// panel is shown and hidden with its key between the frames, untimed.
PanelResult measurePanelRounds(int steps, int rounds);

}  // namespace bench
