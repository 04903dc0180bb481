// The vase's profile: the control points of the one Bézier curve that, turned
// about the axis, makes the surface. Plain data, no GL: the scene draws from
// it, the files hold it, the fuzzer reads it.
#pragma once

#include <array>
#include <span>

inline constexpr int PROFILE_MIN_POINTS = 2;
// The largest order Mesa's evaluators take.
inline constexpr int PROFILE_MAX_POINTS = 30;
// No coordinate goes beyond this, from a file or an edit.
inline constexpr float PROFILE_MAX_MAGNITUDE = 1000.0F;

struct ProfilePoint {
    float radius;
    float height;
};

// `count` points in use; the rest stay zero, so that two profiles with the
// same points are the same bytes.
struct Profile {
    int count;
    std::array<ProfilePoint, PROFILE_MAX_POINTS> points;
};

// The vase's own profile, from the centre of the base to the rim.
inline constexpr std::array<ProfilePoint, 10> vaseProfile = {{
    {0.0F, -5.0F},
    {5.0F, -5.0F},
    {4.5F, -4.0F},
    {2.0F, -2.0F},
    {1.5F, 0.0F},
    {0.2F, 1.0F},
    {0.2F, 2.0F},
    {1.5F, 4.0F},
    {1.5F, 5.0F},
    {0.5F, 5.0F},
}};

// vaseProfile as a Profile: what the program starts with and `o` puts back.
Profile defaultProfile();

// The points in use.
std::span<const ProfilePoint> profilePoints(const Profile& profile);

// The same points, bit for bit (an edit that moved nothing is no edit).
bool sameProfile(const Profile& a, const Profile& b);
