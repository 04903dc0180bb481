// The profile's Bézier curve in double precision: its points and its
// direction at any parameter, and the same curve made the vase's real size
// and walked from the base to the mouth, which the printed shapes start from.
#pragma once

#include <array>
#include <span>

#include "profile/profile.h"

struct Planar {
    double radius;
    double height;
};

// Enough even samples of a curve that no bend of a curve of thirty points
// falls between two.
inline constexpr int CURVE_SAMPLES = 4096;

struct MeshCurve {
    std::array<Planar, PROFILE_MAX_POINTS> points;
    int count;
};

MeshCurve meshCurve(std::span<const ProfilePoint> profile);

// de Casteljau's construction at v.
Planar curvePoint(const MeshCurve& curve, double v);

// The unit direction in which the curve moves as v grows: its first
// derivative, or where that vanishes (points that coincide, as at a base
// that starts with a repeated point) the first derivative of higher order
// that does not, signed as the curve approaches or leaves the point.
Planar curveDirection(const MeshCurve& curve, double v);

// The curve at the vase's real height in millimetres, its lowest point at
// height 0, walked by t from the base (t = 0) to the mouth (t = 1): a
// profile drawn from the rim down is walked backwards, so that the solid
// lies to the left of the way the curve goes.
struct SizedCurve {
    MeshCurve curve;
    double scale;   // millimetres per unit of the profile
    double lowest;  // the profile's lowest height, in its own units
    double highest;
    bool reversed;  // t = 1 - v
};

SizedCurve sizedCurve(std::span<const ProfilePoint> profile, double heightMm);

// The profile's own parameter at t.
double sizedV(const SizedCurve& sized, double t);

// The point at t in millimetres, never inside the axis.
Planar sizedPoint(const SizedCurve& sized, double t);

// The unit direction as t grows; the outward normal is (height, -radius) of it.
Planar sizedDirection(const SizedCurve& sized, double t);

// The largest of f over [t0, t1] and where it is: the best of `samples`
// even samples, then narrowed down between its neighbours.
struct CurveMaximum {
    double t;
    double value;
};
template <typename Function>
CurveMaximum curveMaximum(Function f, double t0, double t1, int samples);

// The same, given `best`, the best of the even samples, found by the caller.
template <typename Function>
CurveMaximum narrowedMaximum(Function f, double t0, double t1, int samples, CurveMaximum best);

// --- implementation of the templates ---

template <typename Function>
CurveMaximum curveMaximum(Function f, double t0, double t1, int samples)
{
    CurveMaximum best = {t0, f(t0)};
    for (int k = 1; k <= samples; ++k) {
        const double t = t0 + (t1 - t0) * k / samples;
        const double value = f(t);
        if (value > best.value) {
            best = {t, value};
        }
    }
    return narrowedMaximum(f, t0, t1, samples, best);
}

template <typename Function>
CurveMaximum narrowedMaximum(Function f, double t0, double t1, int samples, CurveMaximum best)
{
    // Golden section between the neighbours of the best sample.
    constexpr double RATIO = 0.6180339887498949;
    constexpr int ROUNDS = 60;
    const double step = (t1 - t0) / samples;
    double low = best.t - step < t0 ? t0 : best.t - step;
    double high = best.t + step > t1 ? t1 : best.t + step;
    for (int round = 0; round < ROUNDS; ++round) {
        const double a = high - RATIO * (high - low);
        const double b = low + RATIO * (high - low);
        if (f(a) < f(b)) {
            low = a;
        } else {
            high = b;
        }
    }
    const double middle = 0.5 * (low + high);
    const double value = f(middle);
    return value > best.value ? CurveMaximum{middle, value} : best;
}
