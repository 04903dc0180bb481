// The vase as a piece to print: cut flat at the base, hollowed, its
// meridian from the axis at the base round the outside, over the rim, down
// the inside and back to the axis.
#pragma once

#include "mesh/vase_mesh.h"
#include "mesh_curve.h"

// Where the cut meets the profile, or why it cannot be made.
struct PrintCut {
    double heightMm;  // 0 without a cut
    double t;         // 0 without a cut
};
bool findPrintCut(const SizedCurve& sized, double heightMm, PrintCut& cut, MeshProblem& problem);

// The shape's rings and pieces in millimetres for a shaped request, the
// outside's steps already chosen (`alongSteps` even steps of t from the cut
// to the mouth). The heights stand on the cut. False with the reason in
// `problem`.
bool buildPrintRings(const MeshRequest& request, const SizedCurve& sized, int alongSteps,
                     MeshShape& shape, MeshProblem& problem);
