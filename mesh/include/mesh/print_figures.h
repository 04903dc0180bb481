// The numbers a maker checks before printing the vase, worked out from the
// profile itself rather than from any mesh: how big the piece is, what it
// stands on, how much material it takes and where it overhangs.
#pragma once

#include <array>
#include <span>

#include "mesh/vase_mesh.h"

// A slicer's first layer: what lies below it is printed on the bed.
inline constexpr double PRINT_FIRST_LAYER_MM = 0.2;
// The hint's cut: the least whole millimetre at which the side leans no
// more than this from vertical, no higher than a tenth of the vase.
inline constexpr double PRINT_HINT_LEAN_DEGREES = 80.0;
inline constexpr double PRINT_HINT_MOST_SHARE = 0.1;
// What a printer lays down without support: the window marks the curve
// where the outside leans further from vertical than this.
inline constexpr double PRINT_SUPPORT_FREE_DEGREES = 45.0;

struct PrintFigures {
    double tallMm;
    double wideMm;
    double baseMm;     // across the disc it stands on; 0 on a point or a ring
    double volumeMm3;  // the material's, the wall's when hollow
    // The steepest angle from vertical of the outside where it faces
    // downward at or above the first layer, and its height; none when the
    // outside never faces down there.
    bool overhangs;
    double overhangDegrees;
    double overhangAtMm;
    // With no base: whether it stands on the axis (a point) rather than on
    // a ring, and what a cut would give, when one can be made.
    bool onPoint;
    bool hinted;
    double hintCutMm;
    double hintBaseMm;
};

// The figures of the piece the request makes. False with the reason in
// `problem` when it cannot be made, as buildMeshShape would say.
bool measurePrint(const MeshRequest& request, PrintFigures& figures, MeshProblem& problem);

// The figures as the maker reads them, for example "200.0 mm tall, 133.6
// mm wide, base 0.0 mm across, 1006.3 cm³, steepest overhang 88° from
// vertical at 0.2 mm", or "..., no overhang".
using PrintText = std::array<char, 192>;
PrintText printFiguresText(const PrintFigures& figures);

// The parts of the profile's curve, by its own parameter v from its first
// point to its last, where the outside faces downward and leans more than
// `degrees` from vertical: as the figures' overhang, over the whole curve.
struct CurveRange {
    double from;
    double to;
};
inline constexpr int PRINT_MAX_OVERHANG_RANGES = 32;
struct OverhangRanges {
    std::array<CurveRange, PRINT_MAX_OVERHANG_RANGES> range;
    int count;
};
OverhangRanges findOverhangs(std::span<const ProfilePoint> profile, double degrees);
