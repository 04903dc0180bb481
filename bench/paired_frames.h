// The program's frame against the bare evaluator frame drawn next to it,
// round after round, so that both see the same load from other processes.
#pragma once

namespace bench {

struct PairedResult {
    double programMs;  // median frame over the rounds
    double bareMs;
    double ratio;  // median of the rounds' ratios program / bare
    int rounds;
};

// Rounds of program, bare, bare, program frames at the given grid.
PairedResult measureRounds(int steps, int rounds);

}  // namespace bench
