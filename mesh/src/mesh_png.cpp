// The texture image holds the picture transposed and turned half a turn
// (each of its rows runs round a quarter from +X to +Z); the file stands it
// upright again, so that the PNG beside an OBJ is the picture itself.
#include "mesh_png.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <new>

#include "mesh/vase_mesh.h"

namespace {

constexpr int SIDE = TEXTURE_SIZE;
constexpr int CHANNELS = TEXEL_BYTES;

std::array<std::uint8_t, TEXTURE_BYTES> upright;

// Pixel (row r, column c) of the upright picture is texel (row 255 - c,
// column 255 - r).
void standUpright(std::span<const std::uint8_t> texels)
{
    constexpr int LAST = SIDE - 1;
    for (int r = 0; r < SIDE; ++r) {
        for (int c = 0; c < SIDE; ++c) {
            const auto from = static_cast<std::size_t>((LAST - c) * SIDE + (LAST - r)) * CHANNELS;
            const auto to = static_cast<std::size_t>(r * SIDE + c) * CHANNELS;
            std::copy_n(&texels[from], CHANNELS, &upright[to]);
        }
    }
}

}  // namespace

bool encodeMeshTexture(std::span<const std::uint8_t> texels, MeshPng& png)
{
    standUpright(texels);
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = SIDE;
    image.height = SIDE;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, upright.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    png.bytes.reset(new (std::nothrow) std::uint8_t[size]);
    if (png.bytes == nullptr) {
        return false;
    }
    const bool written = png_image_write_to_memory(&image, png.bytes.get(), &size, 0,
                                                   upright.data(), 0, nullptr) != 0;
    png_image_free(&image);
    png.size = size;
    return written;
}
