#include "picture_baseline.h"

// jpeglib.h needs FILE declared before it.
#include <cstdio>

#include <jpeglib.h>
#include <png.h>
#include <stb_image_resize.h>

#include <cstring>
#include <vector>

namespace {

constexpr int SIDE = TEXTURE_SIZE;
constexpr unsigned SCALE_DENOMINATOR = 8;

// Texel (row r, column c) is pixel (row 255 - c, column 255 - r) of the
// scaled picture: the raw recipe's half turn, read transposed.
void place(const std::vector<std::uint8_t>& scaled, PictureTexels& texels)
{
    for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
            const std::size_t from = (static_cast<std::size_t>(SIDE - 1 - column) * SIDE +
                                      static_cast<std::size_t>(SIDE - 1 - row)) *
                                     3;
            std::memcpy(&texels[(static_cast<std::size_t>(row) * SIDE + column) * 3], &scaled[from],
                        3);
        }
    }
}

void scaleAndPlace(const std::vector<std::uint8_t>& rgb, int width, int height,
                   PictureTexels& texels)
{
    std::vector<std::uint8_t> scaled(static_cast<std::size_t>(SIDE) * SIDE * 3);
    stbir_resize_uint8(rgb.data(), width, height, 0, scaled.data(), SIDE, SIDE, 0, 3);
    place(scaled, texels);
}

// Used through libpng's io pointer, which cppcheck cannot follow.
struct MemoryReader {
    // cppcheck-suppress unusedStructMember
    const std::uint8_t* bytes;
    // cppcheck-suppress unusedStructMember
    std::size_t at;
};

void readFromMemory(png_structp png, png_bytep into, png_size_t length)
{
    auto* const reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    std::memcpy(into, reader->bytes + reader->at, length);
    reader->at += length;
}

}  // namespace

namespace bench {

// The smallest eighth-scale whose sides both reach the texture's, decoded to
// RGB and resampled.
void baselineJpeg(const std::uint8_t* bytes, std::size_t size, PictureTexels& texels)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    info.scale_denom = SCALE_DENOMINATOR;
    for (unsigned numerator = 1; numerator <= SCALE_DENOMINATOR; ++numerator) {
        info.scale_num = numerator;
        jpeg_calc_output_dimensions(&info);
        if (info.output_width >= SIDE && info.output_height >= SIDE) {
            break;
        }
    }
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = std::size_t{info.output_width} * 3;
    std::vector<std::uint8_t> rgb(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &rgb[rowBytes * info.output_scanline];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    scaleAndPlace(rgb, width, height, texels);
}

// An 8-bit RGB PNG decoded whole, then resampled.
void baselinePng(const std::uint8_t* bytes, std::size_t /*size*/, PictureTexels& texels)
{
    MemoryReader reader = {bytes, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::uint8_t> rgb(rowBytes * static_cast<std::size_t>(height));
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        rows[row] = &rgb[row * rowBytes];
    }
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    scaleAndPlace(rgb, width, height, texels);
}

}  // namespace bench
