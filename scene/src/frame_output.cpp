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
#include "profile_editor.h"
#include "scene/controls.h"
#include "scene/offscreen_frame.h"
#include "scene/vase_scene.h"
#include "scene/vase_window.h"
#include "shell/command_line.h"
#include "shell/png_output.h"
#include "shell/program_texts.h"
#include "view/view_control.h"

namespace {

using Number = std::array<char, 16>;

// A number as text, for the pieces of a message.
Number text(long long value)
{
    Number number = {};
    std::snprintf(number.data(), number.size(), "%lld", value);
    return number;
}

constexpr int CHANNELS = 3;
constexpr int DECIMAL = 10;

// Reads one side of "WxH": decimal digits up to `end`, 1 to the largest side.
// Stops counting past the limit, so no digit string can overflow.
bool readSide(const char*& text, char end, int& side)
{
    side = 0;
    const char* const start = text;
    while (*text >= '0' && *text <= '9') {
        if (side <= FRAME_OUTPUT_MAX_SIDE) {
            side = side * DECIMAL + (*text - '0');
        }
        ++text;
    }
    return text != start && *text == end && side >= 1 && side <= FRAME_OUTPUT_MAX_SIDE;
}

bool readSize(const char* text, int& width, int& height)
{
    if (!readSide(text, 'x', width)) {
        return false;
    }
    ++text;
    return readSide(text, '\0', height);
}

// The row of the table of controls that binds the character key, or
// nullptr: the same lookup the keyboard callbacks make.
const ControlBinding* rowOfKey(char key)
{
    for (const std::span<const ControlBinding> part : programControls()) {
        int which = 0;
        const ControlBinding* const row = findKeyRow(part, static_cast<unsigned char>(key), which);
        if (row != nullptr) {
            return row;
        }
    }
    return nullptr;
}

// The character typed at `key`, whole: all the bytes of a well-formed UTF-8
// character, or the one byte that starts none (the message escapes it).
using KeyName = std::array<char, 5>;
KeyName nameKey(const char* key)
{
    KeyName name = {};
    const int length = std::max(utf8CharacterLength(key), 1);
    std::copy_n(key, length, name.begin());
    return name;
}

// A usage error: what was wrong, then the usage line, as on the command line.
int refuseKeys(MessageParts parts)
{
    sayProblem(parts);
    printUsage(stderr);
    return EXIT_USAGE;
}

int checkKeys(const char* keys)
{
    for (const char* key = keys; *key != '\0'; ++key) {
        const ControlBinding* const row = rowOfKey(*key);
        if (row == nullptr) {
            return refuseKeys({"--keys: no control for the key '", nameKey(key).data(), "'"});
        }
        if (row->offscreenRefusal != nullptr) {
            return refuseKeys({"--keys: ", row->input, " ", row->offscreenRefusal});
        }
    }
    return EXIT_QUIT;
}

// The viewport the GL allows: --size beyond it is refused, not clipped.
bool fitsViewport(const FrameOutput& output)
{
    std::array<GLint, 2> largest = {};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest.data());
    if (output.width <= largest[0] && output.height <= largest[1]) {
        return true;
    }
    sayProblem({"--size ", text(output.width).data(), "x", text(output.height).data(),
                ": this OpenGL draws at most ", text(largest[0]).data(), "x",
                text(largest[1]).data()});
    return false;
}

// The window's order: start-up, the first reshape, then the keys as typed.
bool drawRequestedFrame(const FrameOutput& output, const PictureTexels* picture)
{
    if (!startVaseScene(picture)) {
        return false;
    }
    sceneReshape(output.width, output.height);
    viewRunWithoutWindow();
    // The picture on standard output is all that goes there.
    if (std::strcmp(output.path, "-") == 0) {
        profileEditorForUpdate().saveNotices = stderr;
    }
    for (const char* key = output.keys; *key != '\0'; ++key) {
        sceneKeyboard(static_cast<unsigned char>(*key), 0, 0);
    }
    drawFrame();
    glFinish();
    return true;
}

// llvmpipe reports a buffer it could not allocate as an error, not a crash.
bool drewWithoutError(const FrameOutput& output)
{
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return true;
    }
    std::array<char, 16> code = {};
    std::snprintf(code.data(), code.size(), "0x%04X", error);
    sayProblem({"OpenGL error ", code.data(), " drawing a ", text(output.width).data(), "x",
                text(output.height).data(), " picture"});
    return false;
}

bool readAndWrite(const FrameOutput& output)
{
    const std::size_t bytes =
        static_cast<std::size_t>(output.width) * static_cast<std::size_t>(output.height) * CHANNELS;
    const std::unique_ptr<std::uint8_t[]> rgb(new (std::nothrow) std::uint8_t[bytes]);
    if (rgb == nullptr) {
        sayProblem({"not enough memory for a ", text(output.width).data(), "x",
                    text(output.height).data(), " picture"});
        return false;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, output.width, output.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.get());
    return writePngOutput(output.path, output.width, output.height, {rgb.get(), bytes},
                          output.inputs);
}

}  // namespace

int checkFrameOutput(const char* path, const char* size, const char* keys, FrameOutput& output)
{
    output = {.path = path,
              .width = VASE_WINDOW.width,
              .height = VASE_WINDOW.height,
              .keys = keys != nullptr ? keys : "",
              .inputs = {}};
    if (size != nullptr && !readSize(size, output.width, output.height)) {
        sayProblem({"--size ", size, ": give WIDTHxHEIGHT, each side 1 to ",
                    text(FRAME_OUTPUT_MAX_SIDE).data(), " pixels"});
        return EXIT_FAILED;
    }
    return checkKeys(output.keys);
}

int checkTypedKeys(const char* keys) { return checkKeys(keys); }

int writeFrameOutput(const FrameOutput& output, const PictureTexels* picture)
{
    OffscreenMessage message = {};
    if (!openOffscreenFrame({.width = output.width, .height = output.height}, message)) {
        sayProblem({"cannot draw without a window: ", message.data()});
        return EXIT_FAILED;
    }
    bool written = false;
    if (fitsViewport(output)) {
        written =
            drawRequestedFrame(output, picture) && drewWithoutError(output) && readAndWrite(output);
    }
    closeOffscreenFrame();
    return written ? EXIT_QUIT : EXIT_FAILED;
}
