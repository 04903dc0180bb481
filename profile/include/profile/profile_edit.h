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

// A coordinate moved by `steps` units of `unitTenths` tenths (1 for 0.1,
// 10 for 1.0) onto the grid of multiples of the unit: from a multiple, so
// many multiples on; from between two, the next one that way first. The
// result is the float nearest that decimal, which the profile file writes
// back as those few digits (-4.3, not -4.2999997), however many moves led
// there. Unchanged for 0 steps or a coordinate that is not finite.
float moveOnDecimalGrid(float value, int steps, int unitTenths);

// One more point and the very same curve, one degree higher; refused at
// PROFILE_MAX_POINTS.
bool elevateProfileDegree(Profile& profile);

// Takes point `index` out of the control polygon; refused at
// PROFILE_MIN_POINTS or for an index out of range.
bool removeProfilePoint(Profile& profile, int index);
