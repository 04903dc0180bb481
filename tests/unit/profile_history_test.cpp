// The undo history on real edits: every step comes back exactly, in order,
// as far back as the history holds; redo walks forward again until a new
// edit drops what could have been redone; undoing everything gives back the
// starting profile byte for byte.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <vector>

#include "profile/profile.h"
#include "profile/profile_edit.h"
#include "profile/profile_history.h"
#include "profile_test_support.h"

namespace {

using profile_test::sameBytes;

static_assert(PROFILE_HISTORY_STEPS >= 100);

// One edit as the scene makes it: the profile before it recorded once the
// edit is over. Moves, elevations and removals at random, each one
// changing something.
void editAtRandom(ProfileHistory& history, std::mt19937& random, Profile& profile)
{
    const Profile before = profile;
    for (;;) {
        const int index = std::uniform_int_distribution<int>(0, profile.count - 1)(random);
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0: elevateProfileDegree(profile); break;
        case 1: removeProfilePoint(profile, index); break;
        default:
            moveProfilePoint(profile, index, profile_test::evenFloat(random, 0.0F, 10.0F),
                             profile_test::evenFloat(random, -10.0F, 10.0F));
        }
        if (!sameBytes(profile, before)) {
            break;
        }
    }
    recordProfileEdit(history, before);
}

// Each test keeps a history of its own, as the editor does.
class ProfileUndo : public testing::Test {
protected:
    void SetUp() override { ::clearProfileHistory(history); }

    bool undoProfileEdit(Profile& profile) { return ::undoProfileEdit(history, profile); }
    bool redoProfileEdit(Profile& profile) { return ::redoProfileEdit(history, profile); }
    void clearProfileHistory() { ::clearProfileHistory(history); }
    void editAtRandom(std::mt19937& random, Profile& profile)
    {
        ::editAtRandom(history, random, profile);
    }

    ::ProfileHistory history;
};

TEST_F(ProfileUndo, HasNothingToUndoOrRedoAtFirst)
{
    const Profile start = defaultProfile();
    Profile profile = start;
    EXPECT_FALSE(undoProfileEdit(profile));
    EXPECT_FALSE(redoProfileEdit(profile));
    EXPECT_TRUE(sameBytes(profile, start));
}

// Every state on the way, undone in reverse and redone in order.
TEST_F(ProfileUndo, UndoesAndRedoesEveryStepItHolds)
{
    std::mt19937 random = profile_test::seededRandom(3);
    std::vector<Profile> states = {defaultProfile()};
    Profile profile = states.back();
    for (int edit = 0; edit < PROFILE_HISTORY_STEPS; ++edit) {
        editAtRandom(random, profile);
        states.push_back(profile);
    }
    for (std::size_t back = states.size() - 1; back > 0; --back) {
        ASSERT_TRUE(undoProfileEdit(profile)) << back;
        ASSERT_TRUE(sameBytes(profile, states[back - 1])) << back;
    }
    EXPECT_FALSE(undoProfileEdit(profile));
    EXPECT_TRUE(sameBytes(profile, states.front()));
    for (std::size_t forward = 1; forward < states.size(); ++forward) {
        ASSERT_TRUE(redoProfileEdit(profile)) << forward;
        ASSERT_TRUE(sameBytes(profile, states[forward])) << forward;
    }
    EXPECT_FALSE(redoProfileEdit(profile));
}

// Past its size, the oldest steps go and the newest stay whole.
TEST_F(ProfileUndo, KeepsTheNewestStepsWhenMoreAreRecorded)
{
    std::mt19937 random = profile_test::seededRandom(5);
    std::vector<Profile> states = {defaultProfile()};
    Profile profile = states.back();
    const int edits = (2 * PROFILE_HISTORY_STEPS) + 17;
    for (int edit = 0; edit < edits; ++edit) {
        editAtRandom(random, profile);
        states.push_back(profile);
    }
    int undone = 0;
    while (undoProfileEdit(profile)) {
        ++undone;
        ASSERT_TRUE(
            sameBytes(profile, states[states.size() - 1 - static_cast<std::size_t>(undone)]))
            << undone;
    }
    EXPECT_EQ(undone, PROFILE_HISTORY_STEPS);
    int redone = 0;
    while (redoProfileEdit(profile)) {
        ++redone;
    }
    EXPECT_EQ(redone, PROFILE_HISTORY_STEPS);
    EXPECT_TRUE(sameBytes(profile, states.back()));
}

TEST_F(ProfileUndo, ANewEditAfterUndoDropsTheRedoSteps)
{
    std::mt19937 random = profile_test::seededRandom(9);
    Profile profile = defaultProfile();
    for (int edit = 0; edit < 5; ++edit) {
        editAtRandom(random, profile);
    }
    ASSERT_TRUE(undoProfileEdit(profile));
    ASSERT_TRUE(undoProfileEdit(profile));
    const Profile branch = profile;
    editAtRandom(random, profile);
    const Profile edited = profile;
    EXPECT_FALSE(redoProfileEdit(profile));
    EXPECT_TRUE(sameBytes(profile, edited));
    // The new edit undoes to where it branched, then the older steps follow.
    ASSERT_TRUE(undoProfileEdit(profile));
    EXPECT_TRUE(sameBytes(profile, branch));
    int older = 0;
    while (undoProfileEdit(profile)) {
        ++older;
    }
    EXPECT_EQ(older, 3);
    EXPECT_TRUE(sameBytes(profile, defaultProfile()));
}

// Undo and redo mixed in with edits, as a user goes, then undo to the end.
TEST_F(ProfileUndo, UndoingEverythingGivesBackTheStartExactly)
{
    std::mt19937 random = profile_test::seededRandom(13);
    const Profile start = defaultProfile();
    Profile profile = start;
    for (int action = 0; action < 100; ++action) {
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0: undoProfileEdit(profile); break;
        case 1: redoProfileEdit(profile); break;
        default: editAtRandom(random, profile);
        }
    }
    while (undoProfileEdit(profile)) {
    }
    EXPECT_TRUE(sameBytes(profile, start));
}

TEST_F(ProfileUndo, ClearedForgetsEveryStep)
{
    std::mt19937 random = profile_test::seededRandom(17);
    Profile profile = defaultProfile();
    editAtRandom(random, profile);
    editAtRandom(random, profile);
    ASSERT_TRUE(undoProfileEdit(profile));
    clearProfileHistory();
    const Profile kept = profile;
    EXPECT_FALSE(undoProfileEdit(profile));
    EXPECT_FALSE(redoProfileEdit(profile));
    EXPECT_TRUE(sameBytes(profile, kept));
}

}  // namespace
