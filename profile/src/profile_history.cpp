// The undo steps are a ring, so the oldest is dropped without moving the
// rest; the redo steps a plain stack, which can never hold more than the
// undo steps it came from.
#include "profile/profile_history.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::size_t STEPS = PROFILE_HISTORY_STEPS;

struct ProfileHistory {
    std::array<Profile, STEPS> undo;  // a ring: the newest at (undoStart + undoCount - 1) % STEPS
    std::size_t undoStart;
    std::size_t undoCount;
    std::array<Profile, STEPS> redo;  // a stack: the newest at redoCount - 1
    std::size_t redoCount;
};

ProfileHistory history = {};

void pushUndo(const Profile& profile)
{
    if (history.undoCount == STEPS) {
        history.undoStart = (history.undoStart + 1) % STEPS;
        --history.undoCount;
    }
    history.undo[(history.undoStart + history.undoCount) % STEPS] = profile;
    ++history.undoCount;
}

Profile popUndo()
{
    --history.undoCount;
    return history.undo[(history.undoStart + history.undoCount) % STEPS];
}

}  // namespace

void clearProfileHistory()
{
    history.undoStart = 0;
    history.undoCount = 0;
    history.redoCount = 0;
}

void recordProfileEdit(const Profile& before)
{
    pushUndo(before);
    history.redoCount = 0;
}

bool undoProfileEdit(Profile& current)
{
    if (history.undoCount == 0) {
        return false;
    }
    history.redo[history.redoCount] = current;
    ++history.redoCount;
    current = popUndo();
    return true;
}

bool redoProfileEdit(Profile& current)
{
    if (history.redoCount == 0) {
        return false;
    }
    pushUndo(current);
    --history.redoCount;
    current = history.redo[history.redoCount];
    return true;
}
