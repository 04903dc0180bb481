// The profile being shaped (the record's ProfileEditor): edits taken as undo
// steps, the drag in the panel, the panel's place. For the scene's own files.
#pragma once

#include "profile/profile.h"
#include "profile_panel.h"
#include "scene/vase_state.h"

// The editor as the program starts with `start`: nothing chosen, no history.
void startProfileEditor(ProfileEditor& editor, const Profile& start);

// Ends a drag under way, as its own step, and returns the profile before the
// edit to come; endEdit records the edit as one undo step when it changed
// the profile, and puts the profile back when the edit refused.
Profile beginEdit(ProfileEditor& editor);
bool endEdit(ProfileEditor& editor, const Profile& before, bool done);

// An edit of the working profile, `edit(profile, selected)`, as one undo
// step. Returns true when the profile changed.
template <typename Edit>
bool editWorkingProfile(ProfileEditor& editor, Edit edit)
{
    const Profile before = beginEdit(editor);
    return endEdit(editor, before, edit(editor.working, editor.selected));
}

// Ends the drag under way, if any, recording it as one step when it moved
// its point.
void finishProfileDrag(ProfileEditor& editor);

// Keeps the selection and the marked point within the profile's points.
void keepPointsInRange(ProfileEditor& editor);

// The window's split as it stands, and the plane the panel shows (the one
// of the press during a drag).
PanelLayout currentPanelLayout(const VaseState& state);
PanelPlane currentPanelPlane(const VaseState& state);
// Shows or hides the panel and gives the view its part of the window.
void toggleProfilePanel(VaseState& state);

// Reads GL_MAX_EVAL_ORDER from the current context.
void readEvaluatorOrder(VaseState& state);
// True when the GL evaluates `points` control points; otherwise says so in one line.
bool evaluatorTakes(const VaseState& state, int points);
