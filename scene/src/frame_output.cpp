// One frame into a file: the window's start-up, reshape, typed keys and
// frame, with an EGL context in place of the window.
#include "frame_output.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>

#include "base/message.h"
#include "scene/offscreen_frame.h"
#include "scene/vase_window.h"
#include "shell/png_output.h"
#include "shell/program_texts.h"

namespace {

constexpr int CHANNELS = 3;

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
bool drawRequestedFrame(const CommandLine& output, VaseState& state)
{
    if (!startVaseScene(state)) {
        return false;
    }
    applyControl(state, reshapeEvent(output.width, output.height));
    // The picture on standard output is all that goes there.
    if (std::strcmp(output.output, "-") == 0) {
        state.notices = stderr;
    }
    typeKeys(state, output.keys);
    drawFrame(state);
    glFinish();
    return true;
}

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

bool readAndWrite(const CommandLine& output)
{
    const std::size_t bytes =
        static_cast<std::size_t>(output.width) * static_cast<std::size_t>(output.height) * CHANNELS;
    const std::unique_ptr<std::uint8_t[]> rgb(new (std::nothrow) std::uint8_t[bytes]);
    if (rgb == nullptr) {
        sayProblem({"not enough memory for a ", messageNumber(output.width).data(), "x",
                    messageNumber(output.height).data(), " picture"});
        return false;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, output.width, output.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.get());
    const CommandInputs inputs = commandInputs(output);
    return writePngOutput(output.output, output.width, output.height, {rgb.get(), bytes}, inputs);
}

}  // namespace

int writeFrameOutput(const CommandLine& command, VaseState& state)
{
    OffscreenFrame frame = {};
    OffscreenMessage message = {};
    if (!openOffscreenFrame(frame, {.width = command.width, .height = command.height}, message)) {
        sayProblem({"cannot draw without a window: ", message.data()});
        return EXIT_FAILED;
    }
    bool written = false;
    if (fitsViewport(command)) {
        written = drawRequestedFrame(command, state) && drewWithoutError(command) &&
                  readAndWrite(command);
    }
    closeOffscreenFrame(frame);
    return written ? EXIT_QUIT : EXIT_FAILED;
}
