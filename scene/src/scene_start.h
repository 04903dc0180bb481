// The scene's one-time OpenGL set-up, for the start-up's own file.
#pragma once

#include "scene/vase_state.h"

// Clear colour, the record's texture, texture-coordinate evaluator, light.
void initScene(const VaseState& state);

// The view volume fitted to the working profile (fittedViewVolume), the
// projection set anew once the window has a size.
void fitViewToProfile(VaseState& state);
