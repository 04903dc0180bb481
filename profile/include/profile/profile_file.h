// The profile's file: a first line "vase-profile 1", then one point a line,
// "RADIUS HEIGHT" as decimal numbers, from the base to the rim. Blank lines,
// lines starting with '#', a '#' comment after the two numbers, a UTF-8
// byte-order mark at the very start (an editor's) and Windows line ends are
// accepted. A file comes from anyone: everything in it is checked, nothing
// is taken on trust.
#pragma once

#include <cstddef>
#include <span>

#include "profile/profile.h"

inline constexpr const char* PROFILE_FILE_FIRST_LINE = "vase-profile 1";
// The most a file may hold, refused before it is read.
inline constexpr int PROFILE_FILE_MAX_KIB = 64;
inline constexpr std::size_t PROFILE_FILE_MAX_BYTES = std::size_t{PROFILE_FILE_MAX_KIB} * 1024;
// Room for any profile's text: the first line, then per point two numbers
// of at most 16 characters, a space and a line end.
inline constexpr std::size_t PROFILE_TEXT_MAX_BYTES = 16 + PROFILE_MAX_POINTS * (2 * 16 + 2);

// What was wrong, and where: `line` counts from 1, and is 0 when the problem
// is the whole file's ("fewer than PROFILE_MIN_POINTS points", "no such
// file").
struct ProfileProblem {
    int line;
    const char* reason;
};

// Reads the text of a profile file. False, with the problem filled in and
// `profile` untouched, when the text is not one.
bool parseProfileText(std::span<const char> text, Profile& profile, ProfileProblem& problem);

// Opens and reads the file at `path`: a regular file, readable, at most
// PROFILE_FILE_MAX_BYTES (refused before it is read), whose text
// parseProfileText takes.
bool readProfileFile(const char* path, Profile& profile, ProfileProblem& problem);

// The profile as a file's text, each number with the fewest digits that read
// back as the very same float. Returns the length written, or -1 when `out`
// is too small (it never is at PROFILE_TEXT_MAX_BYTES).
int formatProfileText(const Profile& profile, std::span<char> out);
