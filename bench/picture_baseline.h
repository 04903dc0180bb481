// The least a program can do with the loader's own libraries to get the same
// 256 x 256 texels from a valid picture in memory: libjpeg-turbo's scaled
// decode or libpng's full decode, stb's resampler, and the raw file's
// placement. No checks beyond what the libraries make: the yardstick for
// the loader's time, on pictures known to be good.
#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/picture_loader.h"

namespace bench {

void baselineJpeg(const std::uint8_t* bytes, std::size_t size, PictureTexels& texels);
void baselinePng(const std::uint8_t* bytes, std::size_t size, PictureTexels& texels);

}  // namespace bench
