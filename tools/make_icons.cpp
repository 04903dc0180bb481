// Draws the program's icons from its own first frame: the real start-up and
// frame render offscreen through the program's own EGL path at 768 x 768,
// the background left transparent, and the frame is shrunk with a box filter to each icon size
// (768 is a whole multiple of all of them). Run in the folder that holds the
// default texture, as the program is.
//
// Usage: make_icons OUTPUT_FOLDER   (writes vase-48.png, vase-128.png, vase-256.png)
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "icon_scale.h"
#include "picture/raw_texture.h"
#include "scene/offscreen_frame.h"
#include "scene/vase_state.h"
#include "scene/vase_window.h"
#include "testkit/png_file.h"
#include "view/view_control.h"

namespace {

constexpr int RENDER_SIZE = 768;
constexpr std::array<int, 3> ICON_SIZES = {48, 128, 256};

// The program's start-up after its window exists (as vase --output does),
// then its first frame; only the clear colour differs, so that the
// background comes out transparent. OpenGL's rows run from the bottom, an
// image's from the top.
bool renderFirstFrame(VaseState& state, RgbaImage& frame)
{
    OffscreenFrame offscreen = {};
    OffscreenMessage message = {};
    if (!openOffscreenFrame(offscreen, {.width = RENDER_SIZE, .height = RENDER_SIZE}, message)) {
        std::fprintf(stderr, "make_icons: %s\n", message.data());
        return false;
    }
    startVaseState(state, defaultProfile(), windowlessLayer());
    loadSceneTexels(state, nullptr);
    startVaseScene(state);
    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
    viewReshape(state.view, RENDER_SIZE, RENDER_SIZE);
    drawFrame(state);
    glFinish();
    const std::size_t row = static_cast<std::size_t>(RENDER_SIZE) * 4;
    std::vector<std::uint8_t> buffer(row * RENDER_SIZE);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, RENDER_SIZE, RENDER_SIZE, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
    closeOffscreenFrame(offscreen);
    frame.width = RENDER_SIZE;
    frame.height = RENDER_SIZE;
    frame.rgba.resize(buffer.size());
    for (int y = 0; y < RENDER_SIZE; ++y) {
        std::copy_n(&buffer[row * (RENDER_SIZE - 1 - y)], row, &frame.rgba[row * y]);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    if (!std::filesystem::is_regular_file(RAW_TEXTURE_FILE)) {
        std::fprintf(stderr, "make_icons: no %s in the working folder\n", RAW_TEXTURE_FILE);
        return 1;
    }
    VaseState state;
    RgbaImage frame;
    if (!renderFirstFrame(state, frame)) {
        std::fprintf(stderr, "make_icons: no offscreen OpenGL context\n");
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const int size : ICON_SIZES) {
        RgbaImage icon;
        const std::string path = (folder / ("vase-" + std::to_string(size) + ".png")).string();
        if (!shrinkRgba(frame, RENDER_SIZE / size, icon) || !writeRgbaPng(path, icon)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
