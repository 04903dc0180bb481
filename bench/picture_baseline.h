// The least a program can do with the loader's own libraries to get the same
// 256 x 256 texels from a valid picture file, the same way: libjpeg-turbo's
// scaled decode from the open file, or libpng's row-by-row decode with each
// row folded into the same block-averaged intermediate as it comes; then
// stb's resampler and the raw file's placement. No checks beyond what the
// libraries make, no EXIF (the benchmark's pictures have none): the
// yardstick for the loader's time, on pictures known to be good.
#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/picture_loader.h"

namespace bench {

void baselineJpeg(const char* path, PictureTexels& texels);
// An 8-bit RGB PNG.
void baselinePng(const char* path, PictureTexels& texels);

}  // namespace bench
