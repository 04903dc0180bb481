// The screenshot key's file: the first free name, opened exclusively so that
// no file of any kind is ever overwritten, written with libpng, removed
// again if any step fails.
#include "shell/frame_file.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/output_file.h"
#include "png_rows.h"

namespace {

constexpr int CHANNELS = 3;
constexpr const char* FILE_PATTERN = "vase-%03d.png";

struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // bottom row first, as OpenGL reads them
};

// The frame as the window shows it without the list, read from the back
// buffer before anything swaps it.
FramePixels readFrame(void (*drawFrame)())
{
    drawFrame();
    std::array<GLint, 4> viewport = {};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    FramePixels frame;
    frame.width = viewport[2];
    frame.height = viewport[3];
    frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height * CHANNELS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE,
                 frame.rgb.data());
    glPopClientAttrib();
    return frame;
}

}  // namespace

bool saveFrameFile(void (*drawFrame)())
{
    const FramePixels frame = readFrame(drawFrame);
    OutputFile file = {};
    if (!openNumberedFile(FILE_PATTERN, file)) {
        return false;
    }
    writeRgbPng(file, {.width = frame.width, .height = frame.height, .rgb = frame.rgb});
    if (!finishOutputFile(file)) {
        return false;
    }
    std::printf("saved %s\n", outputFileName(file));
    std::fflush(stdout);
    return true;
}
