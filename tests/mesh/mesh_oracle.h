// The solid's volume worked out from the profile's Bézier curve in double
// precision, independently of the program: pi times the integral of r^2 dy.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "testkit/vase_bezier.h"

namespace mesh_oracle {

using vase_bezier::ProfileRow;

struct CurvePoint {
    double radius;
    double height;
    double heightSlope;  // dy/dv
};

// The curve and its height's derivative at v, by the Bernstein sums.
inline CurvePoint curveAt(const std::vector<ProfileRow>& points, double v)
{
    const int degree = static_cast<int>(points.size()) - 1;
    CurvePoint p = {0.0, 0.0, 0.0};
    for (int i = 0; i <= degree; ++i) {
        const double b = vase_bezier::bernstein(degree, i, v);
        p.radius += b * points[i].radius;
        p.height += b * points[i].height;
    }
    for (int i = 0; i < degree; ++i) {
        p.heightSlope += degree * vase_bezier::bernstein(degree - 1, i, v) *
                         (points[i + 1].height - points[i].height);
    }
    return p;
}

// Simpson's rule's weight of sample k of `intervals`: 1 at the ends, then 4
// and 2 in turn.
inline double simpsonWeight(int k, int intervals)
{
    if (k == 0 || k == intervals) {
        return 1.0;
    }
    return k % 2 == 1 ? 4.0 : 2.0;
}

// pi * integral over v of r(v)^2 y'(v), by Simpson's rule on many intervals,
// in the profile's own units cubed.
inline double solidVolume(const std::vector<ProfileRow>& points)
{
    constexpr int INTERVALS = 20000;
    double sum = 0.0;
    for (int k = 0; k <= INTERVALS; ++k) {
        const CurvePoint p = curveAt(points, static_cast<double>(k) / INTERVALS);
        sum += simpsonWeight(k, INTERVALS) * p.radius * p.radius * p.heightSlope;
    }
    return std::numbers::pi * sum / (3.0 * INTERVALS);
}

inline std::vector<ProfileRow> defaultProfile()
{
    return {vase_bezier::PROFILE.begin(), vase_bezier::PROFILE.end()};
}

struct HeightRange {
    double lowest;
    double highest;
};

// The curve's lowest and highest points, by sampling.
inline HeightRange curveHeights(const std::vector<ProfileRow>& points)
{
    constexpr int SAMPLES = 20000;
    HeightRange range = {curveAt(points, 0.0).height, curveAt(points, 0.0).height};
    for (int k = 1; k <= SAMPLES; ++k) {
        const double y = curveAt(points, static_cast<double>(k) / SAMPLES).height;
        range.lowest = std::min(range.lowest, y);
        range.highest = std::max(range.highest, y);
    }
    return range;
}

inline double curveHeight(const std::vector<ProfileRow>& points)
{
    const HeightRange range = curveHeights(points);
    return range.highest - range.lowest;
}

// The solid's volume in cubic millimetres once the vase is made
// `heightMm` high, whichever way the profile runs.
inline double solidVolumeMm3(const std::vector<ProfileRow>& points, double heightMm)
{
    const double scale = heightMm / curveHeight(points);
    return std::abs(solidVolume(points)) * scale * scale * scale;
}

}  // namespace mesh_oracle
