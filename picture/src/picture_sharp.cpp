// A picture of the user's as a sharp texture: its rows averaged, as they
// come, straight into the texture's sides, never through a bigger picture,
// then placed as the raw file's texels are placed, in the same memory.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "picture_decode.h"

namespace {

// Orientations 5 to 8 stand the picture on its side.
constexpr int FIRST_TURNED_ORIENTATION = 5;

struct Split {
    std::uint32_t first;  // the output cell the source cell starts in
    std::uint32_t share;  // how much of it falls there; the rest in the next
};

// Source cell `at` spans [at * out, (at + 1) * out) and output cell j spans
// [j * side, (j + 1) * side), in units of 1 / side of a source cell; an
// output cell is at least a source cell wide, so one source cell falls in
// one or two output cells.
Split splitOf(std::uint64_t at, std::uint64_t out, std::uint64_t side)
{
    const std::uint64_t first = at * out / side;
    const std::uint64_t end = std::min((at + 1) * out, (first + 1) * side);
    return {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end - at * out)};
}

// The output row summed: its averages, rounded.
void emitRow(SharpResampler& sharp, int width, int height)
{
    const std::uint64_t area =
        std::uint64_t{static_cast<unsigned>(width)} * static_cast<unsigned>(height);
    const std::size_t count = static_cast<std::size_t>(sharp.outWidth) * PICTURE_PIXEL_BYTES;
    std::uint8_t* const out = &sharp.out[static_cast<std::size_t>(sharp.outRow) * count];
    for (std::size_t at = 0; at < count; ++at) {
        out[at] = static_cast<std::uint8_t>((sharp.sums[at] + area / 2) / area);
    }
    std::copy_n(sharp.sums.begin() + static_cast<std::ptrdiff_t>(count), count, sharp.sums.begin());
    std::fill_n(sharp.sums.begin() + static_cast<std::ptrdiff_t>(count), count, 0);
    ++sharp.outRow;
}

// Moves every pixel of `image` from its place as stored to its texel,
// following each cycle of the placing, with one bit a pixel to mark those
// already moved.
void placeInPlace(std::vector<std::uint8_t>& image, int orientation, PictureSides stored)
{
    const std::size_t count = image.size() / PICTURE_PIXEL_BYTES;
    const auto width = static_cast<std::size_t>(stored.width);
    std::vector<bool> moved(count, false);
    for (std::size_t start = 0; start < count; ++start) {
        if (moved[start]) {
            continue;
        }
        std::array<std::uint8_t, PICTURE_PIXEL_BYTES> carried = {};
        std::copy_n(&image[start * PICTURE_PIXEL_BYTES], PICTURE_PIXEL_BYTES, carried.begin());
        std::size_t from = start;
        do {
            const std::size_t to = placedTexel(orientation, from % width, from / width, stored);
            std::array<std::uint8_t, PICTURE_PIXEL_BYTES> displaced = {};
            std::copy_n(&image[to * PICTURE_PIXEL_BYTES], PICTURE_PIXEL_BYTES, displaced.begin());
            std::copy_n(carried.begin(), PICTURE_PIXEL_BYTES, &image[to * PICTURE_PIXEL_BYTES]);
            carried = displaced;
            moved[to] = true;
            from = to;
        } while (from != start);
    }
}

}  // namespace

PictureSides sharpSides(int width, int height, int longestSide)
{
    const int longer = std::max(width, height);
    if (longer <= longestSide) {
        return {.width = width, .height = height};
    }
    const auto scaled = [&](int side) {
        const long long rounded = std::llround(static_cast<double>(side) * longestSide / longer);
        return static_cast<int>(std::max(1LL, rounded));
    };
    return {.width = scaled(width), .height = scaled(height)};
}

PictureSides leastDecodedSides(const PictureScaler& scaler, int width, int height)
{
    if (scaler.longestSide > 0) {
        return sharpSides(width, height, scaler.longestSide);
    }
    return {.width = TEXTURE_SIZE, .height = TEXTURE_SIZE};
}

std::size_t placedTexel(int orientation, std::size_t x, std::size_t y, PictureSides stored)
{
    const auto storedWidth = static_cast<std::size_t>(stored.width);
    const auto storedHeight = static_cast<std::size_t>(stored.height);
    const bool turned = orientation >= FIRST_TURNED_ORIENTATION;
    const std::size_t width = turned ? storedHeight : storedWidth;  // upright
    const std::size_t height = turned ? storedWidth : storedHeight;
    std::size_t upX = x;
    std::size_t upY = y;
    switch (orientation) {
    case 2: upX = width - 1 - x; break;  // mirrored left to right
    case 3:                              // half a turn
        upX = width - 1 - x;
        upY = height - 1 - y;
        break;
    case 4: upY = height - 1 - y; break;  // mirrored top to bottom
    case 5:                               // mirrored about the main diagonal
        upX = y;
        upY = x;
        break;
    case 6:  // stored turned a quarter anticlockwise, shown turned clockwise
        upX = width - 1 - y;
        upY = x;
        break;
    case 7:  // mirrored about the other diagonal
        upX = width - 1 - y;
        upY = height - 1 - x;
        break;
    case 8:  // stored turned a quarter clockwise, shown turned anticlockwise
        upX = y;
        upY = height - 1 - x;
        break;
    default: break;
    }
    // The raw file holds the picture turned half a turn, read transposed:
    // texel (row r, column c) is the upright pixel (row H - 1 - c, column
    // W - 1 - r), a texture row being `height` texels long.
    return (width - 1 - upX) * height + (height - 1 - upY);
}

void sharpBegin(SharpResampler& sharp, int width, PictureSides out)
{
    sharp.outWidth = out.width;
    sharp.outHeight = out.height;
    sharp.outRow = 0;
    const auto columns = static_cast<std::size_t>(width);
    sharp.columnOut.resize(columns);
    sharp.columnShare.resize(columns);
    for (std::size_t x = 0; x < columns; ++x) {
        const Split split = splitOf(x, static_cast<unsigned>(out.width), columns);
        sharp.columnOut[x] = split.first;
        sharp.columnShare[x] = split.share;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(out.width) * PICTURE_PIXEL_BYTES;
    sharp.across.assign(rowBytes, 0);
    sharp.sums.assign(2 * rowBytes, 0);
    sharp.out.assign(rowBytes * static_cast<std::size_t>(out.height), 0);
}

void sharpAddRow(SharpResampler& sharp, int width, int height, int row, const std::uint8_t* rgb)
{
    const auto outWidth = static_cast<std::uint64_t>(sharp.outWidth);
    std::ranges::fill(sharp.across, 0);
    const auto columns = static_cast<std::size_t>(width);
    for (std::size_t x = 0; x < columns; ++x) {
        const std::uint64_t share = sharp.columnShare[x];
        const std::size_t first = sharp.columnOut[x] * PICTURE_PIXEL_BYTES;
        for (std::size_t channel = 0; channel < PICTURE_PIXEL_BYTES; ++channel) {
            const std::uint64_t value = rgb[x * PICTURE_PIXEL_BYTES + channel];
            sharp.across[first + channel] += value * share;
            if (share < outWidth) {
                sharp.across[first + PICTURE_PIXEL_BYTES + channel] += value * (outWidth - share);
            }
        }
    }
    const auto outHeight = static_cast<std::uint64_t>(sharp.outHeight);
    const Split split =
        splitOf(static_cast<unsigned>(row), outHeight, static_cast<unsigned>(height));
    const std::size_t count = sharp.across.size();
    for (std::size_t at = 0; at < count; ++at) {
        sharp.sums[at] += sharp.across[at] * split.share;
        if (split.share < outHeight) {
            sharp.sums[count + at] += sharp.across[at] * (outHeight - split.share);
        }
    }
    // The output row is whole once the source reaches its lower edge.
    if ((static_cast<std::uint64_t>(row) + 1) * outHeight >=
        (std::uint64_t{split.first} + 1) * static_cast<unsigned>(height)) {
        emitRow(sharp, width, height);
    }
}

void sharpFinish(SharpResampler& sharp, int orientation, PictureTexture& texture,
                 PictureSides& sides)
{
    const PictureSides stored = {.width = sharp.outWidth, .height = sharp.outHeight};
    placeInPlace(sharp.out, orientation, stored);
    const bool turned = orientation >= FIRST_TURNED_ORIENTATION;
    const PictureSides upright = turned ? PictureSides{stored.height, stored.width} : stored;
    texture.texels = std::move(sharp.out);
    texture.width = upright.height;
    texture.height = upright.width;
    sides = upright;
}

bool shrinkPictureTexture(std::span<const std::uint8_t> texels, int width, int height,
                          PictureTexture& to) noexcept
{
    const std::size_t rowBytes = static_cast<std::size_t>(std::max(width, 0)) * PICTURE_PIXEL_BYTES;
    if (to.width < 1 || to.height < 1 || to.width > width || to.height > height ||
        texels.size() != rowBytes * static_cast<std::size_t>(height)) {
        return false;
    }
    try {
        SharpResampler sharp;
        sharpBegin(sharp, width, {.width = to.width, .height = to.height});
        for (int row = 0; row < height; ++row) {
            sharpAddRow(sharp, width, height, row,
                        &texels[static_cast<std::size_t>(row) * rowBytes]);
        }
        to.texels = std::move(sharp.out);
        return true;
    } catch (...) {
        return false;
    }
}
