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

constexpr float FINE_MOVE = 0.1F;
constexpr float COARSE_MOVE = 1.0F;

// Alt moves in whole units, as it turns in larger steps.
float moveStep() { return (viewHeldModifiers() & GLUT_ACTIVE_ALT) != 0 ? COARSE_MOVE : FINE_MOVE; }

// The move the next edit makes of the chosen point, in units of the plane.
struct Move {
    float radius;
    float height;
};

Move pendingMove = {};

bool moveChosen(Profile& profile, int selected)
{
    if (selected < 0) {
        return false;
    }
    const ProfilePoint& point = profile.points.at(static_cast<std::size_t>(selected));
    return moveProfilePoint(profile, selected, point.radius + pendingMove.radius,
                            point.height + pendingMove.height);
}

void moveBy(float radius, float height)
{
    pendingMove = {radius, height};
    editWorkingProfile(moveChosen);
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

void moveUpDownByKey(int which)
{
    const float step = moveStep();
    moveBy(0.0F, which == 0 ? step : -step);
}

void moveAcrossByKey(int which)
{
    const float step = moveStep();
    moveBy(which == 0 ? -step : step, 0.0F);
}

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
    saveProfileFile(workingProfile());
}
