// The view-control module's state record. Whoever holds it passes it to the
// module's functions; only they change it.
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

// The view as the program starts: no turn, no pan, scale 1, no volume yet.
inline constexpr ViewState VIEW_START_STATE = {
    .mode = VIEW_MODE_NONE,
    .lastButton = 0,
    .buttonDown = 0,
    .lastX = 0,
    .lastY = 0,
    .viewportWidth = 0,
    .placedWidth = 0,
    .placedHeight = 0,
    .projection = {},
    .mouseRotX = 0.0F,
    .mouseRotY = 0.0F,
    .mouseRotZ = 0.0F,
    .transX = 0.0F,
    .transY = 0.0F,
    .scale = 1.0F,
    .panFactor = 1.0F,
    .keyRotX = 0.0F,
    .keyRotY = 0.0F,
    .keyRotZ = 0.0F,
    .spinAngle = 0.0F,
    .spinStartAngle = 0.0F,
    .spinStartMs = 0,
    .spinning = 0,
    .spinTimer = 0,
    .volume = {},
};
