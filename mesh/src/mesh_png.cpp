// The texture image holds the picture transposed and turned half a turn
// (each of its rows runs round a quarter from +X to +Z); the file stands it
// upright again, so that the PNG beside an OBJ is the picture itself.
#include "mesh_png.h"

#include <png.h>

#include <algorithm>
#include <new>

#include "mesh/vase_mesh.h"

namespace {

constexpr std::size_t CHANNELS = TEXEL_BYTES;

// Pixel (row r, column c) of the upright picture, as wide as the texture
// has rows and as tall as a row is long, is texel (row H - 1 - c, column
// W - 1 - r) of a texture W texels wide and H rows tall.
void standUpright(const MeshRequest& request, std::uint8_t* upright)
{
    const auto textureWidth = static_cast<std::size_t>(request.textureWidth);
    const auto textureHeight = static_cast<std::size_t>(request.textureHeight);
    for (std::size_t r = 0; r < textureWidth; ++r) {
        for (std::size_t c = 0; c < textureHeight; ++c) {
            const std::size_t from =
                ((textureHeight - 1 - c) * textureWidth + (textureWidth - 1 - r)) * CHANNELS;
            std::copy_n(&request.texels[from], CHANNELS,
                        &upright[(r * textureHeight + c) * CHANNELS]);
        }
    }
}

}  // namespace

bool encodeMeshTexture(const MeshRequest& request, MeshPng& png)
{
    const std::unique_ptr<std::uint8_t[]> upright(new (std::nothrow)
                                                      std::uint8_t[request.texels.size()]);
    if (upright == nullptr) {
        return false;
    }
    standUpright(request, upright.get());
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(request.textureHeight);
    image.height = static_cast<png_uint_32>(request.textureWidth);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, upright.get(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    png.bytes.reset(new (std::nothrow) std::uint8_t[size]);
    if (png.bytes == nullptr) {
        return false;
    }
    const bool written = png_image_write_to_memory(&image, png.bytes.get(), &size, 0, upright.get(),
                                                   0, nullptr) != 0;
    png_image_free(&image);
    png.size = size;
    return written;
}
