// One frame into a file: the window's start-up, reshape, typed keys and
// frame, with an EGL context in place of the window.
#include "scene/frame_output.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>

#include "base/frame_pixels.h"
#include "base/message.h"
#include "scene/offscreen_frame.h"
#include "scene/vase_window.h"
#include "shell/png_output.h"
#include "shell/program_texts.h"
#include "view/view_control.h"

namespace {

// The viewport the GL allows: --size beyond it is refused, not clipped.
bool fitsViewport(const CommandLine& output)
{
    std::array<GLint, 2> largest = {};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest.data());
    if (output.width <= largest[0] && output.height <= largest[1]) {
        return true;
    }
    sayProblem({"--size ", messageNumber(output.width).data(), "x",
                messageNumber(output.height).data(), ": this OpenGL draws at most ",
                messageNumber(largest[0]).data(), "x", messageNumber(largest[1]).data()});
    return false;
}

// The window's order: start-up, the first reshape, then the keys as typed.
bool startRequestedView(const CommandLine& output, VaseState& state)
{
    if (!startVaseScene(state)) {
        return false;
    }
    applyControl(state, reshapeEvent(output.width, output.height));
    // The picture on standard output is all that goes there.
    if (output.output != nullptr && std::strcmp(output.output, "-") == 0) {
        state.notices = stderr;
    }
    typeKeys(state, output.keys);
    return true;
}

// The vase turned about its own axis first, then drawn and written.
bool drawAndWrite(const CommandLine& output, VaseState& state)
{
    const FrameBytes frame = takeFrameBytes(output);
    if (frame.rgb == nullptr) {
        return false;
    }
    viewSetTurntableAngle(state.view, static_cast<float>(output.turn));
    drawAndRead(output, state, frame);
    const CommandInputs inputs = commandInputs(output);
    return drewWithoutError(output) && writePngOutput(output.output, output.width, output.height,
                                                      {frame.rgb.get(), frame.bytes}, inputs);
}

}  // namespace

// llvmpipe reports a buffer it could not allocate as an error, not a crash.
bool drewWithoutError(const CommandLine& output)
{
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return true;
    }
    std::array<char, 16> code = {};
    std::snprintf(code.data(), code.size(), "0x%04X", error);
    sayProblem({"OpenGL error ", code.data(), " drawing a ", messageNumber(output.width).data(),
                "x", messageNumber(output.height).data(), " picture"});
    return false;
}

FrameBytes takeFrameBytes(const CommandLine& output)
{
    const std::size_t bytes = static_cast<std::size_t>(output.width) *
                              static_cast<std::size_t>(output.height) * FRAME_CHANNELS;
    FrameBytes frame = {
        .rgb = std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[bytes]),
        .bytes = bytes};
    if (frame.rgb == nullptr) {
        sayProblem({"not enough memory for a ", messageNumber(output.width).data(), "x",
                    messageNumber(output.height).data(), " picture"});
    }
    return frame;
}

void drawAndRead(const CommandLine& output, const VaseState& state, const FrameBytes& frame)
{
    drawFrame(state);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, output.width, output.height, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.get());
}

int runOffscreen(const CommandLine& command, VaseState& state, OffscreenWork work)
{
    OffscreenFrame frame = {};
    OffscreenMessage message = {};
    if (!openOffscreenFrame(frame, {.width = command.width, .height = command.height}, message)) {
        sayProblem({"cannot draw without a window: ", message.data()});
        return EXIT_FAILED;
    }
    const bool done =
        fitsViewport(command) && startRequestedView(command, state) && work(command, state);
    closeOffscreenFrame(frame);
    return done ? EXIT_QUIT : EXIT_FAILED;
}

int writeFrameOutput(const CommandLine& command, VaseState& state)
{
    return runOffscreen(command, state, drawAndWrite);
}
