#include "mesh_steps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "mesh/vase_mesh.h"

namespace {

// Points of the curve looked at within each step: its ends and the parts' ends.
constexpr int PARTS = 8;
constexpr std::size_t ARC_POINTS = PARTS + 1;

// How far the chord of [t0, t1] and the curve over it lie apart, both ways,
// as the curve's points within the step show it.
double chordError(const SizedCurve& sized, double t0, double t1)
{
    std::array<Planar, ARC_POINTS> arc = {};
    for (int k = 0; k <= PARTS; ++k) {
        arc[k] = sizedPoint(sized, t0 + (t1 - t0) * k / PARTS);
    }
    const Planar a = arc[0];
    const Planar b = arc[PARTS];
    double error = 0.0;
    for (int k = 1; k < PARTS; ++k) {
        error = std::max(error, segmentDistance(arc[k], a, b));
        const Planar onChord = {a.radius + (b.radius - a.radius) * k / PARTS,
                                a.height + (b.height - a.height) * k / PARTS};
        double nearest = HUGE_VAL;
        for (int j = 0; j < PARTS; ++j) {
            nearest = std::min(nearest, segmentDistance(onChord, arc[j], arc[j + 1]));
        }
        error = std::max(error, nearest);
    }
    return error;
}

double stepsError(const SizedCurve& sized, double t0, double t1, int steps)
{
    double error = 0.0;
    for (int i = 0; i < steps; ++i) {
        error = std::max(
            error, chordError(sized, t0 + (t1 - t0) * i / steps, t0 + (t1 - t0) * (i + 1) / steps));
    }
    return error;
}

// A chord's distance falls as the square of its length.
int stepsFor(int steps, double error, double budget)
{
    constexpr double MARGIN = 1.05;
    return static_cast<int>(std::ceil(steps * std::sqrt(error / budget) * MARGIN));
}

}  // namespace

double segmentDistance(Planar p, Planar a, Planar b)
{
    const double dr = b.radius - a.radius;
    const double dh = b.height - a.height;
    const double length2 = dr * dr + dh * dh;
    double s = 0.0;
    if (length2 > 0.0) {
        s = ((p.radius - a.radius) * dr + (p.height - a.height) * dh) / length2;
        s = std::clamp(s, 0.0, 1.0);
    }
    return std::hypot(p.radius - a.radius - s * dr, p.height - a.height - s * dh);
}

StepChoice alongSteps(const SizedCurve& sized, double t0, double t1, double budgetMm, int most)
{
    constexpr int ROUNDS = 64;
    int steps = MESH_MIN_STEPS;
    for (int round = 0; round < ROUNDS; ++round) {
        const double error = stepsError(sized, t0, t1, steps);
        if (error <= budgetMm) {
            return {steps, steps};
        }
        if (steps >= most) {
            return {most, std::max(most + 1, stepsFor(most, error, budgetMm))};
        }
        steps = std::min(most, std::max(steps + 1, stepsFor(steps, error, budgetMm)));
    }
    return {steps, steps};
}

StepChoice aroundSteps(double widestMm, double budgetMm)
{
    constexpr double QUARTER = std::numbers::pi / 2.0;
    if (budgetMm >= widestMm) {
        return {MESH_MIN_STEPS, MESH_MIN_STEPS};
    }
    // A chord of angle a lies r (1 - cos(a / 2)) inside the circle.
    const double angle = 2.0 * std::acos(1.0 - budgetMm / widestMm);
    const double wanted = std::ceil(QUARTER / angle);
    if (wanted > MESH_MAX_STEPS) {
        return {MESH_MAX_STEPS, wanted > 1e9 ? 1000000000 : static_cast<int>(wanted)};
    }
    const int steps = std::max(MESH_MIN_STEPS, static_cast<int>(wanted));
    return {steps, steps};
}
