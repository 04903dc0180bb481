// Real Mesa OpenGL drawing into memory (OSMesa), and the pixel probes the
// rendering tests use.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/texture_size.h"
#include "picture/raw_texture.h"
#include "scene/vase_scene.h"
#include "scene/vase_window.h"
#include "testkit/png_file.h"
#include "testkit/stand_in_window.h"

namespace offscreen {

constexpr int WINDOW_SIZE = VASE_WINDOW.width;
static_assert(VASE_WINDOW.width == VASE_WINDOW.height);

// The name the program opens its texture under, in its working directory,
// and the size of a whole file: the texture's red, green, blue triples.
constexpr const char* TEXTURE_FILE_NAME = RAW_TEXTURE_FILE;
constexpr std::size_t TEXTURE_FILE_BYTES = TEXTURE_BYTES;

// A fresh GL context of the given size with a depth buffer, current until
// the next call or release(). Every call starts from OpenGL's default state.
void createContext(int width = WINDOW_SIZE, int height = WINDOW_SIZE);
void release();

// A fresh GL context, the test's record started as the program starts it,
// with the texture file given as raw bytes (nullptr: no file), the
// program's start-up after its window exists, and the first reshape. The
// record's window is the test's stand-in; the model-view matrix is left at
// the identity.
void startProgram(TestVase& test, const std::vector<std::uint8_t>* textureFile,
                  int width = WINDOW_SIZE, int height = WINDOW_SIZE,
                  const Profile& profile = defaultProfile());

// The same start-up in a working folder that `prepare` fills first, for
// texture files that plain bytes cannot describe (a folder of that name, say).
using PrepareFolder = std::function<void(const std::filesystem::path& folder)>;
void startProgramIn(TestVase& test, const PrepareFolder& prepare, int width = WINDOW_SIZE,
                    int height = WINDOW_SIZE, const Profile& profile = defaultProfile());

// The start-up of startProgram with no texture file, but in the context an
// earlier start opened, as that start's session left it: for a test that
// starts the program afresh for each of hundreds of keys and reads only
// the record. Opening a context is nine tenths of a start under
// AddressSanitizer, which maps and clears Mesa's large blocks anew each time.
void restartProgram(TestVase& test);

// The start-up the program runs with a picture named on its command line:
// the decoded texels in place of the raw file.
void startProgramWithTexels(TestVase& test, const std::array<std::uint8_t, TEXTURE_BYTES>& texels,
                            int width = WINDOW_SIZE, int height = WINDOW_SIZE);
// The same with the sharp texture the program keeps of a picture, taken.
void startProgramWithPicture(TestVase& test, PictureTexture& picture, int width = WINDOW_SIZE,
                             int height = WINDOW_SIZE);

struct Rgb {
    int r;
    int g;
    int b;
};
inline constexpr Rgb WHITE = {255, 255, 255};
// A texture's one colour, far from the clear grey and the light's white:
// lit and modulated, it never comes out grey or white, as its blue stays 0.
inline constexpr Rgb ORANGE = {230, 120, 0};

// A texture file's bytes: one colour throughout.
std::vector<std::uint8_t> uniformTextureFile(const Rgb& colour);
// The image OpenGL holds for the default two-dimensional texture, as a
// texture file's bytes.
std::vector<std::uint8_t> boundTextureImage();

// The frame as it is now, top row first, as the window would show it.
RgbImage readFrame();

Rgb pixelAt(const RgbImage& image, int x, int y);
bool near(const Rgb& a, const Rgb& b, int tolerance);
std::string describe(const Rgb& colour);

// Probes one pixel (x from the left, y from the top): on a miss the result
// names the position and both colours, and the frame is saved as
// `failureName`.png.
::testing::AssertionResult pixelNear(const RgbImage& image, int x, int y, const Rgb& expected,
                                     int tolerance, const std::string& failureName);

// Saves the frame under the build tree's test-output folder and returns the path.
std::string saveFailure(const RgbImage& image, const std::string& name);

}  // namespace offscreen
