// An OpenGL context without a window or an X server: EGL on Mesa's
// surfaceless platform, made current through the same GLVND libraries the
// window's GLX context uses, so that the same rasteriser draws the same
// pixels. The frame lives in a pbuffer when the EGL config allows its size,
// otherwise in a framebuffer object of the same depth.
#pragma once

#include <array>

using OffscreenMessage = std::array<char, 160>;

struct OffscreenSize {
    int width;
    int height;
};

// Opens the context with an 8-bit RGBA colour buffer and a 24-bit depth
// buffer of that size and makes it current. On failure says why in `message` and leaves nothing
// open.
bool openOffscreenFrame(const OffscreenSize& size, OffscreenMessage& message);
void closeOffscreenFrame();
