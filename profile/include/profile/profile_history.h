// Undo and redo of profile edits: the profiles before each edit, kept in
// fixed arrays, so that recording an edit never allocates. The oldest step
// goes when more than PROFILE_HISTORY_STEPS are recorded.
#pragma once

#include <array>
#include <cstddef>

#include "profile/profile.h"

inline constexpr int PROFILE_HISTORY_STEPS = 128;

// The undo steps are a ring, so the oldest is dropped without moving the
// rest; the redo steps a plain stack, which can never hold more than the
// undo steps it came from. Only the counts need a value to start with:
// clearProfileHistory gives them one.
struct ProfileHistory {
    // The newest at (undoStart + undoCount - 1) % PROFILE_HISTORY_STEPS.
    std::array<Profile, PROFILE_HISTORY_STEPS> undo;
    std::size_t undoStart;
    std::size_t undoCount;
    std::array<Profile, PROFILE_HISTORY_STEPS> redo;  // the newest at redoCount - 1
    std::size_t redoCount;
};

// Forgets every step.
void clearProfileHistory(ProfileHistory& history);

// Called once when an edit (a key, a whole drag) has ended, with the profile
// as it was before it. Drops whatever could have been redone.
void recordProfileEdit(ProfileHistory& history, const Profile& before);

// `current` becomes the profile before the last edit, and can be redone;
// false, and `current` untouched, when there is nothing to undo.
bool undoProfileEdit(ProfileHistory& history, Profile& current);

// `current` becomes the profile the last undo left; false when there is
// nothing to redo.
bool redoProfileEdit(ProfileHistory& history, Profile& current);
