// The list of controls drawn over the picture, shown and hidden with `h`.
#pragma once

#include "shell/control_list.h"

void toggleControlsOverlay();
bool controlsOverlayShown();
void hideControlsOverlay();

// The groups of rows the list shows: a bit for each ControlGroup.
using ControlGroups = unsigned;
inline constexpr ControlGroups ALL_CONTROL_GROUPS = ~0U;
constexpr ControlGroups controlGroupBit(ControlGroup group)
{
    return 1U << static_cast<unsigned>(group);
}

// Draws the list of the rows of `groups` over whatever the frame holds, if
// it is shown; leaves every piece of OpenGL state as it found it.
void drawControlsOverlay(ControlTable table, ControlGroups groups = ALL_CONTROL_GROUPS);
