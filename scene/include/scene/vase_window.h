// The window the program opens and the view it starts with: the one place
// these are written down. The program, the offscreen tests, the benchmarks
// and the icon tool all start through startVase.
#pragma once

#include "profile/profile.h"
#include "shell/command_defaults.h"
#include "shell/window_geometry.h"
#include "view/view_control.h"

struct VaseState;

inline constexpr const char* VASE_TITLE = "Vase par revolution avec texture";
inline constexpr WindowPlacement VASE_WINDOW = {.width = DEFAULT_WINDOW_WIDTH,
                                                .height = DEFAULT_WINDOW_HEIGHT,
                                                .x = DEFAULT_WINDOW_X,
                                                .y = DEFAULT_WINDOW_Y};
inline constexpr ViewVolume VASE_VIEW_VOLUME = {
    .left = -7.0, .right = 7.0, .bottom = -7.0, .top = 7.0, .nearPlane = -500.0, .farPlane = 500.0};
inline constexpr float VASE_PAN_FACTOR = 1.0F;

// The view volume that shows `profile` whole whichever way it turns about
// its axis: VASE_VIEW_VOLUME when the profile fits it with room to spare,
// as the vase's own does; otherwise a square about the profile's middle
// height, a tenth larger than the larger of its height and its width.
ViewVolume fittedViewVolume(const Profile& profile);

// The start-up that follows the window: the scene's one-time set-up with
// the record's texels, the quit menu through its window layer, the view
// volume and the pan factor. Needs a current GL context. False, after one
// line on standard error, when the GL's evaluators take fewer control points
// than the working profile has.
bool startVase(VaseState& state);
// The same without the quit menu: for frames drawn without a window.
bool startVaseScene(VaseState& state);
