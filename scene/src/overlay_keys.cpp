// The keys of the overlays: 1 to 6 each show or hide one, [ and ] move the
// construction's t by 0.05, by 0.01 with Alt.
#include <GL/freeglut.h>

#include <algorithm>

#include "scene_key_actions.h"

ControlEffects overlayByKey(VaseState& state, const KeyInput& press)
{
    const int overlay = std::clamp(press.key - '1', 0, OVERLAY_COUNT - 1);
    state.scene.overlays ^= 1U << static_cast<unsigned>(overlay);
    return NO_EFFECTS;
}

ControlEffects curveParameterByKey(VaseState& state, const KeyInput& press)
{
    const int step = (press.modifiers & GLUT_ACTIVE_ALT) != 0 ? CURVE_STEP_FINE : CURVE_STEP_PLAIN;
    const int move = press.which == 0 ? -step : step;
    state.scene.curveStep = std::clamp(state.scene.curveStep + move, 0, CURVE_STEPS);
    return NO_EFFECTS;
}
