#include "bench_context.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>

#include "scene/vase_scene.h"
#include "scene/vase_window.h"
#include "testkit/offscreen_context.h"

namespace bench {

namespace {

// The texture is read from the working folder, as the program reads it.
void loadTexelsInTextureFolder(VaseState& vase)
{
    std::vector<char> previous(4096);
    if (getcwd(previous.data(), previous.size()) == nullptr || chdir(TEXTURE_DIR) != 0) {
        std::fprintf(stderr, "frame_bench: cannot enter %s\n", TEXTURE_DIR);
        loadSceneTexels(vase, nullptr);
        return;
    }
    loadSceneTexels(vase, nullptr);
    if (chdir(previous.data()) != 0) {
        std::perror("frame_bench: chdir back");
    }
}

void pressTimes(unsigned char key, int times)
{
    for (int i = 0; i < times; ++i) {
        pressKey(key);
    }
}

// Offscreen rendering has a single buffer: a swap only finishes the frame,
// so that a frame's time is its drawing's. Otherwise the layer of no window.
void finishFrame(void* /*context*/) { glFinish(); }

const WindowLayer& benchWindow()
{
    static const WindowLayer layer = [] {
        WindowLayer bench = windowlessLayer();
        bench.swapBuffers = finishFrame;
        return bench;
    }();
    return layer;
}

}  // namespace

// startProgram gives it its values; cppcheck cannot see that through the reference.
VaseState& benchVase()
{
    // cppcheck-suppress unassignedVariable
    static VaseState vase;
    return vase;
}

void pressKey(unsigned char key)
{
    VaseState& vase = benchVase();
    carryOutControlEffects(vase, applyControl(vase, keyEvent(key)));
}

bool createContext() { return offscreen::openContext(WINDOW_SIZE, WINDOW_SIZE); }

void releaseContext() { offscreen::releaseContext(); }

void startProgram()
{
    VaseState& vase = benchVase();
    startVaseState(vase, defaultProfile(), benchWindow());
    loadTexelsInTextureFolder(vase);
    startVase(vase);
    applyControl(vase, reshapeEvent(WINDOW_SIZE, WINDOW_SIZE));
}

void setGridByKeys(int steps)
{
    const SceneState& scene = benchVase().scene;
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
