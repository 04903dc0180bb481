// The default profile and comparisons.
#include "profile/profile.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace {

// Compares bit patterns, not values: 0.0 and -0.0 differ here, and a NaN equals itself when its
// bits match.
bool samePoint(const ProfilePoint& a, const ProfilePoint& b)
{
    return std::bit_cast<std::uint32_t>(a.radius) == std::bit_cast<std::uint32_t>(b.radius) &&
           std::bit_cast<std::uint32_t>(a.height) == std::bit_cast<std::uint32_t>(b.height);
}

}  // namespace

Profile defaultProfile()
{
    // Zero-filled first, so every point past count stays zero.
    Profile profile = {};
    profile.count = static_cast<int>(vaseProfile.size());
    std::ranges::copy(vaseProfile, profile.points.begin());
    return profile;
}

std::span<const ProfilePoint> profilePoints(const Profile& profile)
{
    return std::span<const ProfilePoint>(profile.points)
        .first(static_cast<std::size_t>(profile.count));
}

bool sameProfile(const Profile& a, const Profile& b)
{
    // Equal counts are checked first, so std::equal never reads past the points of b.
    return a.count == b.count && std::equal(profilePoints(a).begin(), profilePoints(a).end(),
                                            profilePoints(b).begin(), samePoint);
}
