/*
 * Keeps one OSMesa context drawing into an RGBA byte buffer held in a static record, and gives out
 * its size and pixels. openContext releases any earlier context before making the next one.
 */
#include "testkit/offscreen_context.h"

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <vector>

namespace offscreen {

namespace {

struct Context {
    OSMesaContext context = nullptr;
    std::vector<std::uint8_t> buffer;
    int width = 0;
    int height = 0;
};

Context current;

}  // namespace

bool openContext(int width, int height)
{
    releaseContext();
    current.context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (current.context == nullptr) {
        return false;
    }
    current.width = width;
    current.height = height;
    // Four bytes a pixel for OSMESA_RGBA: a 4 x 2 context takes 32 bytes.
    current.buffer.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return OSMesaMakeCurrent(current.context, current.buffer.data(), GL_UNSIGNED_BYTE, width,
                             height) != 0;
}

void releaseContext()
{
    if (current.context != nullptr) {
        OSMesaDestroyContext(current.context);
        current.context = nullptr;
    }
}

int contextWidth() { return current.width; }

int contextHeight() { return current.height; }

std::span<const std::uint8_t> contextPixels()
{
    // glFinish makes pending drawing land in the buffer before the span is read.
    glFinish();
    return current.buffer;
}

}  // namespace offscreen
