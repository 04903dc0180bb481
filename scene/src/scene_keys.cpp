// The keyboard callbacks: the view control sees every key first; the scene
// takes the mesh-density, wire-frame, control-point, help, full-screen and
// screenshot keys it leaves.
#include <GL/freeglut.h>

#include <algorithm>
#include <array>

#include "scene/vase_export.h"
#include "scene/vase_scene.h"
#include "scene_state.h"
#include "shell/controls_overlay.h"
#include "shell/frame_file.h"
#include "view/view_control.h"

namespace {

constexpr int MIN_STEPS = 3;

int lowered(int steps) { return steps - 1 < MIN_STEPS ? MIN_STEPS : steps - 1; }

// A character key and what it does to the scene.
struct SceneKey {
    unsigned char key;
    // cppcheck-suppress unusedStructMember ; called through the row found
    void (*apply)(SceneState& scene);
};

constexpr std::array<SceneKey, 8> SCENE_KEYS = {{
    {'q', [](SceneState& scene) { scene.uSteps += 1; }},
    {'Q', [](SceneState& scene) { scene.uSteps = lowered(scene.uSteps); }},
    {'s', [](SceneState& scene) { scene.vSteps += 1; }},
    {'S', [](SceneState& scene) { scene.vSteps = lowered(scene.vSteps); }},
    {'a', [](SceneState& scene) { scene.wireframe = 1 - scene.wireframe; }},
    {'p', [](SceneState& scene) { scene.showControlPoints = 1 - scene.showControlPoints; }},
    {'h', [](SceneState& /*scene*/) { toggleControlsOverlay(); }},
    {'g', [](SceneState& /*scene*/) { saveVaseExport(); }},
}};

// A function key the view control leaves, and what it does. Neither asks for
// a redisplay: GLUT reshapes and redraws a window that changes size, and
// F12 draws the frame again into the back buffer to save it while the
// window keeps showing what it showed.
struct SceneSpecialKey {
    int key;
    // cppcheck-suppress unusedStructMember ; called through the row found
    void (*apply)();
};

constexpr std::array<SceneSpecialKey, 2> SCENE_SPECIAL_KEYS = {{
    {GLUT_KEY_F11, [] { glutFullScreenToggle(); }},
    {GLUT_KEY_F12, [] { saveFrameFile(drawFrame); }},
}};

// Returns 1 when the key changed the scene.
int sceneKey(unsigned char key)
{
    const auto* const found = std::ranges::find(SCENE_KEYS, key, &SceneKey::key);
    if (found == SCENE_KEYS.end()) {
        return 0;
    }
    found->apply(sceneStateForUpdate());
    return 1;
}

void sceneSpecialKey(int key)
{
    const auto* const found = std::ranges::find(SCENE_SPECIAL_KEYS, key, &SceneSpecialKey::key);
    if (found != SCENE_SPECIAL_KEYS.end()) {
        found->apply();
    }
}

}  // namespace

void sceneKeyboard(unsigned char key, int x, int y)
{
    if (viewKeyboard(key, x, y) != 0 || sceneKey(key) != 0) {
        viewRequestRedisplay();
    }
}

void sceneSpecialCallback(int key, int x, int y)
{
    if (viewSpecialKey(key, x, y) != 0) {
        viewRequestRedisplay();
    } else {
        sceneSpecialKey(key);
    }
}
