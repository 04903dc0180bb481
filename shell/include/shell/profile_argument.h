// The profile file named on the command line, read before anything else
// starts.
#pragma once

#include "profile/profile.h"
#include "profile/profile_file.h"

// Reads the profile file at `path` into `profile`, or says in one line what
// is wrong with it and where ("vase: shape.txt:4: expected two numbers,
// RADIUS HEIGHT") and returns false, `profile` untouched.
bool loadProfileArgument(const char* path, Profile& profile);

// Says `problem` of the file at `path` in that one line.
void sayProfileProblem(const char* path, const ProfileProblem& problem);
