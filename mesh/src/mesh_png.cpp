// The texture image holds the picture transposed and turned half a turn
// (each of its rows runs round a quarter from +X to +Z); the file stands it
// upright again, a row at a time, so that the PNG beside an OBJ is the
// picture itself.
#include "mesh_png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

#include "mesh/vase_mesh.h"

namespace {

constexpr std::size_t CHANNELS = TEXEL_BYTES;
constexpr std::size_t LEAST_GROWTH = std::size_t{64} * 1024;

// Plain data only: a longjmp skips destructors.
struct PngWriter {
    png_structp png;
    png_infop info;
    std::jmp_buf failed;
    std::uint8_t* bytes;  // malloc'd, handed to MeshPng when whole
    // cppcheck-suppress unusedStructMember ; read through libpng's io pointer
    std::size_t size;
    // cppcheck-suppress unusedStructMember ; read through libpng's io pointer
    std::size_t capacity;
};

// libpng calls this and must not return: back to the setjmp, silently.
[[noreturn]] void onPngError(png_structp png, png_const_charp /*text*/)
{
    std::longjmp(static_cast<PngWriter*>(png_get_error_ptr(png))->failed, 1);
}

void onPngWarning(png_structp /*png*/, png_const_charp /*text*/) {}

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* const writer = static_cast<PngWriter*>(png_get_io_ptr(png));
    if (length > writer->capacity - writer->size) {
        const std::size_t capacity =
            std::max({writer->capacity * 2, writer->size + length, LEAST_GROWTH});
        auto* const grown = static_cast<std::uint8_t*>(std::realloc(writer->bytes, capacity));
        if (grown == nullptr) {
            png_error(png, "not enough memory");
        }
        writer->bytes = grown;
        writer->capacity = capacity;
    }
    std::memcpy(writer->bytes + writer->size, data, length);
    writer->size += length;
}

void flushNothing(png_structp /*png*/) {}

// Row r of the upright picture, as wide as the texture has rows: pixel c is
// texel (row H - 1 - c, column W - 1 - r) of a texture W texels wide and H
// rows tall.
void uprightRow(const MeshTexture& texture, std::size_t r, std::uint8_t* row)
{
    const auto textureWidth = static_cast<std::size_t>(texture.width);
    const auto textureHeight = static_cast<std::size_t>(texture.height);
    for (std::size_t c = 0; c < textureHeight; ++c) {
        const std::size_t from =
            ((textureHeight - 1 - c) * textureWidth + (textureWidth - 1 - r)) * CHANNELS;
        std::copy_n(&texture.texels[from], CHANNELS, &row[c * CHANNELS]);
    }
}

bool writeRows(PngWriter& writer, const MeshTexture& texture, std::uint8_t* row)
{
    if (setjmp(writer.failed) != 0) {
        return false;
    }
    png_set_write_fn(writer.png, &writer, appendBytes, flushNothing);
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(texture.height),
                 static_cast<png_uint_32>(texture.width), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    for (int r = 0; r < texture.width; ++r) {
        uprightRow(texture, static_cast<std::size_t>(r), row);
        png_write_row(writer.png, row);
    }
    png_write_end(writer.png, writer.info);
    return true;
}

}  // namespace

bool encodeMeshTexture(const MeshTexture& texture, MeshPng& png)
{
    const std::unique_ptr<std::uint8_t[]> row(
        new (std::nothrow) std::uint8_t[static_cast<std::size_t>(texture.height) * CHANNELS]);
    if (row == nullptr) {
        return false;
    }
    PngWriter writer = {};
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer, onPngError, onPngWarning);
    writer.info = writer.png == nullptr ? nullptr : png_create_info_struct(writer.png);
    const bool written = writer.info != nullptr && writeRows(writer, texture, row.get());
    png_destroy_write_struct(&writer.png, &writer.info);
    if (!written) {
        std::free(writer.bytes);
        return false;
    }
    png.bytes.reset(writer.bytes);
    png.size = writer.size;
    return true;
}
