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
constexpr int LEAST_INTERMEDIATE_SIDE = 512;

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

// A side under twice the least is kept; a longer one is cut into blocks of
// n or n + 1 pixels, n = side / least.
int reduced(int side)
{
    return side < 2 * LEAST_INTERMEDIATE_SIDE ? side : side / (side / LEAST_INTERMEDIATE_SIDE);
}

}  // namespace

namespace bench {

// The smallest eighth-scale whose sides both reach the texture's, decoded to
// RGB (here never more than 1023 a side: kept whole) and resampled.
void baselineJpeg(const char* path, PictureTexels& texels)
{
    std::FILE* const file = std::fopen(path, "rb");
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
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
    std::fclose(file);
    scaleAndPlace(rgb, width, height, texels);
}

// Each row, as libpng gives it, added into the sums of its block row; each
// block row, once whole, averaged (rounded) into the intermediate.
void baselinePng(const char* path, PictureTexels& texels)
{
    std::FILE* const file = std::fopen(path, "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_read_info(png, info);
    const auto width = static_cast<int>(png_get_image_width(png, info));
    const auto height = static_cast<int>(png_get_image_height(png, info));
    const int outWidth = reduced(width);
    const int outHeight = reduced(height);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) *
                                  static_cast<std::size_t>(outHeight) * 3);
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(outWidth) * 3);
    std::vector<std::uint32_t> columns(static_cast<std::size_t>(outWidth));
    std::vector<std::uint32_t> block(static_cast<std::size_t>(width));
    for (std::size_t x = 0; x < block.size(); ++x) {
        const std::int64_t column = static_cast<std::int64_t>(x) * outWidth / width;
        block[x] = static_cast<std::uint32_t>(column);
        ++columns[block[x]];
    }
    std::uint32_t rows = 0;
    for (int y = 0; y < height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (std::size_t x = 0; x < block.size(); ++x) {
            for (std::size_t c = 0; c < 3; ++c) {
                sums[std::size_t{block[x]} * 3 + c] += row[x * 3 + c];
            }
        }
        ++rows;
        const std::int64_t blockRow = std::int64_t{y} * outHeight / height;
        const std::int64_t next = std::int64_t{y} + 1;
        const bool blockGoesOn = next < height && next * outHeight / height == blockRow;
        if (blockGoesOn) {
            continue;
        }
        for (std::size_t j = 0; j < sums.size(); ++j) {
            const std::uint32_t count = columns[j / 3] * rows;
            out[static_cast<std::size_t>(blockRow) * sums.size() + j] =
                static_cast<std::uint8_t>((sums[j] + count / 2) / count);
            sums[j] = 0;
        }
        rows = 0;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    scaleAndPlace(out, outWidth, outHeight, texels);
}

}  // namespace bench
