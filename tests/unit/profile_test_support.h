// What the profile tests share: profiles drawn at random within the limits a
// profile keeps, and the curve a profile stands for, evaluated in double
// precision by de Casteljau's construction, independently of the program.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "profile/profile.h"

namespace profile_test {

struct CurvePoint {
    double radius;
    double height;
};

// Two profiles the same to the byte, unused points included.
inline bool sameBytes(const Profile& a, const Profile& b)
{
    return std::memcmp(&a, &b, sizeof(Profile)) == 0;
}

// The Bézier curve over the profile's points at t, by repeated linear
// interpolation of the control polygon.
inline CurvePoint curveAt(const Profile& profile, double t)
{
    std::vector<CurvePoint> points(static_cast<std::size_t>(profile.count));
    std::ranges::transform(profilePoints(profile), points.begin(), [](const ProfilePoint& point) {
        return CurvePoint{point.radius, point.height};
    });
    for (std::size_t size = points.size(); size > 1; --size) {
        for (std::size_t i = 0; i + 1 < size; ++i) {
            points[i] = {((1.0 - t) * points[i].radius) + (t * points[i + 1].radius),
                         ((1.0 - t) * points[i].height) + (t * points[i + 1].height)};
        }
    }
    return points.front();
}

// The same draws every run, so that a failure can be replayed.
inline std::mt19937 seededRandom(std::uint32_t seed)
{
    return std::mt19937(seed);  // NOLINT(bugprone-random-generator-seed)
}

// Any float from -limit to limit, its bits drawn at random so that every
// exponent is as likely as any other: tiny, subnormal and signed zeros too.
inline float anyFloat(std::mt19937& random, float limit)
{
    std::uniform_int_distribution<std::uint32_t> bits;
    for (;;) {
        const float value = std::bit_cast<float>(bits(random));
        if (std::isfinite(value) && std::fabs(value) <= limit) {
            return value;
        }
    }
}

// A float spread evenly from `low` to `high`.
inline float evenFloat(std::mt19937& random, float low, float high)
{
    return std::uniform_real_distribution<float>(low, high)(random);
}

// `count` points at random, with radii from 0 and every coordinate within
// the magnitude a profile allows.
inline Profile randomProfile(std::mt19937& random, int count)
{
    Profile profile = {};
    profile.count = count;
    for (int i = 0; i < count; ++i) {
        profile.points[static_cast<std::size_t>(i)] = {
            evenFloat(random, 0.0F, PROFILE_MAX_MAGNITUDE),
            evenFloat(random, -PROFILE_MAX_MAGNITUDE, PROFILE_MAX_MAGNITUDE)};
    }
    return profile;
}

// The largest coordinate's magnitude, the scale of a float rounding error.
inline double largestMagnitude(const Profile& profile)
{
    double largest = 0.0;
    for (const ProfilePoint& point : profilePoints(profile)) {
        largest = std::max({largest, std::fabs(static_cast<double>(point.radius)),
                            std::fabs(static_cast<double>(point.height))});
    }
    return largest;
}

}  // namespace profile_test
