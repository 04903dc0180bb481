#include "png_rows.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr int CHANNELS = 3;

}  // namespace

bool writeRgbPng(int fd, const RgbRows& rows)
{
    std::FILE* const file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        return false;
    }
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(rows.width);
    png.height = static_cast<png_uint_32>(rows.height);
    png.format = PNG_FORMAT_RGB;
    const auto stride = static_cast<png_int_32>(rows.width * CHANNELS);
    // A negative stride: the buffer holds the bottom row first.
    const bool written =
        png_image_write_to_stdio(&png, file, 0, rows.rgb.data(), -stride, nullptr) != 0;
    png_image_free(&png);
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const int savedErrno = errno;
    const bool closed = std::fclose(file) == 0;
    errno = savedErrno;
    return written && flushed && closed;
}
