// Undo and redo of profile edits: the profiles before each edit, kept in
// fixed arrays, so that recording an edit never allocates. The oldest step
// goes when more than PROFILE_HISTORY_STEPS are recorded.
#pragma once

#include "profile/profile.h"

inline constexpr int PROFILE_HISTORY_STEPS = 128;

// Forgets every step.
void clearProfileHistory();

// Called once when an edit (a key, a whole drag) has ended, with the profile
// as it was before it. Drops whatever could have been redone.
void recordProfileEdit(const Profile& before);

// `current` becomes the profile before the last edit, and can be redone;
// false, and `current` untouched, when there is nothing to undo.
bool undoProfileEdit(Profile& current);

// `current` becomes the profile the last undo left; false when there is
// nothing to redo.
bool redoProfileEdit(Profile& current);
