// The edits a profile takes. Each returns false and changes nothing when it
// is refused; a profile that starts valid (PROFILE_MIN_POINTS to
// PROFILE_MAX_POINTS points, radii from 0 to PROFILE_MAX_MAGNITUDE, heights
// within ±PROFILE_MAX_MAGNITUDE) stays valid.
#pragma once

#include "profile/profile.h"

// Puts point `index` at (radius, height), the radius held within 0 to
// PROFILE_MAX_MAGNITUDE and the height within ±PROFILE_MAX_MAGNITUDE.
// Refused for an index out of range or a coordinate that is not a number.
bool moveProfilePoint(Profile& profile, int index, float radius, float height);

// One more point and the very same curve, one degree higher; refused at
// PROFILE_MAX_POINTS.
bool elevateProfileDegree(Profile& profile);

// Takes point `index` out of the control polygon; refused at
// PROFILE_MIN_POINTS or for an index out of range.
bool removeProfilePoint(Profile& profile, int index);
