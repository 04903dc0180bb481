// PNG pictures through libpng, expanded to RGB by libpng's own transforms.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "picture_decode.h"

namespace {

constexpr const char* CORRUPT_PNG = "truncated or corrupt PNG";

// Where libpng reads from, and where its error handler jumps back to.
// Plain data only: a longjmp skips destructors.
struct PngReader {
    png_structp png;
    png_infop info;
    const std::uint8_t* bytes;
    std::size_t size;
    // cppcheck-suppress unusedStructMember ; read through libpng's io pointer
    std::size_t at;
    std::jmp_buf failed;
};

// libpng calls this and must not return: back to the setjmp of the phase
// that was running, without a word on the terminal.
[[noreturn]] void onPngError(png_structp png, png_const_charp /*text*/)
{
    auto* const reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::longjmp(reader->failed, 1);
}

void onPngWarning(png_structp /*png*/, png_const_charp /*text*/) {}

// Serves libpng from memory; running out of bytes is a truncated file.
void readFromMemory(png_structp png, png_bytep into, png_size_t length)
{
    auto* const reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->at) {
        png_error(png, "truncated");
    }
    std::memcpy(into, reader->bytes + reader->at, length);
    reader->at += length;
}

std::uint32_t bigEndian32(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24U) | (std::uint32_t{bytes[1]} << 16U) |
           (std::uint32_t{bytes[2]} << 8U) | std::uint32_t{bytes[3]};
}

// The sides the IHDR chunk claims, read straight from the bytes: libpng
// refuses a zero side with its own words, and the user should see ours.
bool headerSidesAllowed(const std::uint8_t* bytes, std::size_t size, PictureMessage& message)
{
    constexpr std::size_t IHDR_TYPE = 12;
    constexpr std::size_t IHDR_WIDTH = 16;
    constexpr std::size_t IHDR_HEIGHT = 20;
    if (size < IHDR_HEIGHT + 4 || std::memcmp(bytes + IHDR_TYPE, "IHDR", 4) != 0) {
        return true;  // libpng will say the file is corrupt
    }
    return pictureSidesAllowed(bigEndian32(bytes + IHDR_WIDTH), bigEndian32(bytes + IHDR_HEIGHT),
                               message);
}

// Deflate expands data at most about 1032 times, so a file too short to hold
// the image's rows is truncated: refused before its rows are allocated.
bool couldHoldRows(const PngReader& reader)
{
    constexpr unsigned long long DEFLATE_MAX_RATIO = 1032;
    constexpr unsigned long long ZLIB_SLACK = 1024;
    const unsigned long long rowBytes = png_get_rowbytes(reader.png, reader.info);
    const unsigned long long height = png_get_image_height(reader.png, reader.info);
    return height * (rowBytes + 1) / DEFLATE_MAX_RATIO <= reader.size + ZLIB_SLACK;
}

// Reads the header and asks libpng for 8-bit RGB rows, whatever the file holds.
bool readHeader(PngReader& reader)
{
    if (setjmp(reader.failed) != 0) {
        return false;
    }
    png_set_read_fn(reader.png, &reader, readFromMemory);
    png_read_info(reader.png, reader.info);
    // Rows as the file holds them, to judge its length by.
    if (!couldHoldRows(reader)) {
        return false;
    }
    png_set_palette_to_rgb(reader.png);
    png_set_expand_gray_1_2_4_to_8(reader.png);
    png_set_gray_to_rgb(reader.png);
    png_set_strip_alpha(reader.png);
    png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.info);
    return true;
}

// Bytes a pixel of libpng's output: RGB, in 16-bit samples where the file has them.
std::size_t outputPixelBytes(const PngReader& reader)
{
    constexpr int WIDE = 16;
    return png_get_bit_depth(reader.png, reader.info) == WIDE ? 6 : 3;
}

// 16-bit samples to 8 bits the way ImageMagick's raw recipe does it,
// v / 257 rounded down (libpng's own reductions round or truncate to v >> 8,
// and either would make the picture differ from the recipe's raw file).
void narrowSamples(std::vector<std::uint8_t>& samples)
{
    constexpr unsigned WIDE_PER_NARROW = 257;
    const std::size_t count = samples.size() / 2;
    for (std::size_t at = 0; at < count; ++at) {
        const unsigned wide = (unsigned{samples[at * 2]} << 8U) | samples[at * 2 + 1];
        samples[at] = static_cast<std::uint8_t>(wide / WIDE_PER_NARROW);
    }
    samples.resize(count);
}

// Decodes every pass of every row into `rows`.
bool readRows(PngReader& reader, png_bytep* rows)
{
    if (setjmp(reader.failed) != 0) {
        return false;
    }
    png_read_image(reader.png, rows);
    return true;
}

// The rows of a header that has been read, into `picture`.
bool readPicture(PngReader& reader, DecodedPicture& picture)
{
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    const std::size_t pixelBytes = outputPixelBytes(reader);
    const std::size_t rowBytes = std::size_t{width} * pixelBytes;
    if (png_get_rowbytes(reader.png, reader.info) != rowBytes) {
        return false;
    }
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgb.resize(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (std::size_t row = 0; row < height; ++row) {
        rows[row] = &picture.rgb[row * rowBytes];
    }
    if (!readRows(reader, rows.data())) {
        return false;
    }
    if (pixelBytes != 3) {
        narrowSamples(picture.rgb);
    }
    return true;
}

}  // namespace

bool isPngSignature(const std::uint8_t* bytes, std::size_t size)
{
    constexpr std::size_t SIGNATURE_BYTES = 8;
    return size >= SIGNATURE_BYTES && png_sig_cmp(bytes, 0, SIGNATURE_BYTES) == 0;
}

bool decodePng(const std::uint8_t* bytes, std::size_t size, DecodedPicture& picture,
               PictureMessage& message)
{
    if (!headerSidesAllowed(bytes, size, message)) {
        return false;
    }
    PngReader reader = {};
    reader.bytes = bytes;
    reader.size = size;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onPngError, onPngWarning);
    reader.info = reader.png == nullptr ? nullptr : png_create_info_struct(reader.png);
    const bool decoded =
        reader.info != nullptr && readHeader(reader) &&
        pictureSidesAllowed(png_get_image_width(reader.png, reader.info),
                            png_get_image_height(reader.png, reader.info), message) &&
        readPicture(reader, picture);
    if (!decoded && message[0] == '\0') {
        setPictureMessage(message, CORRUPT_PNG);
    }
    png_destroy_read_struct(&reader.png, &reader.info, nullptr);
    return decoded;
}
