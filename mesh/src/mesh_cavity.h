// The hollow inside the vase: every point of the piece at least the wall
// away from the surface of revolution (in a meridian plane, the distance to
// the profile's curve) and at least the floor above the piece's base. Its
// edge in the (radius, height) plane, from the mouth down to the axis, is
// what the inside of the files follows.
#pragma once

#include <span>

#include "mesh/vase_mesh.h"
#include "mesh_curve.h"

struct CavityRequest {
    const SizedCurve* sized;
    double cutMm;  // the piece's base: the cut, or 0 without one
    double cutT;   // where the cut meets the curve, or 0
    double wallMm;
    double floorMm;
    double toleranceMm;
};

struct Cavity {
    // From the rim's inner edge, on the mouth's height, down the inside and
    // along the floor to the axis: the first point's height is the mouth's
    // as the profile gives it, the last point's radius exactly 0.
    std::span<Planar> edge;
    int points;
    double volumeMm3;
};

// Finds the cavity; its edge goes into cavity.edge, at most its size in
// points. False with the reason in `problem` when there is no cavity, or
// when it would not open through the mouth as one hollow.
bool findCavity(const CavityRequest& request, Cavity& cavity, MeshProblem& problem);
