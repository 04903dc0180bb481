// The steps a tolerance asks for, and how the tolerance is shared out: the
// chords around the circle and along the profile each take a part of it,
// and the inside, offset from a finer copy of the profile, takes its own.
#pragma once

#include "mesh_curve.h"

// Around an exact circle, and along the profile for the outside.
inline constexpr double AROUND_SHARE = 0.45;
inline constexpr double ALONG_SHARE = 0.45;
// The inside: the finer profile it is offset from, the offset's round
// joins, and the thinning of the offset's many points.
inline constexpr double FINE_SHARE = 0.1;
inline constexpr double ARC_SHARE = 0.05;
inline constexpr double THINNING_SHARE = 0.3;
// The finer profile may take more steps than the files' rings.
inline constexpr int FINE_MAX_STEPS = 4000;

// How far p lies from the segment [a, b].
double segmentDistance(Planar p, Planar a, Planar b);

struct StepChoice {
    int steps;
    int asked;  // what the tolerance asked for, when more than the steps allowed
};

// Even steps of t over [t0, t1], at most `most`, whose chords lie within
// `budgetMm` of the curve both ways.
StepChoice alongSteps(const SizedCurve& sized, double t0, double t1, double budgetMm, int most);

// Steps per quarter of an exact circle `widestMm` in radius whose chords lie
// within `budgetMm` of it.
StepChoice aroundSteps(double widestMm, double budgetMm);
