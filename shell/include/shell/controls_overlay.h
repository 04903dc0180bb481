// The list of controls drawn over the picture, shown and hidden with `h`.
#pragma once

#include "shell/control_list.h"

void toggleControlsOverlay();
bool controlsOverlayShown();
void hideControlsOverlay();

// Draws the list over whatever the frame holds, if it is shown; leaves every
// piece of OpenGL state as it found it.
void drawControlsOverlay(ControlTable table);
