// The profile being shaped: the working profile the vase is drawn from, the
// one it started as, the point chosen, the panel's state, and edits taken as
// undo steps. For the scene's own files.
#pragma once

#include "profile/profile.h"
#include "profile_panel.h"

struct ProfileEditor {
    Profile working;
    Profile start;
    int selected;  // -1: none
    int hovered;   // the panel's point under the pointer, -1: none
    // A drag in the panel: the point it holds (-1: none), the profile before
    // it, for its one undo step, and the plane as it was at the press, so
    // that the point stays under the pointer while the panel would refit.
    int dragged;
    Profile beforeDrag;
    PanelPlane dragPlane;
    // From the pointer to the point held, so that the point does not jump
    // to the pointer's centre when it is taken a few pixels off.
    PlanePoint grabOffset;
    int panelShown;
    // The window's size, from the last reshape.
    int windowWidth;
    int windowHeight;
    // GL_MAX_EVAL_ORDER once a context has told it.
    int evaluatorOrder;
};

const ProfileEditor& profileEditor();
ProfileEditor& profileEditorForUpdate();
void resetProfileEditor();

// An edit of the working profile as one undo step: recorded when it changed
// the profile. Ends a drag under way first, as its own step. Returns true
// when the profile changed.
bool editWorkingProfile(bool (*edit)(Profile& profile, int selected));

// Ends the drag under way, if any, recording it as one step when it moved
// its point.
void finishProfileDrag();

// Keeps the selection and the marked point within the profile's points.
void keepPointsInRange();

// The window's split as it stands, the plane the panel shows (the one of
// the press during a drag), and the marks it draws.
PanelLayout currentPanelLayout();
PanelPlane currentPanelPlane();
// Shows or hides the panel and gives the view its part of the window.
void toggleProfilePanel();

// Reads GL_MAX_EVAL_ORDER from the current context.
void readEvaluatorOrder();
// True when the GL evaluates `points` control points; otherwise says so in one line.
bool evaluatorTakes(int points);
