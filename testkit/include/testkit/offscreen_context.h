// One OpenGL context drawing into memory with Mesa (OSMesa), for the tests,
// the benchmarks and the icon tool: the real rasteriser without a window.
#pragma once

#include <cstdint>
#include <span>

namespace offscreen {

// A fresh RGBA context of the given size with a depth buffer, current until
// the next call or releaseContext(). Every call starts from OpenGL's default
// state. False when Mesa gives no context.
bool openContext(int width, int height);
void releaseContext();

int contextWidth();
int contextHeight();

// The colour buffer as it is now, RGBA with the bottom row first, after a glFinish.
std::span<const std::uint8_t> contextPixels();

}  // namespace offscreen
