// Writes the benchmark's two 12-megapixel pictures, 4000 x 3000, of rings,
// stripes and grain, so that both codecs have real work to do: a baseline
// JPEG at quality 90 and an 8-bit RGB PNG; and, when named, a 16384 x 16384
// 16-bit RGBA PNG of one colour (about 2 MB), for the memory figures.
//
// Usage: make_bench_pictures [--smoke] JPEG PNG [HUGE_PNG]
//   --smoke: the same kinds of picture at 400 x 300 and 1024 x 1024, for the
//   test suite's check that the benchmarks still run.
#include <png.h>

#include <cstdio>
#include <cstring>

#include "testkit/picture_writer.h"

namespace {

constexpr int WIDTH = 4000;
constexpr int HEIGHT = 3000;
constexpr int HUGE_SIDE = 16384;
constexpr int SMOKE_SCALE = 10;
constexpr int SMOKE_HUGE_SIDE = 1024;

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int given = smoke ? 2 : 1;
    if (argc - given != 2 && argc - given != 3) {
        std::fprintf(stderr, "usage: %s [--smoke] JPEG PNG [HUGE_PNG]\n", argv[0]);
        return 2;
    }
    const int width = smoke ? WIDTH / SMOKE_SCALE : WIDTH;
    const int height = smoke ? HEIGHT / SMOKE_SCALE : HEIGHT;
    const JpegLayout jpeg = {width, height, JPEG_COLOUR, 90, false, false, false, 0};
    const PngLayout png = {width, height, 8, PNG_COLOR_TYPE_RGB, false, false};
    const bool written = writeJpegPicture(argv[given], jpeg, CONTENT_DETAIL) &&
                         writePngPicture(argv[given + 1], png, CONTENT_DETAIL);
    const int side = smoke ? SMOKE_HUGE_SIDE : HUGE_SIDE;
    const PngLayout huge = {side, side, 16, PNG_COLOR_TYPE_RGB_ALPHA, false, false};
    const bool hugeWritten =
        argc - given != 3 || writeFlatPngPicture(argv[given + 2], huge, {200, 120, 40});
    return written && hugeWritten ? 0 : 1;
}
