// Moving, adding and removing control points.
#include "profile/profile_edit.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace {

constexpr double TENTHS_PER_UNIT = 10.0;
// How near a multiple of the unit a coordinate counts as on it, in units:
// far above a float's rounding of a decimal within 1000 (3e-4 tenths), far
// below what a drag leaves.
constexpr double ON_THE_GRID = 1e-3;
// "e-1": the count of tenths read as the decimal it is.
constexpr std::string_view TENTHS_EXPONENT = "e-1";

bool holdsPoint(const Profile& profile, int index) { return index >= 0 && index < profile.count; }

}  // namespace

bool moveProfilePoint(Profile& profile, int index, float radius, float height)
{
    if (!holdsPoint(profile, index) || std::isnan(radius) || std::isnan(height)) {
        return false;
    }
    profile.points[static_cast<std::size_t>(index)] = {
        std::clamp(radius, 0.0F, PROFILE_MAX_MAGNITUDE),
        std::clamp(height, -PROFILE_MAX_MAGNITUDE, PROFILE_MAX_MAGNITUDE)};
    return true;
}

// Counted in whole tenths, then read back by from_chars, which gives the
// float nearest the decimal: adding 0.1 in float would drift off it. A
// coordinate between two multiples (dragged there) goes to the next one
// that way, never further than a unit.
float moveOnDecimalGrid(float value, int steps, int unitTenths)
{
    if (steps == 0 || unitTenths <= 0 || !std::isfinite(value)) {
        return value;
    }
    const double units = static_cast<double>(value) * TENTHS_PER_UNIT / unitTenths;
    const double nearest = std::round(units);
    double reached = nearest + steps;
    if (std::fabs(units - nearest) >= ON_THE_GRID) {
        reached = steps > 0 ? std::ceil(units) + (steps - 1) : std::floor(units) + (steps + 1);
    }
    const long long tenths = std::llround(reached) * unitTenths;
    std::array<char, 32> text = {};
    char* end = std::to_chars(text.data(), text.data() + text.size(), tenths).ptr;
    end = std::ranges::copy(TENTHS_EXPONENT, end).out;
    float moved = value;
    std::from_chars(text.data(), end, moved);
    return moved;
}

// A curve of degree n - 1 over P_0 .. P_{n-1} is the curve of degree n over
// Q_0 .. Q_n with Q_i = (i / n) P_{i-1} + (1 - i / n) P_i: each new point a
// weighted average of two old ones, the ends kept. Computed in double so
// that each new point is the float nearest its exact value.
bool elevateProfileDegree(Profile& profile)
{
    const int n = profile.count;
    if (n < PROFILE_MIN_POINTS || n >= PROFILE_MAX_POINTS) {
        return false;
    }
    Profile elevated = {};
    elevated.count = n + 1;
    const auto& old = profile.points;
    elevated.points[0] = old[0];
    for (int i = 1; i < n; ++i) {
        const double before = static_cast<double>(i) / n;
        const double after = 1.0 - before;
        const auto& p = old[static_cast<std::size_t>(i - 1)];
        const auto& q = old[static_cast<std::size_t>(i)];
        elevated.points[static_cast<std::size_t>(i)] = {
            static_cast<float>(before * p.radius + after * q.radius),
            static_cast<float>(before * p.height + after * q.height)};
    }
    elevated.points[static_cast<std::size_t>(n)] = old[static_cast<std::size_t>(n - 1)];
    profile = elevated;
    return true;
}

bool removeProfilePoint(Profile& profile, int index)
{
    if (!holdsPoint(profile, index) || profile.count <= PROFILE_MIN_POINTS) {
        return false;
    }
    auto* const points = profile.points.data();
    std::copy(points + index + 1, points + profile.count, points + index);
    --profile.count;
    profile.points[static_cast<std::size_t>(profile.count)] = {};
    return true;
}
