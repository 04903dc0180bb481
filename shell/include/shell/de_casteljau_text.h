// --de-casteljau T: the construction of the profile's curve at T as text,
// a line for each level, then the weights, the point and its tangent, each
// number in the shortest digits that read back as the same double.
#pragma once

#include <cstdio>

#include "profile/profile.h"

// The lines for `profile` at t (0 to 1) on `out`; the exit status, 1 with
// a line on standard error when `out` could not take them.
int printDeCasteljau(std::FILE* out, const Profile& profile, double t);

// --de-casteljau's value as a number from 0 to 1: false for anything else.
bool readCurveParameter(const char* text, double& t);
