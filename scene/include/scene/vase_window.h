// The window the program opens and the view it starts with: the one place
// these are written down. The program, the offscreen tests, the benchmarks
// and the icon tool all start through startVase.
#pragma once

#include "picture/picture_loader.h"
#include "shell/window_geometry.h"
#include "view/view_control.h"

inline constexpr const char* VASE_TITLE = "Vase par revolution avec texture";
inline constexpr WindowPlacement VASE_WINDOW = {.width = 300, .height = 300, .x = 50, .y = 50};
inline constexpr ViewVolume VASE_VIEW_VOLUME = {
    .left = -7.0, .right = 7.0, .bottom = -7.0, .top = 7.0, .nearPlane = -500.0, .farPlane = 500.0};
inline constexpr float VASE_PAN_FACTOR = 1.0F;

// The start-up that follows the window: the scene's one-time set-up with
// the user's picture (nullptr: the raw texture file), the quit menu, the view
// volume and the pan factor. Needs a current GL context. False, after one
// line on standard error, when the GL's evaluators take fewer control points
// than the working profile has.
bool startVase(const PictureTexels* picture);
// The same without the quit menu, which needs a GLUT window: for frames drawn
// without one.
bool startVaseScene(const PictureTexels* picture);
