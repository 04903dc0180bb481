// The view-control module's one state record. Only the module's own files
// change it; everyone else may look at it through viewState().
#pragma once

#include <array>

#include "view/view_control.h"

struct ViewState {
    int mode;
    int lastButton;
    int buttonDown;
    int lastX;
    int lastY;
    // The width the pan reads, snapshotted at each button event from the
    // width the view was last placed at.
    int viewportWidth;
    // The part of the window the view draws into (viewPlace), in pixels.
    int placedWidth;
    int placedHeight;
    std::array<float, 16> projection;
    float mouseRotX;
    float mouseRotY;
    float mouseRotZ;
    float transX;
    float transY;
    float scale;
    float panFactor;
    float keyRotX;
    float keyRotY;
    float keyRotZ;
    // The turntable: a turn about the model's own Y axis, innermost of all.
    // While it turns, spinAngle follows the clock from spinStartAngle at
    // spinStartMs; spinTimer names the one timer that may go on ticking.
    float spinAngle;
    float spinStartAngle;
    int spinStartMs;
    int spinning;
    int spinTimer;
    ViewVolume volume;
};

// Read-only access for diagnostics and tests.
const ViewState& viewState();

// Puts every field back to its start-up value, so that tests can start afresh.
void viewResetState();

// Puts the picture back as at start-up: rotations, zoom, pan and the
// turntable's angle. Drags, the volume and the pan factor are left alone.
void viewRestoreStartView(ViewState& view);

// Writable access, for the module's own handlers only.
ViewState& viewStateForUpdate();
