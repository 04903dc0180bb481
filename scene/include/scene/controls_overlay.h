// The list of controls drawn over the picture, shown and hidden with `h`
// (the record's controlsShown), in the glyphs of the window layer.
#pragma once

#include "scene/window_layer.h"
#include "shell/control_list.h"

// The groups of rows the list shows: a bit for each ControlGroup.
using ControlGroups = unsigned;
inline constexpr ControlGroups ALL_CONTROL_GROUPS = ~0U;
constexpr ControlGroups controlGroupBit(ControlGroup group)
{
    return 1U << static_cast<unsigned>(group);
}

// Draws the list of the rows of `groups` over whatever the frame holds;
// leaves every piece of OpenGL state as it found it.
void drawControlsOverlay(const WindowLayer& window, ControlTable table,
                         ControlGroups groups = ALL_CONTROL_GROUPS);
