// Writes the benchmark's two 12-megapixel pictures, 4000 x 3000, of rings,
// stripes and grain, so that both codecs have real work to do: a baseline
// JPEG at quality 90 and an 8-bit RGB PNG; and, when named, a 16384 x 16384
// 16-bit RGBA PNG of one colour (about 2 MB), for the memory figures.
//
// Usage: make_bench_pictures JPEG PNG [HUGE_PNG]
#include <png.h>

#include <cstdio>

#include "testkit/picture_writer.h"

namespace {

constexpr int WIDTH = 4000;
constexpr int HEIGHT = 3000;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s JPEG PNG [HUGE_PNG]\n", argv[0]);
        return 2;
    }
    const JpegLayout jpeg = {WIDTH, HEIGHT, JPEG_COLOUR, 90, false, false, false, 0};
    const PngLayout png = {WIDTH, HEIGHT, 8, PNG_COLOR_TYPE_RGB, false, false};
    const bool written = writeJpegPicture(argv[1], jpeg, CONTENT_DETAIL) &&
                         writePngPicture(argv[2], png, CONTENT_DETAIL);
    constexpr int HUGE_SIDE = 16384;
    const PngLayout huge = {HUGE_SIDE, HUGE_SIDE, 16, PNG_COLOR_TYPE_RGB_ALPHA, false, false};
    const bool hugeWritten = argc != 4 || writeFlatPngPicture(argv[3], huge, {200, 120, 40});
    return written && hugeWritten ? 0 : 1;
}
