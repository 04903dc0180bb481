// libpng writes to a stdio stream; this one hands every byte it buffers to
// the output file, whose rules then apply to PNG files as to any other.
#include "png_rows.h"

#include <png.h>

#include <cstdio>

#include "base/frame_pixels.h"

namespace {

ssize_t writeToOutput(void* cookie, const char* buffer, std::size_t size)
{
    auto& file = *static_cast<OutputFile*>(cookie);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes of the same buffer
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(buffer), size);
    // stdio takes 0 for a failure; the cause stays in the file.
    return writeOutputBytes(file, bytes) ? static_cast<ssize_t>(size) : 0;
}

}  // namespace

void writeRgbPng(OutputFile& file, const RgbRows& rows)
{
    const cookie_io_functions_t functions = {
        .read = nullptr, .write = writeToOutput, .seek = nullptr, .close = nullptr};
    std::FILE* const stream = fopencookie(&file, "wb", functions);
    if (stream == nullptr) {
        failOutputFile(file, "not enough memory to write the PNG");
        return;
    }
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(rows.width);
    png.height = static_cast<png_uint_32>(rows.height);
    png.format = PNG_FORMAT_RGB;
    const auto stride = static_cast<png_int_32>(rows.width * FRAME_CHANNELS);
    // A negative stride: the buffer holds the bottom row first.
    const bool written =
        png_image_write_to_stdio(&png, stream, 0, rows.rgb.data(), -stride, nullptr) != 0;
    png_image_free(&png);
    // Hands the rest of the buffer on; a failure there is already in `file`.
    std::fclose(stream);
    if (!written) {
        failOutputFile(file, "the PNG could not be written");
    }
}
