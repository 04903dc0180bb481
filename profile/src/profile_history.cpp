/*
 * Undo is a ring and redo a stack of whole profiles. Recording pushes the old profile and empties
 * redo; undo and redo each push `current` onto the other side and pop their own.
 */
#include "profile/profile_history.h"

namespace {

constexpr std::size_t STEPS = PROFILE_HISTORY_STEPS;

void pushUndo(ProfileHistory& history, const Profile& profile)
{
    // When full, the oldest step goes by advancing undoStart: with 128 held and undoStart 5, the
    // new profile lands at index 5 and undoStart becomes 6.
    if (history.undoCount == STEPS) {
        history.undoStart = (history.undoStart + 1) % STEPS;
        --history.undoCount;
    }
    history.undo[(history.undoStart + history.undoCount) % STEPS] = profile;
    ++history.undoCount;
}

Profile popUndo(ProfileHistory& history)
{
    --history.undoCount;
    return history.undo[(history.undoStart + history.undoCount) % STEPS];
}

}  // namespace

void clearProfileHistory(ProfileHistory& history)
{
    history.undoStart = 0;
    history.undoCount = 0;
    history.redoCount = 0;
}

void recordProfileEdit(ProfileHistory& history, const Profile& before)
{
    pushUndo(history, before);
    history.redoCount = 0;
}

bool undoProfileEdit(ProfileHistory& history, Profile& current)
{
    if (history.undoCount == 0) {
        return false;
    }
    // undoCount plus redoCount never exceeds STEPS, so this index stays in range.
    history.redo[history.redoCount] = current;
    ++history.redoCount;
    current = popUndo(history);
    return true;
}

bool redoProfileEdit(ProfileHistory& history, Profile& current)
{
    if (history.redoCount == 0) {
        return false;
    }
    pushUndo(history, current);
    --history.redoCount;
    current = history.redo[history.redoCount];
    return true;
}
