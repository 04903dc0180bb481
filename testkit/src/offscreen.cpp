/*
 * Drives the vase program in an OSMesa context for tests and reads back what it drew. Each start
 * opens a fresh context and runs the program's start-up around one way of getting the texture: a
 * file written into a temporary folder, given texels, or a picture texture. Frames come back top
 * row first, and a failing pixel check saves the frame as a PNG and names its path.
 */
#include "testkit/offscreen.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "scene/vase_scene.h"
#include "scene/vase_window.h"
#include "testkit/build_tree.h"
#include "testkit/offscreen_context.h"
#include "testkit/temp_folder.h"

namespace offscreen {

namespace {

// Reads the texture as the program does, in a folder prepared to hold the test's file.
void loadTexelsIn(VaseState& vase, const PrepareFolder& prepare)
{
    const TempFolder folder;
    prepare(folder.path);
    // The load runs with the temporary folder as the working folder, so it finds the file that
    // prepare wrote there; the previous folder is put back afterwards, so code run later sees the
    // working folder it had.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    loadSceneTexels(vase, nullptr);
    std::filesystem::current_path(previous);
}

}  // namespace

void createContext(int width, int height)
{
    // Without a context no test can draw, so this stops the whole run rather than letting tests
    // fail one by one.
    if (!openContext(width, height)) {
        std::fprintf(stderr, "offscreen: no OSMesa context\n");
        std::abort();
    }
}

void release() { releaseContext(); }

void startProgram(TestVase& test, const std::vector<std::uint8_t>* textureFile, int width,
                  int height, const Profile& profile)
{
    startProgramIn(
        test,
        [textureFile](const std::filesystem::path& folder) {
            // A null textureFile leaves the folder empty, so the load sees no texture file.
            if (textureFile != nullptr) {
                std::ofstream out(folder / TEXTURE_FILE_NAME, std::ios::binary);
                out.write(reinterpret_cast<const char*>(textureFile->data()),
                          static_cast<std::streamsize>(textureFile->size()));
            }
        },
        width, height, profile);
}

namespace {

// main's start-up around the texels, which `load` puts in the record, in
// the context open now.
void startInContext(TestVase& test, const std::function<void()>& load, const Profile& profile)
{
    // Texels go in after the state is set up and before startVase; the closing reshape gives the
    // program the context's size.
    startVaseState(test.vase, profile, test.layer);
    load();
    startVase(test.vase);
    stand_in::deliver(test, reshapeEvent(contextWidth(), contextHeight()));
}

void startWith(TestVase& test, const std::function<void()>& load, int width, int height,
               const Profile& profile = defaultProfile())
{
    createContext(width, height);
    startInContext(test, load, profile);
}

}  // namespace

void startProgramIn(TestVase& test, const PrepareFolder& prepare, int width, int height,
                    const Profile& profile)
{
    startWith(
        test, [&test, &prepare] { loadTexelsIn(test.vase, prepare); }, width, height, profile);
}

void restartProgram(TestVase& test)
{
    // No new context is made: the restart reuses the one already open, and the empty preparation
    // leaves no texture file in the folder.
    startInContext(
        test, [&test] { loadTexelsIn(test.vase, [](const std::filesystem::path& /*folder*/) {}); },
        defaultProfile());
}

void startProgramWithTexels(TestVase& test, const std::array<std::uint8_t, TEXTURE_BYTES>& texels,
                            int width, int height)
{
    startWith(
        test, [&test, &texels] { loadSceneTexels(test.vase, &texels); }, width, height);
}

void startProgramWithPicture(TestVase& test, PictureTexture& picture, int width, int height)
{
    startWith(
        test, [&test, &picture] { takeSceneTexture(test.vase, picture); }, width, height);
}

std::vector<std::uint8_t> uniformTextureFile(const Rgb& colour)
{
    std::vector<std::uint8_t> bytes(TEXTURE_FILE_BYTES);
    // Three bytes per texel, red, green, blue: (10, 20, 30) gives 10, 20, 30, 10, 20, 30, and so
    // on.
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        bytes[at] = static_cast<std::uint8_t>(colour.r);
        bytes[at + 1] = static_cast<std::uint8_t>(colour.g);
        bytes[at + 2] = static_cast<std::uint8_t>(colour.b);
    }
    return bytes;
}

std::vector<std::uint8_t> boundTextureImage()
{
    std::vector<std::uint8_t> image(TEXTURE_FILE_BYTES, 0);
    // Packing alignment 1 keeps rows unpadded; with the default of 4, a 5-pixel RGB row of 15
    // bytes would take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, image.data());
    return image;
}

RgbImage readFrame()
{
    glFinish();
    RgbImage image;
    image.width = contextWidth();
    image.height = contextHeight();
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(contextWidth()) * contextHeight() *
                                       3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, contextWidth(), contextHeight(), GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgb.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(contextWidth()) * 3;
    for (int y = 0; y < contextHeight(); ++y) {
        // GL returns the bottom row first, so image row y comes from GL row height - 1 - y: with
        // height 4, row 0 is GL row 3.
        std::copy_n(&bottomUp[row * (contextHeight() - 1 - y)], row, &image.rgb[row * y]);
    }
    return image;
}

Rgb pixelAt(const RgbImage& image, int x, int y)
{
    // Rows in order, three bytes a pixel: in a 10-wide image, (2, 1) starts at (1 * 10 + 2) * 3 =
    // 36.
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

bool near(const Rgb& a, const Rgb& b, int tolerance)
{
    // Each channel must be within tolerance on its own: with 2, (100, 50, 0) against (102, 49, 3)
    // fails on blue alone.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(const Rgb& colour)
{
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

::testing::AssertionResult pixelNear(const RgbImage& image, int x, int y, const Rgb& expected,
                                     int tolerance, const std::string& failureName)
{
    const Rgb seen = pixelAt(image, x, y);
    if (near(seen, expected, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "at (" << x << ", " << y << ") expected " << describe(expected) << " within "
           << tolerance << ", saw " << describe(seen) << "; frame in "
           << saveFailure(image, failureName);
}

std::string saveFailure(const RgbImage& image, const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(build_tree::TEST_OUTPUT);
    // The folder is made on demand, so the first saved failure needs no folder prepared
    // beforehand.
    std::filesystem::create_directories(folder);
    std::string path = (folder / (name + ".png")).string();
    writePng(path, image);
    return path;
}

}  // namespace offscreen
