// The de Casteljau construction of the profile's curve at one parameter t:
// every level of interpolated points, from the control points down to the
// curve's point, the Bernstein weights the points take there, the point and
// its tangent. In double precision, from the points' decimal values (0.2F
// counts as 0.2), so that the numbers are the ones the file and the panel
// show. No heap: the levels fit a fixed triangle.
#pragma once

#include <array>

#include "profile/profile.h"

struct CurvePoint {
    double radius;
    double height;
};

// levels[k] holds count - k points; levels[count - 1][0] is C(t).
struct DeCasteljau {
    int count;
    double t;
    std::array<std::array<CurvePoint, PROFILE_MAX_POINTS>, PROFILE_MAX_POINTS> levels;
    std::array<double, PROFILE_MAX_POINTS> weights;
    CurvePoint point;
    CurvePoint tangent;  // C'(t)
};

// The whole construction of `profile` at t (0 to 1).
void buildDeCasteljau(const Profile& profile, double t, DeCasteljau& construction);

// t within 0 and 1, both included; false for anything else, NaN too.
bool isCurveParameter(double t);

// A float as the decimal number its shortest digits spell, as a double.
double decimalValue(float value);
