// The profile's keys: the panel, the chosen point, its moves, the points
// added and removed, undo and redo, the start profile and the file. Each
// edit is one undo step.
#include <GL/glut.h>

#include <cstddef>

#include "profile/profile_edit.h"
#include "profile/profile_history.h"
#include "profile_editor.h"
#include "scene_key_actions.h"
#include "scene_start.h"

namespace {

// In tenths of a unit of the plane.
constexpr int FINE_MOVE = 1;
constexpr int COARSE_MOVE = 10;

// Alt moves in whole units, as it turns in larger steps.
int moveUnit(const KeyInput& press)
{
    return (press.modifiers & GLUT_ACTIVE_ALT) != 0 ? COARSE_MOVE : FINE_MOVE;
}

// The chosen point moved by one step (-1, 0 or 1) each way, onto the
// decimal grid of the step, so that a saved file reads as the keys moved
// it; nothing when no point is chosen.
void moveBy(ProfileEditor& editor, int radiusSteps, int heightSteps, int unit)
{
    editWorkingProfile(editor, [radiusSteps, heightSteps, unit](Profile& profile, int selected) {
        if (selected < 0) {
            return false;
        }
        const ProfilePoint& point = profile.points.at(static_cast<std::size_t>(selected));
        return moveProfilePoint(profile, selected,
                                moveOnDecimalGrid(point.radius, radiusSteps, unit),
                                moveOnDecimalGrid(point.height, heightSteps, unit));
    });
}

ControlEffects undoOrRedo(ProfileEditor& editor, bool redo)
{
    finishProfileDrag(editor);
    if (redo) {
        redoProfileEdit(editor.history, editor.working);
    } else {
        undoProfileEdit(editor.history, editor.working);
    }
    keepPointsInRange(editor);
    return NO_EFFECTS;
}

}  // namespace

ControlEffects profilePanelByKey(VaseState& state, const KeyInput& /*press*/)
{
    toggleProfilePanel(state);
    return NO_EFFECTS;
}

// n from no point chooses the base's, N the rim's.
ControlEffects choosePointByKey(VaseState& state, const KeyInput& press)
{
    ProfileEditor& editor = state.editor;
    const int count = editor.working.count;
    if (press.which == 0) {
        editor.selected = (editor.selected + 1) % count;
    } else {
        editor.selected = editor.selected <= 0 ? count - 1 : editor.selected - 1;
    }
    return NO_EFFECTS;
}

ControlEffects moveUpDownByKey(VaseState& state, const KeyInput& press)
{
    moveBy(state.editor, 0, press.which == 0 ? 1 : -1, moveUnit(press));
    return NO_EFFECTS;
}

ControlEffects moveAcrossByKey(VaseState& state, const KeyInput& press)
{
    moveBy(state.editor, press.which == 0 ? -1 : 1, 0, moveUnit(press));
    return NO_EFFECTS;
}

// Past 30 points the edit itself refuses; below, a GL whose evaluators
// take fewer says so.
ControlEffects addPointByKey(VaseState& state, const KeyInput& /*press*/)
{
    const int points = state.editor.working.count + 1;
    if (points <= PROFILE_MAX_POINTS && !evaluatorTakes(state, points)) {
        return NO_EFFECTS;
    }
    editWorkingProfile(state.editor, [](Profile& profile, int /*selected*/) {
        return elevateProfileDegree(profile);
    });
    return NO_EFFECTS;
}

ControlEffects removePointByKey(VaseState& state, const KeyInput& /*press*/)
{
    editWorkingProfile(state.editor, [](Profile& profile, int selected) {
        return removeProfilePoint(profile, selected);
    });
    return NO_EFFECTS;
}

ControlEffects undoRedoByKey(VaseState& state, const KeyInput& press)
{
    return undoOrRedo(state.editor, press.which != 0);
}

// Ctrl+Z, and with Shift Ctrl+Shift+Z, come as the same control code.
ControlEffects undoOrRedoWithShiftByKey(VaseState& state, const KeyInput& press)
{
    return undoOrRedo(state.editor, (press.modifiers & GLUT_ACTIVE_SHIFT) != 0);
}

ControlEffects redoByKey(VaseState& state, const KeyInput& /*press*/)
{
    return undoOrRedo(state.editor, true);
}

ControlEffects originalProfileByKey(VaseState& state, const KeyInput& /*press*/)
{
    const Profile start = state.editor.start;
    editWorkingProfile(state.editor, [&start](Profile& profile, int /*selected*/) {
        profile = start;
        return true;
    });
    fitViewToProfile(state);
    return NO_EFFECTS;
}

// The drag under way ends as its own step before the file is written.
ControlEffects saveProfileByKey(VaseState& state, const KeyInput& /*press*/)
{
    finishProfileDrag(state.editor);
    return controlEffect(EFFECT_SAVE_PROFILE);
}
