// The picture's rows folded, as they come, into a small intermediate, then
// resampled to the texture's size, turned upright and placed as the raw
// file's texels are placed.
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "picture_decode.h"

namespace {

// A side below twice this is kept whole; a longer one is averaged down in
// whole blocks to between this and one and a half times this.
constexpr int LEAST_INTERMEDIATE_SIDE = 512;

int intermediateSide(int side)
{
    if (side < 2 * LEAST_INTERMEDIATE_SIDE) {
        return side;
    }
    return side / (side / LEAST_INTERMEDIATE_SIDE);
}

// Which intermediate row or column the source's `at`-th falls in.
int groupOf(long long at, int outSide, int side) { return static_cast<int>(at * outSide / side); }

// The rows summed so far are one intermediate row: their averages, rounded.
void flushGroup(PictureScaler& scaler)
{
    const int row = groupOf(scaler.rowsAdded - 1, scaler.outHeight, scaler.height);
    const auto columns = static_cast<std::size_t>(scaler.outWidth);
    std::uint8_t* const out =
        &scaler.intermediate[static_cast<std::size_t>(row) * columns * PICTURE_PIXEL_BYTES];
    for (std::size_t column = 0; column < columns; ++column) {
        const std::uint32_t count =
            scaler.groupColumns[column] * static_cast<std::uint32_t>(scaler.groupRows);
        for (std::size_t channel = 0; channel < PICTURE_PIXEL_BYTES; ++channel) {
            std::uint32_t& sum = scaler.sums[column * PICTURE_PIXEL_BYTES + channel];
            out[column * PICTURE_PIXEL_BYTES + channel] =
                static_cast<std::uint8_t>((sum + count / 2) / count);
            sum = 0;
        }
    }
    scaler.groupRows = 0;
}

// A row's samples as 8-bit values: as they are, or 16-bit ones (most
// significant byte first, as PNG stores them) scaled down.
struct NarrowSamples {
    const std::uint8_t* row;
    unsigned operator()(std::size_t at) const { return row[at]; }
};
struct WideSamples {
    const std::uint8_t* row;
    unsigned operator()(std::size_t at) const
    {
        constexpr unsigned WIDE_PER_NARROW = 257;
        return ((unsigned{row[at * 2]} << 8U) | row[(at * 2) + 1]) / WIDE_PER_NARROW;
    }
};

bool copiesRows(const PictureScaler& scaler)
{
    return scaler.outWidth == scaler.width && scaler.outHeight == scaler.height;
}

// Adds source row `row` to its intermediate row. An intermediate column's
// source columns lie side by side: each group's pixels are summed as they
// are read, and its sums touched once.
template <typename Samples>
void sumRow(PictureScaler& scaler, int row, Samples sample)
{
    std::size_t at = 0;
    std::size_t summed = 0;
    for (const std::uint32_t columns : scaler.groupColumns) {
        std::array<std::uint32_t, PICTURE_PIXEL_BYTES> group = {};
        for (const std::size_t end = at + columns * PICTURE_PIXEL_BYTES; at < end;
             at += PICTURE_PIXEL_BYTES) {
            group[0] += sample(at);
            group[1] += sample(at + 1);
            group[2] += sample(at + 2);
        }
        for (const std::uint32_t channel : group) {
            scaler.sums[summed++] += channel;
        }
    }
    ++scaler.groupRows;
    const bool lastOfGroup =
        row + 1 == scaler.height || groupOf(row + 1, scaler.outHeight, scaler.height) !=
                                        groupOf(row, scaler.outHeight, scaler.height);
    if (lastOfGroup) {
        flushGroup(scaler);
    }
}

}  // namespace

void scalerBegin(PictureScaler& scaler, int width, int height)
{
    scaler.width = width;
    scaler.height = height;
    scaler.rowsAdded = 0;
    if (scaler.longestSide > 0) {
        sharpBegin(scaler.sharp, width, sharpSides(width, height, scaler.longestSide));
        return;
    }
    scaler.outWidth = intermediateSide(width);
    scaler.outHeight = intermediateSide(height);
    scaler.groupRows = 0;
    scaler.intermediate.assign(static_cast<std::size_t>(scaler.outWidth) *
                                   static_cast<std::size_t>(scaler.outHeight) * PICTURE_PIXEL_BYTES,
                               0);
    scaler.narrow.clear();
    if (copiesRows(scaler)) {
        return;
    }
    scaler.groupColumns.assign(static_cast<std::size_t>(scaler.outWidth), 0);
    for (int x = 0; x < scaler.width; ++x) {
        ++scaler.groupColumns[static_cast<std::size_t>(groupOf(x, scaler.outWidth, scaler.width))];
    }
    scaler.sums.assign(static_cast<std::size_t>(scaler.outWidth) * PICTURE_PIXEL_BYTES, 0);
}

void scalerAddRow(PictureScaler& scaler, const std::uint8_t* rgb)
{
    if (scaler.rowsAdded >= scaler.height) {
        return;
    }
    const int row = scaler.rowsAdded++;
    if (scaler.longestSide > 0) {
        sharpAddRow(scaler.sharp, scaler.width, scaler.height, row, rgb);
        return;
    }
    if (copiesRows(scaler)) {
        std::memcpy(
            &scaler.intermediate[static_cast<std::size_t>(row) *
                                 static_cast<std::size_t>(scaler.width) * PICTURE_PIXEL_BYTES],
            rgb, static_cast<std::size_t>(scaler.width) * PICTURE_PIXEL_BYTES);
        return;
    }
    sumRow(scaler, row, NarrowSamples{rgb});
}

void scalerAddWideRow(PictureScaler& scaler, const std::uint8_t* samples)
{
    // Summed as they are read where rows are summed: writing the narrowed
    // row and reading it again took a fifth of a huge 16-bit picture's
    // load under AddressSanitizer.
    if (scaler.rowsAdded < scaler.height && scaler.longestSide == 0 && !copiesRows(scaler)) {
        sumRow(scaler, scaler.rowsAdded++, WideSamples{samples});
        return;
    }
    const WideSamples wide{samples};
    const std::size_t count = static_cast<std::size_t>(scaler.width) * PICTURE_PIXEL_BYTES;
    scaler.narrow.resize(count);
    for (std::size_t at = 0; at < count; ++at) {
        scaler.narrow[at] = static_cast<std::uint8_t>(wide(at));
    }
    scalerAddRow(scaler, scaler.narrow.data());
}

bool scalerFinish(const PictureScaler& scaler, int orientation, PictureTexels& texels)
{
    constexpr int SIDE = TEXTURE_SIZE;
    std::vector<std::uint8_t> resized;
    const std::vector<std::uint8_t>* scaled = &scaler.intermediate;
    if (scaler.outWidth != SIDE || scaler.outHeight != SIDE) {
        resized.resize(TEXTURE_BYTES);
        if (stbir_resize_uint8(scaler.intermediate.data(), scaler.outWidth, scaler.outHeight, 0,
                               resized.data(), SIDE, SIDE, 0,
                               static_cast<int>(PICTURE_PIXEL_BYTES)) == 0) {
            return false;
        }
        scaled = &resized;
    }
    // Each pixel of the square, as stored, to its texel.
    constexpr PictureSides SQUARE = {.width = SIDE, .height = SIDE};
    for (std::size_t y = 0; y < SIDE; ++y) {
        for (std::size_t x = 0; x < SIDE; ++x) {
            std::copy_n(&(*scaled)[(y * SIDE + x) * PICTURE_PIXEL_BYTES], PICTURE_PIXEL_BYTES,
                        &texels[placedTexel(orientation, x, y, SQUARE) * PICTURE_PIXEL_BYTES]);
        }
    }
    return true;
}
