// Saving the profile as a file under the first free name vase-profile-001.txt,
// vase-profile-002.txt, ... in the working folder, as F12 names pictures.
#pragma once

#include "profile/profile.h"

#include <cstdio>

#include "base/numbered_name.h"

inline constexpr NumberedName PROFILE_FILE_NAME = {.stem = "vase-profile-", .ending = ".txt"};

// Writes the profile's text, then says the file's name on `said` (standard
// output unless the picture goes there), or what went wrong in one line on
// standard error, where no partial file is left behind. Returns true when
// the file was saved.
bool saveProfileFile(const Profile& profile, std::FILE* said = stdout);
