// The profile reader's promises, checked on any text: either a profile that
// keeps every limit, written out and read back as the very same profile and
// still within the limits after each edit; or a refusal with a reason and a
// line within the text, the profile left as it was. Shared by the fuzz
// target, which aborts on a broken promise, and the unit test that replays
// the corpus.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>

#include "profile/profile.h"
#include "profile/profile_edit.h"
#include "profile/profile_file.h"

namespace profile_fuzz {

// What a profile that keeps the limits is; nullptr, or the broken limit.
inline const char* brokenLimit(const Profile& profile)
{
    if (profile.count < PROFILE_MIN_POINTS || profile.count > PROFILE_MAX_POINTS) {
        return "a profile with a number of points beyond the limits";
    }
    for (const ProfilePoint& point : profilePoints(profile)) {
        if (!std::isfinite(point.radius) || !std::isfinite(point.height) ||
            std::fabs(point.height) > PROFILE_MAX_MAGNITUDE ||
            point.radius > PROFILE_MAX_MAGNITUDE) {
            return "a point not finite or beyond 1000";
        }
        if (point.radius < 0.0F) {
            return "a negative radius";
        }
    }
    const auto unused = std::span(profile.points).subspan(static_cast<std::size_t>(profile.count));
    if (std::ranges::any_of(
            unused, [](const ProfilePoint& p) { return p.radius != 0.0F || p.height != 0.0F; })) {
        return "an unused point that is not zero";
    }
    return nullptr;
}

inline bool sameBytes(const Profile& a, const Profile& b)
{
    return std::memcmp(&a, &b, sizeof(Profile)) == 0;
}

// The profile written and read back; nullptr, or what went wrong.
inline const char* brokenRoundTrip(const Profile& profile)
{
    std::array<char, PROFILE_TEXT_MAX_BYTES> text = {};
    const int length = formatProfileText(profile, text);
    if (length <= 0) {
        return "a profile that does not fit its largest text";
    }
    Profile read = {};
    ProfileProblem problem = {};
    if (!parseProfileText(std::span<const char>(text.data(), static_cast<std::size_t>(length)),
                          read, problem)) {
        return "a written profile that reads back refused";
    }
    return sameBytes(read, profile) ? nullptr : "a written profile that reads back different";
}

// Each edit at each end of the profile keeps the limits.
inline const char* brokenByEdits(const Profile& profile)
{
    Profile edited = profile;
    const char* broken = nullptr;
    if (elevateProfileDegree(edited)) {
        broken = brokenLimit(edited);
    }
    edited = profile;
    if (broken == nullptr && removeProfilePoint(edited, edited.count - 1)) {
        broken = brokenLimit(edited);
    }
    edited = profile;
    const ProfilePoint last = profile.points[static_cast<std::size_t>(profile.count - 1)];
    if (broken == nullptr && moveProfilePoint(edited, 0, -last.height * 4.0F, last.radius * 4.0F)) {
        broken = brokenLimit(edited);
    }
    return broken;
}

inline int linesIn(std::span<const char> text)
{
    return 1 + static_cast<int>(std::ranges::count(text, '\n'));
}

// Every promise on one text; nullptr when all are kept.
inline const char* brokenPromise(std::span<const char> text)
{
    Profile kept = {};
    kept.count = 2;
    kept.points[1] = {1.0F, 1.0F};
    Profile profile = kept;
    ProfileProblem problem = {-1, nullptr};
    if (!parseProfileText(text, profile, problem)) {
        if (problem.reason == nullptr || problem.reason[0] == '\0') {
            return "a refusal without a reason";
        }
        if (problem.line < 0 || problem.line > linesIn(text)) {
            return "a refusal at a line the text does not have";
        }
        return sameBytes(profile, kept) ? nullptr : "a refusal that changed the profile";
    }
    const char* broken = brokenLimit(profile);
    if (broken == nullptr) {
        broken = brokenRoundTrip(profile);
    }
    return broken == nullptr ? brokenByEdits(profile) : broken;
}

}  // namespace profile_fuzz
