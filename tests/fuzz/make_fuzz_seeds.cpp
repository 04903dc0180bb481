// Writes the fuzzer's starting corpus: small valid PNG and JPEG files of our
// own, one for each layout the loader reads, so that the fuzzer starts from
// every decoding path instead of having to find the formats by itself.
//
// Usage: make_fuzz_seeds FOLDER
#include <png.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "testkit/picture_writer.h"

namespace {

struct PngSeed {
    const char* name;
    PngLayout layout;
};

struct JpegSeed {
    const char* name;
    JpegLayout layout;
};

// Odd sizes, so that rows do not end on byte or block boundaries; one file
// at exactly the texture's size, used without resampling; one wide strip.
constexpr std::array<PngSeed, 17> PNG_SEEDS = {{
    {"grey1.png", {23, 17, 1, PNG_COLOR_TYPE_GRAY, false, false}},
    {"grey2.png", {23, 17, 2, PNG_COLOR_TYPE_GRAY, false, false}},
    {"grey4-interlaced.png", {23, 17, 4, PNG_COLOR_TYPE_GRAY, true, false}},
    {"grey8-key.png", {23, 17, 8, PNG_COLOR_TYPE_GRAY, false, true}},
    {"grey16.png", {23, 17, 16, PNG_COLOR_TYPE_GRAY, false, false}},
    {"grey-alpha8.png", {19, 13, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, false}},
    {"grey-alpha16.png", {19, 13, 16, PNG_COLOR_TYPE_GRAY_ALPHA, false, false}},
    {"palette1.png", {31, 9, 1, PNG_COLOR_TYPE_PALETTE, false, false}},
    {"palette2.png", {31, 9, 2, PNG_COLOR_TYPE_PALETTE, false, true}},
    {"palette4-interlaced.png", {31, 9, 4, PNG_COLOR_TYPE_PALETTE, true, false}},
    {"palette8-alpha.png", {31, 9, 8, PNG_COLOR_TYPE_PALETTE, false, true}},
    {"rgb8.png", {29, 21, 8, PNG_COLOR_TYPE_RGB, false, false}},
    {"rgb8-interlaced.png", {29, 21, 8, PNG_COLOR_TYPE_RGB, true, false}},
    {"rgb16.png", {29, 21, 16, PNG_COLOR_TYPE_RGB, false, false}},
    {"rgba8.png", {17, 25, 8, PNG_COLOR_TYPE_RGB_ALPHA, false, false}},
    {"rgba16-interlaced.png", {17, 25, 16, PNG_COLOR_TYPE_RGB_ALPHA, true, false}},
    {"rgb8-256.png", {256, 256, 8, PNG_COLOR_TYPE_RGB, false, false}},
}};

// One file large enough for libjpeg's scaled decoding (1/2 still leaves 256
// on each side), at a low quality to stay small.
constexpr std::array<JpegSeed, 9> JPEG_SEEDS = {{
    {"baseline.jpg", {37, 29, JPEG_COLOUR, 75, false, false, false, 0}},
    {"baseline-444.jpg", {37, 29, JPEG_COLOUR, 90, false, false, true, 0}},
    {"progressive.jpg", {37, 29, JPEG_COLOUR, 75, true, false, false, 0}},
    {"grey.jpg", {41, 23, JPEG_GREY, 75, false, false, false, 0}},
    {"grey-progressive.jpg", {41, 23, JPEG_GREY, 75, true, false, false, 0}},
    {"cmyk.jpg", {21, 19, JPEG_CMYK, 75, false, false, false, 0}},
    {"arithmetic.jpg", {37, 29, JPEG_COLOUR, 75, false, true, false, 0}},
    {"restart.jpg", {64, 48, JPEG_COLOUR, 50, false, false, false, 1}},
    {"scaled-grey.jpg", {1040, 528, JPEG_GREY, 10, true, false, false, 0}},
}};

// A phone-style JPEG (EXIF in APP1, no JFIF) and a PNG with an eXIf chunk
// for each of the eight orientations, so that the fuzzer starts with the
// EXIF reader reached from both decoders.
constexpr JpegLayout ORIENTED_JPEG = {24, 16, JPEG_COLOUR, 50, false, false, false, 0};
constexpr PngLayout ORIENTED_PNG = {12, 8, 8, PNG_COLOR_TYPE_RGB, false, false};
constexpr int ORIENTATIONS = 8;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const PngSeed& seed : PNG_SEEDS) {
        if (!writePngPicture((folder + "/" + seed.name).c_str(), seed.layout, CONTENT_GRADIENT)) {
            return 1;
        }
    }
    for (const JpegSeed& seed : JPEG_SEEDS) {
        if (!writeJpegPicture((folder + "/" + seed.name).c_str(), seed.layout, CONTENT_GRADIENT)) {
            return 1;
        }
    }
    for (int orientation = 1; orientation <= ORIENTATIONS; ++orientation) {
        const std::string stem = folder + "/exif-orientation-" + std::to_string(orientation);
        // Stored turned a quarter for 5 to 8, as a phone stores a portrait.
        const bool turned = orientation >= 5;
        JpegLayout jpeg = ORIENTED_JPEG;
        PngLayout png = ORIENTED_PNG;
        if (turned) {
            std::swap(jpeg.width, jpeg.height);
            std::swap(png.width, png.height);
        }
        if (!writeJpegPicture((stem + ".jpg").c_str(), jpeg, CONTENT_GRADIENT, orientation) ||
            !writePngPicture((stem + ".png").c_str(), png, CONTENT_GRADIENT, orientation)) {
            return 1;
        }
    }
    return 0;
}
