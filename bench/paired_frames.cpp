#include "paired_frames.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_context.h"
#include "frame_paths.h"
#include "scene/vase_scene.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

template <typename Draw>
double timedMs(Draw draw)
{
    const Clock::time_point start = Clock::now();
    draw();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

PairedResult measureRounds(int steps, int rounds)
{
    // Both paths share one state: the program's frame leaves on what the
    // bare frame needs, and the bare frame loads the same map and grid.
    startProgram();
    setGridByKeys(steps);
    prepareBareEvaluators();
    ControlNet net;
    fillControlNet(workingProfile(bench::benchVase()), net);
    std::vector<double> program;
    std::vector<double> bare;
    std::vector<double> ratios;
    const auto drawBare = [&net, steps] { drawBareEvaluatorFrame(net, steps); };
    for (int round = 0; round < rounds; ++round) {
        // Program, bare, bare, program: whatever a frame's position in the
        // round or a steady drift in the load does, it does to both alike.
        const double programFirst = timedMs(drawProgramFrame);
        const double bareFirst = timedMs(drawBare);
        const double bareSecond = timedMs(drawBare);
        const double programSecond = timedMs(drawProgramFrame);
        program.insert(program.end(), {programFirst, programSecond});
        bare.insert(bare.end(), {bareFirst, bareSecond});
        ratios.push_back((programFirst + programSecond) / (bareFirst + bareSecond));
    }
    return {median(program), median(bare), median(ratios), rounds};
}

}  // namespace bench
