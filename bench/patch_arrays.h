// One quarter of the vase evaluated once, on the CPU, into the arrays that
// glDrawElements draws: the same grid, positions, normals, texture
// coordinates and triangles as glEvalMesh2 produces from the same net.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/vase_scene.h"

namespace bench {

struct PatchArrays {
    std::vector<float> positions;        // x, y, z per grid point, u fastest
    std::vector<float> normals;          // unit dP/du x dP/dv, zero where it vanishes
    std::vector<float> texCoords;        // s, t per grid point
    std::vector<std::uint32_t> indices;  // GL_TRIANGLES, in the evaluator's strip order
};

PatchArrays evaluatePatch(const ControlNet& net, int steps);

}  // namespace bench
