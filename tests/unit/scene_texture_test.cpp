// The texture file, read transposed into the image and onto the vase, the
// light on the side facing the viewer, and every way the file can be wrong.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scene/vase_scene.h"
#include "scene_outline.h"
#include "testkit/offscreen.h"
#include "testkit/special_files.h"
#include "testkit/temp_folder.h"
#include "vase_fixture.h"
#include "view/view_state.h"

namespace {

using scene_outline::FRAME_SIZE;
using scene_outline::PIXELS_PER_UNIT;
using Bytes = std::vector<std::uint8_t>;
using special_files::Lay;

using offscreen::WHITE;
constexpr offscreen::Rgb BLACK = {0, 0, 0};

// Lighting terms of the fixed-function model with the program's light and
// OpenGL's default material: the scene ambient 0.2 and the light's ambient
// 0.25, both times the material's ambient 0.2, and the material's diffuse 0.8.
constexpr double AMBIENT = 0.2 * 0.2 + 0.25 * 0.2;
constexpr double DIFFUSE = 0.8;

// World coordinates of a pixel centre.
double worldX(int column)
{
    return (column + 0.5) / PIXELS_PER_UNIT - scene_outline::VIEW_HALF_EXTENT;
}
// And of a pixel row, counted from the top.
double worldY(int row) { return scene_outline::VIEW_HALF_EXTENT - (row + 0.5) / PIXELS_PER_UNIT; }

// How squarely the front of the vase at window point (x, y) faces the light
// shining from -Z: the cosine between its normal and the light. The profile
// parameter comes from Y(v) = y (Y climbs with v), the angle around the axis
// from x / R(v), and the tilt from the profile's tangent (R'(v), Y'(v)).
double facingLight(double x, double y)
{
    double low = 0.0;
    double high = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2.0;
        (scene_outline::profileHeight(middle) < y ? low : high) = middle;
    }
    const double v = low;
    const double h = 1e-6;
    const double dr = scene_outline::profileRadius(v + h) - scene_outline::profileRadius(v - h);
    const double dy = scene_outline::profileHeight(v + h) - scene_outline::profileHeight(v - h);
    const double across = x / scene_outline::profileRadius(v);
    return std::sqrt(std::max(0.0, 1.0 - across * across)) * dy / std::hypot(dr, dy);
}

// The colour a texel of this colour shows at a pixel on the front of the vase.
offscreen::Rgb litColour(const offscreen::Rgb& texel, int column, int row)
{
    const double light =
        std::min(1.0, AMBIENT + DIFFUSE * facingLight(worldX(column), worldY(row)));
    return {static_cast<int>(std::lround(texel.r * light)),
            static_cast<int>(std::lround(texel.g * light)),
            static_cast<int>(std::lround(texel.b * light))};
}

// A file whose bytes never repeat in step with triples or rows, none zero.
Bytes patternFile(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t at = 0; at < size; ++at) {
        bytes[at] = static_cast<std::uint8_t>(1 + (at * 131 + at / 769) % 254);
    }
    return bytes;
}

// The image the program should hold after reading `file` transposed: the
// k-th triple lands in texel row k mod 256, column k / 256, and whatever the
// file does not supply stays zero, a partial last triple included.
Bytes transposedImage(const Bytes& file)
{
    Bytes image(offscreen::TEXTURE_FILE_BYTES, 0);
    const std::size_t used = std::min(file.size(), image.size());
    for (std::size_t at = 0; at < used; ++at) {
        const std::size_t triple = at / 3;
        const std::size_t texel = (triple % 256) * 256 + triple / 256;
        image[texel * 3 + at % 3] = file[at];
    }
    return image;
}

// A record's texture image, copied out.
Bytes programImage(const VaseState& vase)
{
    const std::uint8_t* const image = textureImage(vase);
    return {image, image + TEXTURE_BYTES};
}

// Where two images first differ, as texel row and column, or "" if nowhere.
std::string firstDifference(const Bytes& expected, const Bytes& seen)
{
    if (expected.size() != seen.size()) {
        return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(seen.size());
    }
    const auto [want, got] = std::mismatch(expected.begin(), expected.end(), seen.begin());
    if (want == expected.end()) {
        return "";
    }
    const auto at = static_cast<std::size_t>(want - expected.begin());
    return "texel row " + std::to_string(at / 3 / 256) + ", column " +
           std::to_string(at / 3 % 256) + ", byte " + std::to_string(at % 3) + ": expected " +
           std::to_string(*want) + ", got " + std::to_string(*got);
}

class Texture : public VaseFixture {
protected:
    // The first frame of the program started with this file (nullptr: none).
    RgbImage frameWith(const Bytes* file)
    {
        start(file);
        display();
        return offscreen::readFrame();
    }
};

TEST_F(Texture, WhiteFileLightsTheSideFacingTheViewer)
{
    const Bytes white = offscreen::uniformTextureFile(WHITE);
    const RgbImage frame = frameWith(&white);
    // The neck, the waist and the belly, on the axis and off it; the
    // highlight adds nothing here, since light and viewer face each other.
    for (const auto& [column, row] : {std::pair{150, 100},
                                      {160, 100},
                                      {150, 150},
                                      {165, 150},
                                      {150, 200},
                                      {180, 200},
                                      {150, 229},
                                      {180, 229}}) {
        const offscreen::Rgb expected = litColour(WHITE, column, row);
        EXPECT_TRUE(offscreen::pixelNear(frame, column, row, expected, 6, "texture_white_lit"));
    }
    // Well above what the ambient light alone gives: lit from the front.
    const int ambientOnly = static_cast<int>(255 * AMBIENT);
    EXPECT_GT(offscreen::pixelAt(frame, 150, 150).r, 4 * ambientOnly)
        << offscreen::saveFailure(frame, "texture_white_lit");
}

TEST_F(Texture, NoFileGivesABlackVaseOnGrey)
{
    const RgbImage frame = frameWith(nullptr);
    const scene_outline::Outline outline = scene_outline::meshOutline(20, 20);
    int inside = 0;
    int notBlack = 0;
    for (int row = 0; row < FRAME_SIZE; ++row) {
        for (int column = 0; column < FRAME_SIZE; ++column) {
            if (scene_outline::insideBy(outline, column, row, 1)) {
                ++inside;
                notBlack +=
                    offscreen::near(offscreen::pixelAt(frame, column, row), BLACK, 0) ? 0 : 1;
            }
        }
    }
    EXPECT_GT(inside, 15000);
    EXPECT_EQ(notBlack, 0) << "pixels inside the outline that are not black; frame in "
                           << offscreen::saveFailure(frame, "texture_none");
    const std::vector<std::string> differences =
        scene_outline::outlineDifferences(outline, scene_outline::frameOutline(frame), 2);
    EXPECT_TRUE(differences.empty()) << scene_outline::describeDifferences(differences)
                                     << offscreen::saveFailure(frame, "texture_none");
}

// The first 128 file rows are red and the rest blue. Read transposed, file
// rows climb the profile: red below the middle of the profile (v = 0.5,
// y = 0.246), blue above, all the way across. Read row for row they would
// run around each quarter instead and stripe the vase vertically.
TEST_F(Texture, FirstHalfOfTheFileColoursTheLowerVase)
{
    Bytes file = offscreen::uniformTextureFile({0, 0, 255});
    const Bytes red = offscreen::uniformTextureFile({255, 0, 0});
    std::copy_n(red.begin(), red.size() / 2, file.begin());
    const RgbImage frame = frameWith(&file);
    const scene_outline::Outline outline = scene_outline::meshOutline(20, 20);
    // Rows at y = 3.8, 2.5, 1.2 and -0.9, -3, -4.2.
    for (const auto& [row, colour] :
         {std::pair{68, 2}, {96, 2}, {124, 2}, {169, 0}, {214, 0}, {240, 0}}) {
        int probed = 0;
        for (int column = 0; column < FRAME_SIZE; column += 4) {
            if (!scene_outline::insideBy(outline, column, row, 3)) {
                continue;
            }
            ++probed;
            const offscreen::Rgb seen = offscreen::pixelAt(frame, column, row);
            const std::array<int, 3> channels = {seen.r, seen.g, seen.b};
            EXPECT_TRUE(channels[colour] >= 20 && seen.g == 0 &&
                        seen.r + seen.b == channels[colour])
                << "at (" << column << ", " << row << ") expected pure "
                << (colour == 0 ? "red" : "blue") << ", saw " << offscreen::describe(seen)
                << "; frame in " << offscreen::saveFailure(frame, "texture_halves");
        }
        EXPECT_GE(probed, 4) << "row " << row;
    }
}

// The file's first 256 triples are its first row; transposed, they fill
// texel column 0 from the base of every quarter, not texel row 0.
TEST_F(Texture, FirstFileRowFillsTexelColumnZero)
{
    const offscreen::Rgb first = {10, 200, 30};
    const offscreen::Rgb rest = {220, 40, 90};
    Bytes file = offscreen::uniformTextureFile(rest);
    const Bytes head = offscreen::uniformTextureFile(first);
    std::copy_n(head.begin(), 768, file.begin());
    start(&file);
    const std::uint8_t* const image = textureImage(test.vase);
    const auto texel = [image](int row, int column) {
        const std::uint8_t* const at = image + static_cast<std::ptrdiff_t>(row * 256 + column) * 3;
        return offscreen::Rgb{at[0], at[1], at[2]};
    };
    for (int row = 0; row < 256; ++row) {
        for (int column = 0; column < 256; ++column) {
            const offscreen::Rgb want = column == 0 ? first : rest;
            ASSERT_TRUE(offscreen::near(texel(row, column), want, 0))
                << "texel row " << row << ", column " << column << ": expected "
                << offscreen::describe(want) << ", got " << offscreen::describe(texel(row, column));
        }
    }
    EXPECT_EQ(firstDifference(programImage(test.vase), offscreen::boundTextureImage()), "")
        << "OpenGL's copy";
}

// A picture's texture, 200 texels a row and 300 rows (a picture 300 wide
// and 200 high), a checker of single texels: GL holds it as it is, makes
// its mipmaps down to one texel, each level the average of the one above
// (even grey here), and filters it trilinearly. The raw file's texture has
// no mipmaps and is drawn texel for texel.
TEST_F(Texture, PictureKeepsItsSidesWithMipmapsFilteredTrilinearly)
{
    constexpr int WIDTH = 200;
    constexpr int HEIGHT = 300;
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST) << "the raw file's";
    GLint rawLevelOne = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &rawLevelOne);
    EXPECT_EQ(rawLevelOne, 0) << "the raw file's texture has a second level";

    Bytes given(std::size_t{WIDTH} * HEIGHT * 3);
    for (std::size_t at = 0; at < given.size(); at += 3) {
        const std::size_t texel = at / 3;
        const bool light = (texel % WIDTH + texel / WIDTH) % 2 == 1;
        std::fill_n(&given[at], 3, light ? 250 : 10);
    }
    PictureTexture picture = {.texels = given, .width = WIDTH, .height = HEIGHT};
    offscreen::release();
    offscreen::startProgramWithPicture(test, picture);

    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    Bytes level0(given.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, level0.data());
    EXPECT_TRUE(level0 == given) << "level 0 is not the picture's texels";
    for (int level = 0; level <= 9; ++level) {
        GLint width = -1;
        GLint height = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        // Each level halves the sides, rounded down, down to 1 x 1 at
        // level 8 (300 >> 8); there is no level 9.
        const int expectedWidth = level == 9 ? 0 : std::max(1, WIDTH >> level);
        const int expectedHeight = level == 9 ? 0 : std::max(1, HEIGHT >> level);
        EXPECT_EQ(width, expectedWidth) << "level " << level;
        EXPECT_EQ(height, expectedHeight) << "level " << level;
        if (level >= 1 && level <= 8) {
            Bytes image(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, image.data());
            const auto [darkest, lightest] = std::ranges::minmax_element(image);
            EXPECT_GE(*darkest, 120) << "level " << level;
            EXPECT_LE(*lightest, 140) << "level " << level;
        }
    }
}

// How a picture's texture goes to GL, by what the GL says of itself.
struct UploadCase {
    const char* name;
    const char* version;
    const char* extensions;
    int largest;
    int width;
    int height;
    TextureUpload expected;
};

constexpr std::array UPLOAD_CASES = {
    UploadCase{"MesaAsItIs",
               "4.5 (Compatibility Profile) Mesa 22.3.6",
               "",
               16384,
               2048,
               1536,
               {2048, 1536, 1}},
    UploadCase{"ExtensionTakesAnySides",
               "1.4",
               "GL_EXT_bgra GL_ARB_texture_non_power_of_two",
               4096,
               300,
               200,
               {300, 200, 1}},
    UploadCase{"PowersOfTwoWithin", "1.5", "GL_EXT_bgra", 4096, 2048, 1536, {2048, 1024, 1}},
    UploadCase{"LargerThanGlTakes", "2.1 Mesa", "", 1024, 2048, 1536, {1024, 768, 1}},
    UploadCase{"LargerAndPowersOfTwo", "1.4", nullptr, 1024, 2048, 1536, {1024, 512, 1}},
    UploadCase{"TallAndOdd", "1.4", "", 4096, 3, 1000, {2, 512, 1}},
    UploadCase{"NoMipmapsBefore14", "1.3", "", 4096, 256, 256, {256, 256, 0}},
    UploadCase{"UnreadableVersion", "OpenGL", "", 4096, 300, 300, {256, 256, 0}},
};

class TextureUploadCase : public ::testing::TestWithParam<UploadCase> {};

TEST_P(TextureUploadCase, SidesAndMipmaps)
{
    const UploadCase& c = GetParam();
    const TextureUpload upload =
        textureUploadFor(c.version, c.extensions, c.largest, c.width, c.height);
    EXPECT_EQ(upload.width, c.expected.width);
    EXPECT_EQ(upload.height, c.expected.height);
    EXPECT_EQ(upload.mipmaps, c.expected.mipmaps);
}

INSTANTIATE_TEST_SUITE_P(Gls, TextureUploadCase, ::testing::ValuesIn(UPLOAD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadFile {
    const char* name;
    Lay lay;
    std::size_t size;
    const char* device;  // for DEVICE_LINK
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class TextureBadFile : public VaseFixture, public ::testing::WithParamInterface<BadFile> {};

// The program starts without a word, draws the vase in its place, and holds
// exactly the texels a regular file supplied, transposed, with the rest
// black; anything else under the texture's name supplies none. A start-up
// that blocks on the file never returns, and CTest's timeout ends the test.
TEST_P(TextureBadFile, StartsDrawsAndLeavesUnsuppliedTexelsBlack)
{
    const BadFile& bad = GetParam();
    const Bytes bytes = patternFile(bad.size);
    const Bytes supplied = bad.lay == Lay::FILE ? bytes : Bytes{};
    special_files::HeldOpen held;
    bool laid = false;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    test.window = StandInWindow{};
    offscreen::startProgramIn(test, [&](const std::filesystem::path& folder) {
        laid = special_files::lay(bad.lay, folder / offscreen::TEXTURE_FILE_NAME, bytes, bad.device,
                                  held);
    });
    display();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(laid) << "cannot lay the texture file as " << bad.name;

    EXPECT_EQ(firstDifference(transposedImage(supplied), programImage(test.vase)), "")
        << "the image";
    EXPECT_EQ(firstDifference(programImage(test.vase), offscreen::boundTextureImage()), "")
        << "OpenGL's copy";

    const RgbImage frame = offscreen::readFrame();
    EXPECT_EQ(swaps(), 1);
    const std::string name = std::string("texture_bad_") + bad.name;
    for (const auto& [x, y] : {std::pair{2, 2}, {297, 2}, {2, 297}, {297, 297}}) {
        EXPECT_TRUE(offscreen::pixelNear(frame, x, y, scene_outline::BACKGROUND, 1, name));
    }
    const std::vector<std::string> differences = scene_outline::outlineDifferences(
        scene_outline::meshOutline(20, 20), scene_outline::frameOutline(frame), 2);
    EXPECT_TRUE(differences.empty())
        << scene_outline::describeDifferences(differences) << offscreen::saveFailure(frame, name);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextureBadFile,
    ::testing::Values(
        BadFile{"Missing", Lay::NOTHING, 0, nullptr}, BadFile{"Empty", Lay::FILE, 0, nullptr},
        BadFile{"OneByte", Lay::FILE, 1, nullptr}, BadFile{"Bytes1000", Lay::FILE, 1000, nullptr},
        BadFile{"Exact", Lay::FILE, 196608, nullptr}, BadFile{"Longer", Lay::FILE, 197608, nullptr},
        BadFile{"Folder", Lay::FOLDER, 0, nullptr},
        BadFile{"FifoWithoutWriter", Lay::FIFO, 0, nullptr},
        BadFile{"FifoWithBytes", Lay::FIFO_WRITTEN, 1000, nullptr},
        // Bytes that are not zero: read as a picture, they would show.
        BadFile{"LinkToRandomDevice", Lay::DEVICE_LINK, 0, "/dev/urandom"},
        BadFile{"LinkToZeroDevice", Lay::DEVICE_LINK, 0, "/dev/zero"},
        BadFile{"LinkToNullDevice", Lay::DEVICE_LINK, 0, "/dev/null"},
        BadFile{"Socket", Lay::SOCKET, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// loadRawTexture with counts and strides other than the program's own.
struct OddLoad {
    const char* name;
    int count;
    int stride;
    std::size_t fileSize;
};

void PrintTo(const OddLoad& load, std::ostream* out) { *out << load.name; }

class TextureOddLoad : public VaseFixture, public ::testing::WithParamInterface<OddLoad> {};

// The k-th triple read goes to texel j * stride + i (k counting (i, j) in
// order) when that texel exists and is dropped otherwise; nothing is written
// past the image. The sanitizer build runs this too and stops at any stray
// write; without it, a stray write may still show in the record's view and
// scene, which lie before the image.
TEST_P(TextureOddLoad, SetsOnlyTexelsInsideTheImage)
{
    const OddLoad& load = GetParam();
    const Bytes file = patternFile(load.fileSize);
    const TempFolder folder;
    const std::filesystem::path path = folder.path / "odd.raw";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));

    const ViewState viewBefore = viewState();
    const SceneState sceneBefore = sceneState();
    loadRawTexture(test.vase.texture, path.c_str(), load.count, load.stride);

    Bytes expected(offscreen::TEXTURE_FILE_BYTES, 0);
    std::size_t read = 0;
    for (long long i = 0; i < load.count; ++i) {
        for (long long j = 0; j < load.stride && read < file.size(); ++j, read += 3) {
            const long long texel = j * load.stride + i;
            for (std::size_t byte = 0; byte < 3 && read + byte < file.size(); ++byte) {
                if (texel < 256LL * 256) {
                    expected[static_cast<std::size_t>(texel) * 3 + byte] = file[read + byte];
                }
            }
        }
    }
    EXPECT_EQ(firstDifference(expected, programImage(test.vase)), "");
    EXPECT_EQ(sceneState().uSteps, sceneBefore.uSteps);
    EXPECT_EQ(sceneState().vSteps, sceneBefore.vSteps);
    EXPECT_EQ(sceneState().wireframe, sceneBefore.wireframe);
    EXPECT_EQ(sceneState().showControlPoints, sceneBefore.showControlPoints);
    EXPECT_EQ(viewState().scale, viewBefore.scale);
    EXPECT_EQ(viewState().panFactor, viewBefore.panFactor);
    EXPECT_EQ(viewState().projection, viewBefore.projection);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, TextureOddLoad,
    ::testing::Values(OddLoad{"Program", 256, 256, 196608}, OddLoad{"ZeroCount", 0, 256, 196608},
                      OddLoad{"ZeroStride", 256, 0, 196608},
                      OddLoad{"NegativeCount", -1, 256, 196608},
                      OddLoad{"NegativeStride", 256, -256, 196608},
                      OddLoad{"BothNegative", -300, -300, 196608},
                      // 300 x 300 reaches texel 89,999, far past the last one.
                      OddLoad{"Wide", 300, 300, 270000}, OddLoad{"WideShortFile", 300, 300, 100000},
                      // Texel j * 100,000: only texel 0 exists.
                      OddLoad{"OneByHundredThousand", 1, 100000, 300000},
                      // Texels 0 to 99,999 in order: the last 34,464 are dropped.
                      OddLoad{"HundredThousandByOne", 100000, 1, 300000},
                      // Small strides overlap: later triples overwrite earlier ones.
                      OddLoad{"Overlapping", 600, 7, 20000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
