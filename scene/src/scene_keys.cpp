// The keyboard callbacks: the view control sees every key first; the scene
// takes the keys of its own rows.
#include <GL/freeglut.h>

#include <algorithm>

#include "scene/controls.h"
#include "scene/vase_export.h"
#include "scene/vase_scene.h"
#include "scene_key_actions.h"
#include "scene_state.h"
#include "shell/controls_overlay.h"
#include "shell/frame_file.h"
#include "view/view_control.h"

namespace {

constexpr int MIN_STEPS = 3;

// q and s add a step, Q and S take one off.
void changeSteps(int& steps, int which)
{
    steps = which == 0 ? steps + 1 : std::max(steps - 1, MIN_STEPS);
}

}  // namespace

void meshAroundByKey(int which) { changeSteps(sceneStateForUpdate().uSteps, which); }
void meshAlongByKey(int which) { changeSteps(sceneStateForUpdate().vSteps, which); }

void wireFrameByKey(int /*which*/)
{
    SceneState& scene = sceneStateForUpdate();
    scene.wireframe = 1 - scene.wireframe;
}

void controlPointsByKey(int /*which*/)
{
    SceneState& scene = sceneStateForUpdate();
    scene.showControlPoints = 1 - scene.showControlPoints;
}

void controlListByKey(int /*which*/) { toggleControlsOverlay(); }

// Neither of these asks for a redisplay: GLUT reshapes and redraws a window
// that changes size, and F12 draws the frame again into the back buffer to
// save it while the window keeps showing what it showed.
void fullScreenByKey(int /*which*/) { glutFullScreenToggle(); }
void savePictureByKey(int /*which*/) { saveFrameFile(drawFrame); }
void exportMeshByKey(int /*which*/) { saveVaseExport(); }

void sceneKeyboard(unsigned char key, int x, int y)
{
    if (viewKeyboard(key, x, y) != 0) {
        viewRequestRedisplay();
        return;
    }
    int which = 0;
    const ControlBinding* const row = findKeyRow(sceneControlRows(), key, which);
    if (row != nullptr) {
        row->act(which);
        viewRequestRedisplay();
    }
}

void sceneSpecialCallback(int key, int x, int y)
{
    if (viewSpecialKey(key, x, y) != 0) {
        viewRequestRedisplay();
        return;
    }
    const ControlBinding* const row = findSpecialKeyRow(sceneControlRows(), key);
    if (row != nullptr) {
        row->act(0);
    }
}
