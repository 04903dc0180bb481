// The tests' oracle of the vase's surface: its profile and quarter arc as
// Bézier curves, evaluated here in double precision and independently of the
// program and of OpenGL. The profile is the vase's own unless another is
// given.
#pragma once

#include <array>
#include <cmath>
#include <span>

namespace vase_bezier {

struct ProfileRow {
    double radius;
    double height;
};

// The vase's profile from the centre of the base to the rim.
constexpr std::array<ProfileRow, 10> PROFILE = {{
    {0.0, -5.0},
    {5.0, -5.0},
    {4.5, -4.0},
    {2.0, -2.0},
    {1.5, 0.0},
    {0.2, 1.0},
    {0.2, 2.0},
    {1.5, 4.0},
    {1.5, 5.0},
    {0.5, 5.0},
}};

// Handle length of the quarter arc, as a fraction of the radius.
constexpr double HANDLE = 0.55;

// The i-th Bernstein polynomial of the given degree at t.
inline double bernstein(int degree, int index, double t)
{
    double binomial = 1.0;
    for (int k = 1; k <= index; ++k) {
        binomial = binomial * (degree - index + k) / k;
    }
    return binomial * std::pow(t, index) * std::pow(1.0 - t, degree - index);
}

// Any profile: its points from the base to the rim, two or more.
using ProfileRows = std::span<const ProfileRow>;

// R(v): the blend of the profile's radii, of degree one less than its points.
inline double profileRadius(ProfileRows rows, double v)
{
    const int degree = static_cast<int>(rows.size()) - 1;
    double sum = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        sum += bernstein(degree, static_cast<int>(i), v) * rows[i].radius;
    }
    return sum;
}

// Y(v): the blend of the profile's heights.
inline double profileHeight(ProfileRows rows, double v)
{
    const int degree = static_cast<int>(rows.size()) - 1;
    double sum = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        sum += bernstein(degree, static_cast<int>(i), v) * rows[i].height;
    }
    return sum;
}

// The vase's own: R(v) and Y(v) of degree 9.
inline double profileRadius(double v) { return profileRadius(PROFILE, v); }
inline double profileHeight(double v) { return profileHeight(PROFILE, v); }

// The unit quarter arc from +X (u = 0) to +Z (u = 1): control points
// (1, 0), (1, h), (h, 1), (0, 1) in the (x, z) plane.
inline double arcX(double u)
{
    return bernstein(3, 0, u) + bernstein(3, 1, u) + HANDLE * bernstein(3, 2, u);
}

// Its z, as above.
inline double arcZ(double u)
{
    return HANDLE * bernstein(3, 1, u) + bernstein(3, 2, u) + bernstein(3, 3, u);
}

}  // namespace vase_bezier
