#include "bench_context.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>

#include "scene/vase_scene.h"
#include "scene/vase_window.h"
#include "testkit/glut_seam.h"
#include "testkit/offscreen_context.h"
#include "view/view_control.h"
#include "view/view_state.h"

namespace bench {

namespace {

// initScene reads the texture from the working folder, as the program does.
void initSceneInTextureFolder()
{
    std::vector<char> previous(4096);
    if (getcwd(previous.data(), previous.size()) == nullptr || chdir(TEXTURE_DIR) != 0) {
        std::fprintf(stderr, "frame_bench: cannot enter %s\n", TEXTURE_DIR);
        startVase(nullptr);
        return;
    }
    startVase(nullptr);
    if (chdir(previous.data()) != 0) {
        std::perror("frame_bench: chdir back");
    }
}

void pressTimes(unsigned char key, int times)
{
    for (int i = 0; i < times; ++i) {
        sceneKeyboard(key, 0, 0);
    }
}

}  // namespace

bool createContext() { return offscreen::openContext(WINDOW_SIZE, WINDOW_SIZE); }

void releaseContext() { offscreen::releaseContext(); }

void startProgram()
{
    glut_seam::reset();
    glut_seam::setWindowSize(WINDOW_SIZE, WINDOW_SIZE);
    viewResetState();
    sceneResetState();
    initSceneInTextureFolder();
    sceneReshape(WINDOW_SIZE, WINDOW_SIZE);
}

void setGridByKeys(int steps)
{
    const SceneState& scene = sceneState();
    pressTimes('q', steps - scene.uSteps);
    pressTimes('Q', scene.uSteps - steps);
    pressTimes('s', steps - scene.vSteps);
    pressTimes('S', scene.vSteps - steps);
    if (scene.uSteps != steps || scene.vSteps != steps) {
        std::fprintf(stderr, "frame_bench: the keys set %d x %d, not %d x %d\n", scene.uSteps,
                     scene.vSteps, steps, steps);
    }
}

std::vector<std::uint8_t> readPixels()
{
    const std::span<const std::uint8_t> pixels = offscreen::contextPixels();
    return {pixels.begin(), pixels.end()};
}

}  // namespace bench
