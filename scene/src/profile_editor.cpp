#include "profile_editor.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/message.h"
#include "profile/profile_history.h"
#include "scene/vase_scene.h"

namespace {

ProfileEditor startingEditor(const Profile& start)
{
    return {.working = start,
            .start = start,
            .selected = -1,
            .hovered = -1,
            .dragged = -1,
            .beforeDrag = start,
            .dragPlane = {},
            .grabOffset = {},
            .panelShown = 0,
            .windowWidth = 0,
            .windowHeight = 0,
            .evaluatorOrder = PROFILE_MAX_POINTS,
            .saveNotices = stdout};
}

// As the program starts: the vase's own profile, nothing chosen, the panel
// hidden.
ProfileEditor editor = startingEditor(defaultProfile());

}  // namespace

const ProfileEditor& profileEditor() { return editor; }

ProfileEditor& profileEditorForUpdate() { return editor; }

void resetProfileEditor()
{
    editor = startingEditor(defaultProfile());
    clearProfileHistory();
}

const Profile& workingProfile() { return editor.working; }

int selectedProfilePoint() { return editor.selected; }

void sceneStartWithProfile(const Profile& profile)
{
    editor.working = profile;
    editor.start = profile;
    editor.selected = -1;
    editor.hovered = -1;
    editor.dragged = -1;
    // Until a context tells otherwise (never, for --export, which opens
    // none), the evaluator takes as many points as a profile may have.
    editor.evaluatorOrder = PROFILE_MAX_POINTS;
    clearProfileHistory();
}

void keepPointsInRange()
{
    const int last = editor.working.count - 1;
    editor.selected = std::min(editor.selected, last);
    editor.hovered = editor.hovered > last ? -1 : editor.hovered;
}

void finishProfileDrag()
{
    if (editor.dragged < 0) {
        return;
    }
    editor.dragged = -1;
    if (!sameProfile(editor.beforeDrag, editor.working)) {
        recordProfileEdit(editor.beforeDrag);
    }
}

Profile beginEdit()
{
    finishProfileDrag();
    return editor.working;
}

bool endEdit(const Profile& before, bool done)
{
    if (!done || sameProfile(before, editor.working)) {
        editor.working = before;
        return false;
    }
    recordProfileEdit(before);
    keepPointsInRange();
    return true;
}

void readEvaluatorOrder()
{
    GLint order = 0;
    glGetIntegerv(GL_MAX_EVAL_ORDER, &order);
    editor.evaluatorOrder = order;
}

bool evaluatorTakes(int points)
{
    if (points <= editor.evaluatorOrder) {
        return true;
    }
    std::array<char, 16> most = {};
    std::array<char, 16> wanted = {};
    std::snprintf(most.data(), most.size(), "%d", editor.evaluatorOrder);
    std::snprintf(wanted.data(), wanted.size(), "%d", points);
    sayProblem({"this OpenGL evaluates curves of at most ", most.data(),
                " control points; the profile would need ", wanted.data()});
    return false;
}
