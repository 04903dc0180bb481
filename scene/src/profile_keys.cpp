// The profile's keys: the panel, the chosen point, its moves, the points
// added and removed, undo and redo, the start profile and the file. Each
// edit is one undo step.
#include <GL/glut.h>

#include <cstddef>

#include "profile/profile_edit.h"
#include "profile/profile_history.h"
#include "profile_editor.h"
#include "scene/vase_scene.h"
#include "scene_key_actions.h"
#include "shell/profile_save.h"
#include "view/view_control.h"

namespace {

// In tenths of a unit of the plane.
constexpr int FINE_MOVE = 1;
constexpr int COARSE_MOVE = 10;

// Alt moves in whole units, as it turns in larger steps.
int moveUnit() { return (viewHeldModifiers() & GLUT_ACTIVE_ALT) != 0 ? COARSE_MOVE : FINE_MOVE; }

// The chosen point moved by one step (-1, 0 or 1) each way, onto the
// decimal grid of the step, so that a saved file reads as the keys moved
// it; nothing when no point is chosen.
void moveBy(int radiusSteps, int heightSteps)
{
    const int unit = moveUnit();
    editWorkingProfile([radiusSteps, heightSteps, unit](Profile& profile, int selected) {
        if (selected < 0) {
            return false;
        }
        const ProfilePoint& point = profile.points.at(static_cast<std::size_t>(selected));
        return moveProfilePoint(profile, selected,
                                moveOnDecimalGrid(point.radius, radiusSteps, unit),
                                moveOnDecimalGrid(point.height, heightSteps, unit));
    });
}

}  // namespace

void profilePanelByKey(int /*which*/) { toggleProfilePanel(); }

// n from no point chooses the base's, N the rim's.
void choosePointByKey(int which)
{
    ProfileEditor& editor = profileEditorForUpdate();
    const int count = editor.working.count;
    if (which == 0) {
        editor.selected = (editor.selected + 1) % count;
    } else {
        editor.selected = editor.selected <= 0 ? count - 1 : editor.selected - 1;
    }
}

void moveUpDownByKey(int which) { moveBy(0, which == 0 ? 1 : -1); }

void moveAcrossByKey(int which) { moveBy(which == 0 ? -1 : 1, 0); }

// Past 30 points the edit itself refuses; below, a GL whose evaluators
// take fewer says so.
void addPointByKey(int /*which*/)
{
    const int points = workingProfile().count + 1;
    if (points <= PROFILE_MAX_POINTS && !evaluatorTakes(points)) {
        return;
    }
    editWorkingProfile(
        [](Profile& profile, int /*selected*/) { return elevateProfileDegree(profile); });
}

void removePointByKey(int /*which*/)
{
    editWorkingProfile(
        [](Profile& profile, int selected) { return removeProfilePoint(profile, selected); });
}

void undoRedoByKey(int which)
{
    finishProfileDrag();
    Profile& working = profileEditorForUpdate().working;
    if (which == 0) {
        undoProfileEdit(working);
    } else {
        redoProfileEdit(working);
    }
    keepPointsInRange();
}

// Ctrl+Z, and with Shift Ctrl+Shift+Z, come as the same control code.
void undoOrRedoWithShiftByKey(int /*which*/)
{
    undoRedoByKey((viewHeldModifiers() & GLUT_ACTIVE_SHIFT) != 0 ? 1 : 0);
}

void redoByKey(int /*which*/) { undoRedoByKey(1); }

void originalProfileByKey(int /*which*/)
{
    editWorkingProfile([](Profile& profile, int /*selected*/) {
        profile = profileEditor().start;
        return true;
    });
}

void saveProfileByKey(int /*which*/)
{
    finishProfileDrag();
    saveProfileFile(workingProfile(), profileEditor().saveNotices);
}
