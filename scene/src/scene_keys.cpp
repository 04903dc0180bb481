// The keyboard callbacks: the view control sees every key first; the scene
// takes the mesh-density, wire-frame, control-point, help and screenshot keys
// it leaves.
#include <GL/glut.h>

#include "scene/vase_scene.h"
#include "scene_state.h"
#include "shell/controls_overlay.h"
#include "shell/frame_file.h"
#include "view/view_control.h"

namespace {

constexpr int MIN_STEPS = 3;

int lowered(int steps) { return steps - 1 < MIN_STEPS ? MIN_STEPS : steps - 1; }

// Returns 1 when the key changed the scene.
int sceneKey(unsigned char key)
{
    SceneState& scene = sceneStateForUpdate();
    switch (key) {
    case 'q': scene.uSteps += 1; return 1;
    case 'Q': scene.uSteps = lowered(scene.uSteps); return 1;
    case 's': scene.vSteps += 1; return 1;
    case 'S': scene.vSteps = lowered(scene.vSteps); return 1;
    case 'a': scene.wireframe = 1 - scene.wireframe; return 1;
    case 'p': scene.showControlPoints = 1 - scene.showControlPoints; return 1;
    case 'h': toggleControlsOverlay(); return 1;
    default: return 0;
    }
}

}  // namespace

void sceneKeyboard(unsigned char key, int x, int y)
{
    if (viewKeyboard(key, x, y) != 0 || sceneKey(key) != 0) {
        viewRequestRedisplay();
    }
}

// F12 draws the frame again into the back buffer to save it: the window keeps
// showing what it showed, and needs no redisplay.
void sceneSpecialCallback(int key, int x, int y)
{
    if (viewSpecialKey(key, x, y) != 0) {
        viewRequestRedisplay();
    } else if (key == GLUT_KEY_F12) {
        saveFrameFile(drawFrame);
    }
}
