// One turn of the vase about its own axis, frame by frame: T's file from the
// window, drawn into the back buffer while the window still shows what it
// showed, and the angle every turn's frame is drawn at.
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "base/frame_pixels.h"
#include "base/message.h"
#include "scene/vase_state.h"
#include "shell/animation_file.h"
#include "view/view_control.h"

namespace {

constexpr double FULL_TURN = 360.0;

}  // namespace

// In double, so that frame k is the very angle --turn 360k/N reads.
void turnForFrame(VaseState& state, float startAngle, int frame, int frames)
{
    const double turned = FULL_TURN * frame / frames;
    viewSetTurntableAngle(state.view, static_cast<float>(startAngle + turned));
}

bool saveTurntableFile(VaseState& state)
{
    const int width = state.windowWidth;
    const int height = state.windowHeight;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * FRAME_CHANNELS);
    AnimationFile animation = {};
    if (!openNumberedFile(TURNTABLE_FILE_NAME, animation.file) ||
        !startAnimation(animation, {.width = width,
                                    .height = height,
                                    .frames = ANIMATION_DEFAULT_FRAMES,
                                    .rate = ANIMATION_DEFAULT_RATE,
                                    .format = ANIMATION_WEBP})) {
        return false;
    }
    const float start = state.view.spinAngle;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int frame = 0; frame < ANIMATION_DEFAULT_FRAMES; ++frame) {
        turnForFrame(state, start, frame, ANIMATION_DEFAULT_FRAMES);
        drawFrame(state);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        addAnimationFrame(animation, rgb);
    }
    glPopClientAttrib();
    viewSetTurntableAngle(state.view, start);
    if (!finishAnimation(animation)) {
        return false;
    }
    saySaved(state.notices, outputFileName(animation.file));
    return true;
}
