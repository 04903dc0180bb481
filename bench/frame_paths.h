// The three ways of drawing the same frame that the benchmark compares.
// Each leaves the picture finished (glFinish) when it returns.
#pragma once

#include "patch_arrays.h"
#include "scene/vase_scene.h"

namespace bench {

// The program's own frame: its display callback, nothing else.
void drawProgramFrame();

// The same evaluator calls and rotations with nothing around them. Needs
// the program's start-up state plus what its frame switches on.
void prepareBareEvaluators();
void drawBareEvaluatorFrame(const ControlNet& net, int steps);

// The same triangles from buffers evaluated once: the least a frame can cost.
void uploadArrays(const PatchArrays& arrays);
void drawArrayFrame();
void releaseArrays();

}  // namespace bench
