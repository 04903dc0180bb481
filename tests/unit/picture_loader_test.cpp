// The user's picture as the texture: every kind of PNG and JPEG file, made
// here with ImageMagick, checked on the texture OpenGL holds against the
// README's raw recipe run on the same file; and every way a file can be bad.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture/picture_loader.h"
#include "testkit/offscreen.h"
#include "testkit/temp_folder.h"
#include "testkit/test_files.h"
#include "vase_fixture.h"

namespace {

using test_files::compare;
using test_files::convert;
using test_files::Difference;
using test_files::readFile;
using test_files::writeFile;

using Bytes = std::vector<std::uint8_t>;

// One folder for the whole test program, removed when it ends.
std::string folder()
{
    static const TempFolder made;
    return made.path.string();
}

std::string pathOf(const std::string& name) { return folder() + "/" + name; }

// The pictures the table's files are made from: a 256 x 256 picture with
// smooth colour, sharp edges and an "F" that is neither symmetric left to
// right nor top to bottom, and a fine checkerboard only a real filter greys.
void makeSources()
{
    static bool made = false;
    if (made) {
        return;
    }
    ASSERT_TRUE(convert(
        "-size 256x256 gradient:'#2040c0-#f0a020' -fill '#e03030' -draw 'polygon 30,30 120,30 "
        "120,60 60,60 60,90 100,90 100,120 60,120 60,220 30,220' -fill '#20d060' -draw 'circle "
        "190,180 190,225' -depth 8 " +
        pathOf("source.png")));
    ASSERT_TRUE(convert("-size 1024x768 pattern:gray50 -depth 8 " + pathOf("checkers.png")));
    made = true;
}

// The texture image the program would hold after reading the raw file that
// the README's recipe makes from `path`: the recipe's k-th triple lands in
// texel row k mod 256, column k / 256.
Bytes recipeTexels(const std::string& path)
{
    const std::string raw = path + ".raw";
    EXPECT_TRUE(convert(path + " -resize '256x256!' -flip -flop -depth 8 rgb:" + raw));
    const Bytes file = readFile(raw);
    Bytes image(offscreen::TEXTURE_FILE_BYTES, 0);
    if (file.size() != image.size()) {
        ADD_FAILURE() << "the recipe made " << file.size() << " bytes";
        return image;
    }
    for (std::size_t at = 0; at < file.size(); ++at) {
        const std::size_t triple = at / 3;
        image[((triple % 256) * 256 + triple / 256) * 3 + at % 3] = file[at];
    }
    return image;
}

// One good file: how ImageMagick makes it from a source picture, and how
// far the texture may stray from the recipe's (0: not at all).
struct GoodFile {
    const char* name;
    const char* source;
    const char* options;  // between the source and the output
    const char* output;   // file name, with ImageMagick's format prefix if any
    int largest;          // bound on any byte's difference
    double mean;          // bound on the mean difference
};

void PrintTo(const GoodFile& file, std::ostream* out) { *out << file.name; }

// 256 x 256 PNGs are used as they are: the texture must be the recipe's,
// exactly. JPEG decoders agree to a level or so; scaled pictures meet a
// different filter in the recipe, and agree on average, not at every edge.
constexpr std::array GOOD_FILES = {
    GoodFile{"Grey", "source.png", "-colorspace Gray -define png:color-type=0 -depth 8", "grey.png",
             0, 0.0},
    GoodFile{"GreyTwoBits", "source.png", "-colorspace Gray -depth 2 -define png:bit-depth=2",
             "grey2.png", 0, 0.0},
    GoodFile{"GreyAlpha", "source.png",
             "-colorspace Gray -alpha set -channel A -evaluate set 60% +channel "
             "-define png:color-type=4 -depth 8",
             "greyalpha.png", 0, 0.0},
    GoodFile{"Palette", "source.png", "-colors 60", "PNG8:palette.png", 0, 0.0},
    GoodFile{"Rgb", "source.png", "-define png:color-type=2 -depth 8", "rgb.png", 0, 0.0},
    GoodFile{"RgbAlpha", "source.png", "-alpha set -channel A -evaluate set 50% +channel -depth 8",
             "PNG32:rgba.png", 0, 0.0},
    GoodFile{"Rgb16", "source.png", "-blur 0x2 -depth 16", "PNG48:rgb16.png", 0, 0.0},
    GoodFile{"RgbAlpha16", "source.png", "-blur 0x2 -alpha set -depth 16", "PNG64:rgba16.png", 0,
             0.0},
    GoodFile{"Interlaced", "source.png", "-interlace PNG -depth 8", "interlaced.png", 0, 0.0},
    GoodFile{"JpegBaseline", "source.png", "-quality 90", "baseline.jpg", 2, 0.1},
    GoodFile{"JpegProgressive", "source.png", "-quality 90 -interlace JPEG", "progressive.jpg", 2,
             0.1},
    GoodFile{"JpegGrey", "source.png", "-colorspace Gray -quality 90", "grey.jpg", 2, 0.1},
    GoodFile{"JpegCmyk", "source.png", "-colorspace CMYK -quality 95", "cmyk.jpg", 3, 0.5},
    GoodFile{"PngScaledDown", "source.png", "-resize 1200x900! -depth 8", "big.png", 60, 1.5},
    GoodFile{"JpegScaledDown", "source.png", "-resize 2400x1800! -quality 92", "big.jpg", 60, 1.5},
    GoodFile{"PngScaledUp", "source.png", "-resize 100x70! -depth 8", "small.png", 60, 3.0},
};

class PictureGoodFile : public VaseFixture, public ::testing::WithParamInterface<GoodFile> {};

// The texture OpenGL holds is the recipe's texture, within the case's bounds.
TEST_P(PictureGoodFile, TextureIsTheRawRecipes)
{
    const GoodFile& good = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeSources());
    const std::string output = good.output;
    const std::size_t colon = output.find(':');
    const std::string format = colon == std::string::npos ? "" : output.substr(0, colon + 1);
    const std::string path = pathOf(output.substr(colon + 1));
    ASSERT_TRUE(convert(pathOf(good.source) + " " + good.options + " " + format + path));

    static PictureTexels texels;
    PictureMessage message = {};
    ::testing::internal::CaptureStderr();
    const bool loaded = loadPictureFile(path.c_str(), texels, message);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(loaded) << message.data();
    offscreen::release();
    offscreen::startProgramWithTexels(test, texels);

    const Difference difference = compare(recipeTexels(path), offscreen::boundTextureImage());
    EXPECT_LE(difference.largest, good.largest) << "at texel row " << difference.where / 3 / 256
                                                << ", column " << difference.where / 3 % 256;
    EXPECT_LE(difference.mean, good.mean);
}

INSTANTIATE_TEST_SUITE_P(Files, PictureGoodFile, ::testing::ValuesIn(GOOD_FILES),
                         [](const auto& info) { return std::string(info.param.name); });

// Nearest-neighbour scaling would keep the checkerboard's black and white;
// a filter made for the job averages it to mid grey everywhere.
TEST(PictureScaling, FineCheckerboardBecomesEvenGrey)
{
    ASSERT_NO_FATAL_FAILURE(makeSources());
    static PictureTexels texels;
    PictureMessage message = {};
    ASSERT_TRUE(loadPictureFile(pathOf("checkers.png").c_str(), texels, message)) << message.data();
    const auto [darkest, lightest] = std::ranges::minmax_element(texels);
    EXPECT_GE(*darkest, 112);
    EXPECT_LE(*lightest, 143);
}

// A small valid file of each format, to damage. Without metadata, a PNG's
// image data runs up to its last chunk.
Bytes smallFile(const std::string& name)
{
    makeSources();
    EXPECT_TRUE(convert(pathOf("source.png") + " -resize 40x30! -strip -depth 8 " + pathOf(name)));
    return readFile(pathOf(name));
}

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int length)
{
    for (int i = 0; i < length; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (length - 1 - i)));
    }
}

// The PNG with these sides in its header, its checksum made right again.
Bytes pngClaiming(std::uint32_t width, std::uint32_t height)
{
    Bytes png = smallFile("small.png");
    putBigEndian(png, 16, width, 4);
    putBigEndian(png, 20, height, 4);
    const auto crc = crc32(0, &png[12], 17);
    putBigEndian(png, 29, static_cast<std::uint32_t>(crc), 4);
    return png;
}

constexpr std::uint8_t BASELINE_FRAME = 0xC0;
constexpr std::uint8_t PROGRESSIVE_FRAME = 0xC2;

// A small progressive JPEG, whose decoding needs room for every coefficient.
Bytes smallProgressiveJpeg()
{
    makeSources();
    const std::string path = pathOf("small-progressive.jpg");
    EXPECT_TRUE(convert(pathOf("source.png") + " -resize 40x30! -strip -interlace JPEG " + path));
    return readFile(path);
}

// The JPEG with these sides in the frame header that `frame` marks.
Bytes jpegClaiming(std::uint32_t width, std::uint32_t height, Bytes jpeg = smallFile("small.jpg"),
                   std::uint8_t frame = BASELINE_FRAME)
{
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == frame) {
            putBigEndian(jpeg, at + 5, height, 2);
            putBigEndian(jpeg, at + 7, width, 2);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header of that kind";
    return jpeg;
}

// A small interlaced PNG with these sides in its header.
Bytes interlacedPngClaiming(std::uint32_t width, std::uint32_t height)
{
    makeSources();
    const std::string path = pathOf("small-interlaced.png");
    EXPECT_TRUE(convert(pathOf("source.png") +
                        " -resize 40x30! -strip -interlace PNG -define png:color-type=2 -depth 8 " +
                        path));
    Bytes png = readFile(path);
    putBigEndian(png, 16, width, 4);
    putBigEndian(png, 20, height, 4);
    const auto crc = crc32(0, &png[12], 17);
    putBigEndian(png, 29, static_cast<std::uint32_t>(crc), 4);
    return png;
}

// The small baseline JPEG with its frame marker and sample precision changed.
Bytes jpegFrameChanged(std::uint8_t frame, std::uint8_t precision)
{
    Bytes jpeg = smallFile("small.jpg");
    for (std::size_t at = 2; at + 4 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == BASELINE_FRAME) {
            jpeg[at + 1] = frame;
            jpeg[at + 4] = precision;
            return jpeg;
        }
    }
    ADD_FAILURE() << "no baseline frame header";
    return jpeg;
}

Bytes firstPart(const Bytes& bytes, std::size_t size)
{
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)};
}

// The file with `count` bytes from `at` on overwritten.
Bytes damaged(Bytes bytes, std::size_t at, std::size_t count, std::uint8_t value)
{
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, value);
    return bytes;
}

struct BadBytes {
    const char* name;
    Bytes (*make)();
    const char* message;
};

void PrintTo(const BadBytes& bad, std::ostream* out) { *out << bad.name; }

constexpr const char* CORRUPT_PNG = "truncated or corrupt PNG";
constexpr const char* CORRUPT_JPEG = "truncated or corrupt JPEG";

const std::array BAD_BYTES = {
    BadBytes{"Empty", [] { return Bytes{}; }, "empty file"},
    BadBytes{"Text", [] { return Bytes{'h', 'e', 'l', 'l', 'o', '\n'}; },
             "not a PNG or JPEG file (vase reads PNG and JPEG)"},
    BadBytes{"PngSignatureOnly", [] { return firstPart(smallFile("small.png"), 8); }, CORRUPT_PNG},
    BadBytes{"PngHalf",
             [] {
                 const Bytes png = smallFile("small.png");
                 return firstPart(png, png.size() / 2);
             },
             CORRUPT_PNG},
    BadBytes{"PngWithoutImageDataChecksum",
             [] {
                 const Bytes png = smallFile("small.png");
                 return firstPart(png, png.size() - 14);
             },
             CORRUPT_PNG},
    BadBytes{"PngDamagedData",
             [] {
                 const Bytes png = smallFile("small.png");
                 return damaged(png, png.size() / 2, 16, 0x55);
             },
             CORRUPT_PNG},
    BadBytes{"JpegHalf",
             [] {
                 const Bytes jpeg = smallFile("small.jpg");
                 return firstPart(jpeg, jpeg.size() / 2);
             },
             CORRUPT_JPEG},
    BadBytes{"JpegHeaderOnly", [] { return firstPart(smallFile("small.jpg"), 3); }, CORRUPT_JPEG},
    BadBytes{"JpegDamagedData",
             [] {
                 const Bytes jpeg = smallFile("small.jpg");
                 return damaged(jpeg, jpeg.size() - 200, 100, 0xFF);
             },
             CORRUPT_JPEG},
    BadBytes{"PngZeroWide", [] { return pngClaiming(0, 30); },
             "picture is 0 x 30 pixels; each side must be 1 to 16384"},
    BadBytes{"PngTwentyThousandHigh", [] { return pngClaiming(40, 20000); },
             "picture is 40 x 20000 pixels; each side must be 1 to 16384"},
    BadBytes{"PngLargestOnAFewBytes", [] { return pngClaiming(16384, 16384); }, CORRUPT_PNG},
    BadBytes{"JpegZeroHigh", [] { return jpegClaiming(40, 0); },
             "picture is 40 x 0 pixels; each side must be 1 to 16384"},
    BadBytes{"JpegTwentyThousandWide", [] { return jpegClaiming(20000, 30); },
             "picture is 20000 x 30 pixels; each side must be 1 to 16384"},
    // Every coefficient of a 16384 x 16384 picture in three full-size
    // components (ImageMagick's quality 92 keeps 4:4:4): 1536 MiB, refused
    // from the header before any of it is taken.
    BadBytes{"ProgressiveJpegLargestOnAFewBytes",
             [] { return jpegClaiming(16384, 16384, smallProgressiveJpeg(), PROGRESSIVE_FRAME); },
             "progressive JPEG needs 1536 MiB to decode; the limit is 256 MiB"},
    // The whole image of an interlaced picture, 16384 x 16384 RGB: 768 MiB
    // and the row pointers.
    BadBytes{"InterlacedPngLargestOnAFewBytes", [] { return interlacedPngClaiming(16384, 16384); },
             "interlaced PNG needs 769 MiB to decode; the limit is 256 MiB"},
    // Within the budget, but far more rows than the file could hold.
    BadBytes{"InterlacedPngLargerThanItsFile", [] { return interlacedPngClaiming(4000, 4000); },
             CORRUPT_PNG},
    BadBytes{"JpegTwelveBitSamples", [] { return jpegFrameChanged(0xC1, 12); },
             "unsupported JPEG: 12-bit samples"},
    BadBytes{"JpegLossless", [] { return jpegFrameChanged(0xC3, 8); },
             "unsupported JPEG: lossless"},
    BadBytes{"JpegHierarchical", [] { return jpegFrameChanged(0xC5, 8); },
             "unsupported JPEG: hierarchical"},
    // Over what libjpeg itself takes (65500): the size message all the same.
    BadBytes{"JpegWiderThanLibjpegTakes", [] { return jpegClaiming(65535, 30); },
             "picture is 65535 x 30 pixels; each side must be 1 to 16384"},
    BadBytes{"JpegEndingInStrayBytes",
             [] {
                 Bytes jpeg = smallFile("small.jpg");
                 jpeg.resize(jpeg.size() - 2);  // no end marker: the data ends early
                 jpeg.insert(jpeg.end(), 100, 0x20);
                 return jpeg;
             },
             CORRUPT_JPEG},
};

class PictureBadBytes : public ::testing::TestWithParam<BadBytes> {};

// The message says what is wrong, the texels stay as they were, and neither
// library prints a word.
TEST_P(PictureBadBytes, RefusedWithItsMessageAndTexelsUntouched)
{
    const BadBytes& bad = GetParam();
    const Bytes bytes = bad.make();
    static PictureTexels texels;
    texels.fill(0xA5);
    PictureMessage message = {};
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const bool decoded = decodePicture(bytes.data(), bytes.size(), texels, message);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(decoded);
    EXPECT_STREQ(message.data(), bad.message);
    EXPECT_TRUE(std::ranges::all_of(texels, [](std::uint8_t byte) { return byte == 0xA5; }));
}

INSTANTIATE_TEST_SUITE_P(Files, PictureBadBytes, ::testing::ValuesIn(BAD_BYTES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
