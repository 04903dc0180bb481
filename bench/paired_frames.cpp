#include "paired_frames.h"

#include <algorithm>
#include <vector>

#include "bench_context.h"
#include "frame_paths.h"
#include "scene/vase_scene.h"

namespace bench {

namespace {

void togglePanel() { pressKey('e'); }

void toggleOverlays()
{
    for (const char key : {'1', '2', '3', '4', '5', '6'}) {
        pressKey(key);
    }
}

}  // namespace

double medianOf(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

PairedResult measureRounds(int steps, int rounds)
{
    // Both paths share one state: the program's frame leaves on what the
    // bare frame needs, and the bare frame loads the same map and grid.
    startProgram();
    setGridByKeys(steps);
    prepareBareEvaluators();
    ControlNet net;
    fillControlNet(workingProfile(bench::benchVase()), net);
    return measurePaired(
        rounds, drawProgramFrame, [&net, steps] { drawBareEvaluatorFrame(net, steps); }, [] {});
}

PairedResult measurePanelRounds(int steps, int rounds)
{
    startProgram();
    setGridByKeys(steps);
    // One frame of each first, so that llvmpipe has compiled its shaders
    // for the panel's state before anything is timed; the rounds start
    // with the panel shown.
    drawProgramFrame();
    togglePanel();
    drawProgramFrame();
    return measurePaired(rounds, drawProgramFrame, drawProgramFrame, togglePanel);
}

PairedResult measureOverlayRounds(int steps, int rounds)
{
    startProgram();
    setGridByKeys(steps);
    drawProgramFrame();
    toggleOverlays();
    drawProgramFrame();
    return measurePaired(rounds, drawProgramFrame, drawProgramFrame, toggleOverlays);
}

}  // namespace bench
