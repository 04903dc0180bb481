// Frame time of the program against the bare evaluator calls and against
// vertex buffers evaluated once, offscreen in Mesa's software renderer, at
// growing grid densities. Prints the ratios and whether the program stays
// within 5 % of the bare evaluators.
//
// Usage: frame_bench [--smoke] [Google Benchmark flags, e.g. --benchmark_out=FILE.json]
//   --smoke: each path once at the coarsest grid, one frame, one round: the
//   test suite's check that the benchmark still runs; its figures mean nothing.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bench_context.h"
#include "bench_numbers.h"
#include "frame_paths.h"
#include "paired_frames.h"
#include "patch_arrays.h"
#include "scene/vase_scene.h"

namespace {

constexpr std::array<int, 5> GRIDS = {20, 50, 100, 200, 400};
constexpr double TARGET_RATIO = 1.05;
constexpr double INTERACTIVE_FPS = 60.0;

constexpr const char* PROGRAM = "program_frame";
constexpr const char* BARE = "bare_evaluators";
constexpr const char* ARRAYS = "vertex_arrays";

// What this run measures: every grid, or with --smoke the coarsest once.
struct RunScope {
    std::span<const int> grids;
    bool smoke;
};

// About a tenth of a second per repetition, one frame at 200 x 200 and up,
// so that many short repetitions of the three paths alternate and their
// median sheds the load that other processes put on the machine.
int iterationsFor(int steps, const RunScope& scope)
{
    if (scope.smoke) {
        return 1;
    }
    if (steps <= 20) {
        return 40;
    }
    if (steps <= 50) {
        return 10;
    }
    return steps <= 100 ? 3 : 1;
}

void setCounters(benchmark::State& state, int steps)
{
    state.counters["quads"] = 4.0 * steps * steps;
    state.counters["grid"] = steps;
}

void programFrame(benchmark::State& state)
{
    const int steps = static_cast<int>(state.range(0));
    bench::startProgram();
    bench::setGridByKeys(steps);
    for (auto _ : state) {
        bench::drawProgramFrame();
    }
    setCounters(state, steps);
}

void bareEvaluators(benchmark::State& state)
{
    const int steps = static_cast<int>(state.range(0));
    bench::startProgram();
    bench::prepareBareEvaluators();
    ControlNet net;
    fillControlNet(workingProfile(bench::benchVase()), net);
    for (auto _ : state) {
        bench::drawBareEvaluatorFrame(net, steps);
    }
    setCounters(state, steps);
}

void vertexArrays(benchmark::State& state)
{
    const int steps = static_cast<int>(state.range(0));
    bench::startProgram();
    ControlNet net;
    fillControlNet(workingProfile(bench::benchVase()), net);
    bench::uploadArrays(bench::evaluatePatch(net, steps));
    for (auto _ : state) {
        bench::drawArrayFrame();
    }
    bench::releaseArrays();
    setCounters(state, steps);
}

struct FrameTime {
    double wallMs;     // the frame as the user waits for it
    double mainCpuMs;  // the calling thread only: evaluation and GL calls, not rasterisation
};

// The console report as usual, plus the median (or single) time per frame
// of every path and grid, for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (run.error_occurred || (!median && !single)) {
                continue;
            }
            const double toMs = 1000.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            times_[{run.run_name.function_name, bench::numberOr(run.run_name.args, 0)}] = {
                run.GetAdjustedRealTime() * toMs, run.GetAdjustedCPUTime() * toMs};
        }
    }

    // Milliseconds per frame, or negative values when the run is missing.
    [[nodiscard]] FrameTime frameMs(const std::string& path, int steps) const
    {
        const auto found = times_.find({path, steps});
        return found == times_.end() ? FrameTime{-1.0, -1.0} : found->second;
    }

private:
    std::map<std::pair<std::string, int>, FrameTime> times_;
};

// Rounds of four frames for the program-to-bare ratio: about a second per
// grid up to 100 x 100, and enough rounds at the long frames of the dense
// grids for their median to shed a passing load.
int roundsFor(int steps, const RunScope& scope)
{
    if (scope.smoke) {
        return 1;
    }
    if (steps <= 20) {
        return 51;
    }
    if (steps <= 50) {
        return 21;
    }
    return steps <= 200 ? 11 : 7;
}

void printSummary(const SummaryReporter& reporter, const RunScope& scope)
{
    for (const int steps : scope.grids) {
        const FrameTime program = reporter.frameMs(PROGRAM, steps);
        const FrameTime bare = reporter.frameMs(BARE, steps);
        const FrameTime arrays = reporter.frameMs(ARRAYS, steps);
        if (program.wallMs <= 0.0 || bare.wallMs <= 0.0 || arrays.wallMs <= 0.0) {
            std::printf("\nNo summary: some runs are missing (filtered out or failed)\n");
            return;
        }
    }
    std::printf("\nProgram and bare frames side by side, in rounds of four...\n");
    std::array<bench::PairedResult, GRIDS.size()> paired{};
    for (std::size_t g = 0; g < scope.grids.size(); ++g) {
        paired[g] = bench::measureRounds(scope.grids[g], roundsFor(scope.grids[g], scope));
    }

    std::printf("\nTime per frame, OSMesa llvmpipe %d x %d, glFinish included\n",
                bench::WINDOW_SIZE, bench::WINDOW_SIZE);
    std::printf(
        "  1 program: display() at the grid set by the q and s keys\n"
        "  2 bare:    glMap2f, glMapGrid2f, glEvalMesh2 for four quarters, nothing else\n"
        "  3 arrays:  the same triangles from buffers evaluated once, glDrawElements\n"
        "  ms: median of the benchmark's repetitions; paired: 1/2 as the median of\n"
        "  rounds of 1, 2, 2, 1 frames back to back; cpu 1/2: the calling thread's\n"
        "  CPU time (evaluation and GL calls, not llvmpipe's rasterising threads)\n");
    std::printf("%9s %8s %10s %10s %10s %7s %7s %7s %7s %8s\n", "grid", "quads", "1 ms", "2 ms",
                "3 ms", "1/2", "1/3", "paired", "cpu 1/2", "1 fps");
    double worst = 0.0;
    int worstGrid = 0;
    int interactiveGrid = 0;
    for (std::size_t g = 0; g < scope.grids.size(); ++g) {
        const int steps = scope.grids[g];
        const FrameTime program = reporter.frameMs(PROGRAM, steps);
        const FrameTime bare = reporter.frameMs(BARE, steps);
        const FrameTime arrays = reporter.frameMs(ARRAYS, steps);
        const double fps = 1000.0 / program.wallMs;
        std::printf("%4d x %-3d %8d %10.3f %10.3f %10.3f %7.3f %7.2f %7.3f %7.3f %8.1f\n", steps,
                    steps, 4 * steps * steps, program.wallMs, bare.wallMs, arrays.wallMs,
                    program.wallMs / bare.wallMs, program.wallMs / arrays.wallMs, paired[g].ratio,
                    program.mainCpuMs / bare.mainCpuMs, fps);
        if (paired[g].ratio > worst) {
            worst = paired[g].ratio;
            worstGrid = steps;
        }
        if (fps >= INTERACTIVE_FPS) {
            interactiveGrid = std::max(interactiveGrid, steps);
        }
    }
    std::printf("Target program/bare <= %.2f at every grid (paired): %s (worst %.3f at %d x %d)\n",
                TARGET_RATIO, worst <= TARGET_RATIO ? "met" : "MISSED", worst, worstGrid,
                worstGrid);
    if (interactiveGrid > 0) {
        std::printf("Densest measured grid at %.0f fps or more: %d x %d\n", INTERACTIVE_FPS,
                    interactiveGrid, interactiveGrid);
    } else {
        std::printf("No measured grid reaches %.0f fps\n", INTERACTIVE_FPS);
    }
}

// The profile panel's cost: the frame with it shown against the frame
// without it, at the default grid and at a dense one, each against its
// target.
struct PanelTarget {
    int steps;
    double ratio;
    int rounds;
};

constexpr std::array<PanelTarget, 2> PANEL_TARGETS = {{{20, 1.15, 51}, {200, 1.05, 11}}};

// With --smoke, one round at the first grid only.
void printPanelSummary(const RunScope& scope)
{
    std::printf("\nThe profile panel (e) shown against hidden, in rounds of four\n");
    std::printf("%9s %10s %10s %8s %8s\n", "grid", "hidden ms", "shown ms", "paired", "target");
    bool met = true;
    const std::span<const PanelTarget> targets =
        scope.smoke ? std::span<const PanelTarget>(PANEL_TARGETS).first(1)
                    : std::span<const PanelTarget>(PANEL_TARGETS);
    for (const PanelTarget& target : targets) {
        const bench::PairedResult result =
            bench::measurePanelRounds(target.steps, scope.smoke ? 1 : target.rounds);
        std::printf("%4d x %-3d %10.3f %10.3f %8.3f %8.2f %s\n", target.steps, target.steps,
                    result.secondMs, result.firstMs, result.ratio, target.ratio,
                    result.ratio <= target.ratio ? "met" : "MISSED");
        met = met && result.ratio <= target.ratio;
    }
    std::printf("Target panel shown/hidden within 1.15 at 20 x 20 and 1.05 at 200 x 200: %s\n",
                met ? "met" : "MISSED");
}

// The overlays' cost: every one of them shown against none, at the default
// grid and at a dense one, each against its target.
constexpr std::array<PanelTarget, 2> OVERLAY_TARGETS = {{{20, 1.5, 51}, {200, 1.2, 11}}};

void printOverlaySummary(const RunScope& scope)
{
    std::printf("\nEvery overlay (1 to 6) shown against none, in rounds of four\n");
    std::printf("%9s %10s %10s %8s %8s\n", "grid", "plain ms", "shown ms", "paired", "target");
    bool met = true;
    const std::span<const PanelTarget> targets =
        scope.smoke ? std::span<const PanelTarget>(OVERLAY_TARGETS).first(1)
                    : std::span<const PanelTarget>(OVERLAY_TARGETS);
    for (const PanelTarget& target : targets) {
        const bench::PairedResult result =
            bench::measureOverlayRounds(target.steps, scope.smoke ? 1 : target.rounds);
        std::printf("%4d x %-3d %10.3f %10.3f %8.3f %8.2f %s\n", target.steps, target.steps,
                    result.secondMs, result.firstMs, result.ratio, target.ratio,
                    result.ratio <= target.ratio ? "met" : "MISSED");
        met = met && result.ratio <= target.ratio;
    }
    std::printf("Target overlays shown/plain within 1.5 at 20 x 20 and 1.2 at 200 x 200: %s\n",
                met ? "met" : "MISSED");
}

// Counts the pixels where two frames differ by more than a rounding step.
int differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    constexpr int TOLERANCE = 2;
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])) > TOLERANCE) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// The comparison means nothing unless the three paths draw the same picture.
void checkSamePicture(int steps)
{
    bench::startProgram();
    bench::setGridByKeys(steps);
    bench::drawProgramFrame();
    const std::vector<std::uint8_t> program = bench::readPixels();

    bench::startProgram();
    bench::prepareBareEvaluators();
    ControlNet net;
    fillControlNet(workingProfile(bench::benchVase()), net);
    bench::drawBareEvaluatorFrame(net, steps);
    const std::vector<std::uint8_t> bare = bench::readPixels();

    bench::startProgram();
    bench::uploadArrays(bench::evaluatePatch(net, steps));
    bench::drawArrayFrame();
    const std::vector<std::uint8_t> arrays = bench::readPixels();
    bench::releaseArrays();

    std::printf(
        "Same picture at %3d x %-3d: pixels that differ from the program's frame: "
        "bare %d, arrays %d, of %d\n",
        steps, steps, differingPixels(program, bare), differingPixels(program, arrays),
        bench::WINDOW_SIZE * bench::WINDOW_SIZE);
}

void registerBenchmarks(const RunScope& scope)
{
    const int repetitions = scope.smoke ? 1 : 21;
    const std::array<std::pair<const char*, void (*)(benchmark::State&)>, 3> paths = {{
        {PROGRAM, programFrame},
        {BARE, bareEvaluators},
        {ARRAYS, vertexArrays},
    }};
    for (const int steps : scope.grids) {
        for (const auto& [name, function] : paths) {
            benchmark::RegisterBenchmark(name, function)
                ->Arg(steps)
                ->Iterations(iterationsFor(steps, scope))
                ->Repetitions(repetitions)
                ->ReportAggregatesOnly()
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Repetitions of the three paths alternate, so that load from other
    // processes falls on all of them alike; later flags override this one.
    std::vector<char*> arguments(argv, argv + argc);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    if (smoke) {
        arguments.erase(arguments.begin() + 1);
    }
    const RunScope scope = {
        smoke ? std::span<const int>(GRIDS).first(1) : std::span<const int>(GRIDS), smoke};
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 2;
    }
    if (!bench::createContext()) {
        std::fprintf(stderr, "frame_bench: cannot create an OSMesa context\n");
        return 1;
    }
    std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Also draws each path once, so that llvmpipe has compiled its shaders
    // for their state before any frame is timed.
    for (const int steps : scope.grids) {
        checkSamePicture(steps);
    }
    std::fflush(stdout);
    registerBenchmarks(scope);
    SummaryReporter reporter(isatty(STDOUT_FILENO) != 0 ? SummaryReporter::OO_ColorTabular
                                                        : SummaryReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter, scope);
    printPanelSummary(scope);
    printOverlaySummary(scope);
    benchmark::Shutdown();
    bench::releaseContext();
    return 0;
}
