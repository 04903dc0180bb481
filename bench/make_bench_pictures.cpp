// Writes the benchmark's two 12-megapixel pictures, 4000 x 3000, of rings,
// stripes and grain, so that both codecs have real work to do: a baseline
// JPEG at quality 90 and an 8-bit RGB PNG.
//
// Usage: make_bench_pictures JPEG PNG
#include <png.h>

#include <cstdio>

#include "testkit/picture_writer.h"

namespace {

constexpr int WIDTH = 4000;
constexpr int HEIGHT = 3000;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s JPEG PNG\n", argv[0]);
        return 2;
    }
    const JpegLayout jpeg = {WIDTH, HEIGHT, JPEG_COLOUR, 90, false, false, false, 0};
    const PngLayout png = {WIDTH, HEIGHT, 8, PNG_COLOR_TYPE_RGB, false, false};
    const bool written = writeJpegPicture(argv[1], jpeg, CONTENT_DETAIL) &&
                         writePngPicture(argv[2], png, CONTENT_DETAIL);
    return written ? 0 : 1;
}
