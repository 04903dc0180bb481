// F12's picture: the frame drawn again into the back buffer, without the
// list, read back while the window still shows what it showed.
#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <vector>

#include "base/frame_pixels.h"
#include "scene/vase_state.h"
#include "shell/frame_file.h"

bool saveShownFrame(const VaseState& state)
{
    drawFrame(state);
    std::array<GLint, 4> viewport = {};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    const int width = viewport[2];
    const int height = viewport[3];
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * FRAME_CHANNELS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPopClientAttrib();
    return saveFrameFile({.width = width, .height = height, .rgb = rgb}, state.notices);
}
