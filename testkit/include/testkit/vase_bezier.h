// The tests' oracle of the vase's surface: its profile and quarter arc as
// Bézier curves, evaluated here in double precision and independently of the
// program and of OpenGL.
#pragma once

#include <array>
#include <cmath>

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

// R(v): the degree-9 blend of the profile's radii.
inline double profileRadius(double v)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < PROFILE.size(); ++i) {
        sum += bernstein(9, static_cast<int>(i), v) * PROFILE[i].radius;
    }
    return sum;
}

// Y(v): the degree-9 blend of the profile's heights.
inline double profileHeight(double v)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < PROFILE.size(); ++i) {
        sum += bernstein(9, static_cast<int>(i), v) * PROFILE[i].height;
    }
    return sum;
}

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
