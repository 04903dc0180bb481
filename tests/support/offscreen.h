// Real Mesa OpenGL drawing into memory (OSMesa), and the pixel probes the
// rendering tests use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "png_file.h"

namespace offscreen {

constexpr int WINDOW_SIZE = 300;

// A fresh GL context of the given size with a depth buffer, current until
// the next call or release(). Every call starts from OpenGL's default state.
void createContext(int width = WINDOW_SIZE, int height = WINDOW_SIZE);
void release();

// The start-up the program runs after its window exists, with the texture
// file given as raw bytes (nullptr: no file). Resets the view and scene
// state first, and leaves the model-view matrix at the identity.
void startProgram(const std::vector<std::uint8_t>* textureFile, int width = WINDOW_SIZE,
                  int height = WINDOW_SIZE);

// The frame as it is now, top row first, as the window would show it.
RgbImage readFrame();

struct Rgb {
    int r;
    int g;
    int b;
};

Rgb pixelAt(const RgbImage& image, int x, int y);
bool near(const Rgb& a, const Rgb& b, int tolerance);
std::string describe(const Rgb& colour);

// Saves the frame under the build tree's test-output folder and returns the path.
std::string saveFailure(const RgbImage& image, const std::string& name);

// A new empty folder under the system's temporary folder.
std::string makeTempDir();

}  // namespace offscreen
