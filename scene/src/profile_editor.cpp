/*
 * Keeps the working profile, its marks and its undo history in step: beginEdit closes any drag as
 * its own step and returns the profile as it was, and endEdit records that as one undo step only
 * when the edit was done and changed something, else puts it back. The GL's evaluator order bounds
 * the control points a curve may take.
 */
#include "profile_editor.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/message.h"

void startProfileEditor(ProfileEditor& editor, const Profile& start)
{
    editor.working = start;
    editor.start = start;
    editor.selected = -1;
    editor.hovered = -1;
    // -1 throughout means none; with dragged at -1, finishProfileDrag records nothing.
    editor.dragged = -1;
    editor.beforeDrag = start;
    editor.dragPlane = {};
    editor.grabOffset = {};
    clearProfileHistory(editor.history);
}

void keepPointsInRange(ProfileEditor& editor)
{
    const int last = editor.working.count - 1;
    // After a removal, a selection past the end falls to the last point, while -1 stays -1.
    editor.selected = std::min(editor.selected, last);
    editor.hovered = editor.hovered > last ? -1 : editor.hovered;
}

void finishProfileDrag(ProfileEditor& editor)
{
    if (editor.dragged < 0) {
        return;
    }
    // Cleared first, so a second call records nothing.
    editor.dragged = -1;
    if (!sameProfile(editor.beforeDrag, editor.working)) {
        recordProfileEdit(editor.history, editor.beforeDrag);
    }
}

Profile beginEdit(ProfileEditor& editor)
{
    finishProfileDrag(editor);
    return editor.working;
}

bool endEdit(ProfileEditor& editor, const Profile& before, bool done)
{
    if (!done || sameProfile(before, editor.working)) {
        editor.working = before;
        return false;
    }
    recordProfileEdit(editor.history, before);
    keepPointsInRange(editor);
    return true;
}

void readEvaluatorOrder(VaseState& state)
{
    GLint order = 0;
    glGetIntegerv(GL_MAX_EVAL_ORDER, &order);
    state.evaluatorOrder = order;
}

bool evaluatorTakes(const VaseState& state, int points)
{
    if (points <= state.evaluatorOrder) {
        return true;
    }
    std::array<char, 16> most = {};
    std::array<char, 16> wanted = {};
    std::snprintf(most.data(), most.size(), "%d", state.evaluatorOrder);
    std::snprintf(wanted.data(), wanted.size(), "%d", points);
    sayProblem({"this OpenGL evaluates curves of at most ", most.data(),
                " control points; the profile would need ", wanted.data()});
    return false;
}
