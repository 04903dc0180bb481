#include "bench_context.h"

#include <GL/gl.h>
#include <GL/osmesa.h>
#include <unistd.h>

#include <cstdio>

#include "glut_seam.h"
#include "scene/vase_scene.h"
#include "view/view_control.h"
#include "view/view_state.h"

namespace bench {

namespace {

OSMesaContext context = nullptr;
std::vector<std::uint8_t> colourBuffer;

// initScene reads the texture from the working folder, as the program does.
void initSceneInTextureFolder()
{
    std::vector<char> previous(4096);
    if (getcwd(previous.data(), previous.size()) == nullptr || chdir(TEXTURE_DIR) != 0) {
        std::fprintf(stderr, "frame_bench: cannot enter %s\n", TEXTURE_DIR);
        initScene();
        return;
    }
    initScene();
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

bool createContext()
{
    context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (context == nullptr) {
        return false;
    }
    colourBuffer.assign(static_cast<std::size_t>(WINDOW_SIZE) * WINDOW_SIZE * 4, 0);
    return OSMesaMakeCurrent(context, colourBuffer.data(), GL_UNSIGNED_BYTE, WINDOW_SIZE,
                             WINDOW_SIZE) != 0;
}

void releaseContext()
{
    if (context != nullptr) {
        OSMesaDestroyContext(context);
        context = nullptr;
    }
}

void startProgram()
{
    glut_seam::reset();
    glut_seam::setWindowSize(WINDOW_SIZE, WINDOW_SIZE);
    viewResetState();
    sceneResetState();
    initSceneInTextureFolder();
    viewCreateQuitMenu();
    viewSetVolume(-7.0F, 7.0F, -7.0F, 7.0F, -500.0F, 500.0F);
    viewSetPanFactor(1.0F);
    viewReshape(WINDOW_SIZE, WINDOW_SIZE);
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
    glFinish();
    return colourBuffer;
}

}  // namespace bench
