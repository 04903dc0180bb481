// The scene's own keys: the mesh's density, what is drawn and shown, the
// window, and the files the window's keys save.
#include <algorithm>

#include "mesh/vase_mesh.h"
#include "scene/controls.h"
#include "scene/controls_overlay.h"
#include "scene_key_actions.h"
#include "scene_start.h"

namespace {

// q and s add a step, Q and S take one off, never below what the mesh
// export takes; above, the window has no limit of its own.
void changeSteps(int& steps, int which)
{
    steps = which == 0 ? steps + 1 : std::max(steps - 1, MESH_MIN_STEPS);
}

void toggle(int& flag) { flag = 1 - flag; }

}  // namespace

ControlEffects meshAroundByKey(VaseState& state, const KeyInput& press)
{
    changeSteps(state.scene.uSteps, press.which);
    return NO_EFFECTS;
}

ControlEffects meshAlongByKey(VaseState& state, const KeyInput& press)
{
    changeSteps(state.scene.vSteps, press.which);
    return NO_EFFECTS;
}

ControlEffects wireFrameByKey(VaseState& state, const KeyInput& /*press*/)
{
    toggle(state.scene.wireframe);
    return NO_EFFECTS;
}

ControlEffects controlPointsByKey(VaseState& state, const KeyInput& /*press*/)
{
    toggle(state.scene.showControlPoints);
    return NO_EFFECTS;
}

// The list's next page, and after its last page none.
ControlEffects controlListByKey(VaseState& state, const KeyInput& /*press*/)
{
    const int pages =
        controlsOverlayPages(programControls(), ALL_CONTROL_GROUPS, state.windowHeight);
    state.controlsShown = state.controlsShown >= pages ? 0 : state.controlsShown + 1;
    return NO_EFFECTS;
}

// Neither of these asks for a redisplay: GLUT reshapes and redraws a window
// that changes size, and F12 draws the frame again into the back buffer to
// save it while the window keeps showing what it showed.
ControlEffects fullScreenByKey(VaseState& /*state*/, const KeyInput& /*press*/)
{
    return controlEffect(EFFECT_FULL_SCREEN);
}

ControlEffects savePictureByKey(VaseState& /*state*/, const KeyInput& /*press*/)
{
    return controlEffect(EFFECT_SAVE_PICTURE);
}

ControlEffects exportMeshByKey(VaseState& /*state*/, const KeyInput& /*press*/)
{
    return controlEffect(EFFECT_EXPORT);
}

ControlEffects saveTurntableByKey(VaseState& /*state*/, const KeyInput& /*press*/)
{
    return controlEffect(EFFECT_SAVE_TURNTABLE);
}

ControlEffects refitViewByKey(VaseState& state, const KeyInput& /*press*/)
{
    fitViewToProfile(state);
    return NO_EFFECTS;
}

ControlEffects exportStlByKey(VaseState& /*state*/, const KeyInput& /*press*/)
{
    return controlEffect(EFFECT_EXPORT_STL);
}
