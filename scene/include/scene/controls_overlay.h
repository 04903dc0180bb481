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

// Draws page `page` (from 0) of the list of the rows of `groups` over
// whatever the frame holds; leaves every piece of OpenGL state as it found
// it. A page takes what the window's height holds; the list goes on over
// as many pages as it needs.
void drawControlsOverlay(const WindowLayer& window, ControlTable table,
                         ControlGroups groups = ALL_CONTROL_GROUPS, int page = 0);
// How many pages the list takes in a window `windowHeight` pixels tall.
int controlsOverlayPages(ControlTable table, ControlGroups groups, int windowHeight);

// One line in a dark band at the bottom left, in the list's type: the
// notice of a file saved.
void drawNoticeLine(const WindowLayer& window, const char* text);
