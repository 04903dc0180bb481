// Draws a number of frames of one path after the program's start-up, for
// counting instructions with callgrind: the count of N frames less the count
// of none, divided by N, is one frame's cost, repeatable on a busy machine.
//
// Usage: frame_profile program|bare|arrays|none GRID FRAMES
//   valgrind --tool=callgrind --callgrind-out-file=/dev/null frame_profile bare 20 20
#include <cstdio>
#include <cstring>

#include "bench_context.h"
#include "bench_numbers.h"
#include "frame_paths.h"
#include "patch_arrays.h"
#include "scene/vase_scene.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s program|bare|arrays|none GRID FRAMES\n", argv[0]);
        return 2;
    }
    const char* const path = argv[1];
    const int steps = bench::numberOr(argv[2], 0);
    const int frames = bench::numberOr(argv[3], -1);
    if (steps < 1 || frames < 0) {
        std::fprintf(stderr, "usage: %s program|bare|arrays|none GRID FRAMES\n", argv[0]);
        return 2;
    }
    if (!bench::createContext()) {
        std::fprintf(stderr, "frame_profile: cannot create an OSMesa context\n");
        return 1;
    }
    bench::startProgram();
    bench::setGridByKeys(steps);
    bench::prepareBareEvaluators();
    ControlNet net;
    fillControlNet(workingProfile(bench::benchVase()), net);
    bench::uploadArrays(bench::evaluatePatch(net, steps));
    // One frame of each path, in every run, so that shader compilation and
    // first-use costs fall into the baseline.
    bench::drawProgramFrame();
    bench::drawBareEvaluatorFrame(net, steps);
    bench::drawArrayFrame();
    for (int frame = 0; frame < frames; ++frame) {
        if (std::strcmp(path, "program") == 0) {
            bench::drawProgramFrame();
        } else if (std::strcmp(path, "bare") == 0) {
            bench::drawBareEvaluatorFrame(net, steps);
        } else if (std::strcmp(path, "arrays") == 0) {
            bench::drawArrayFrame();
        }
    }
    bench::releaseArrays();
    bench::releaseContext();
    return 0;
}
