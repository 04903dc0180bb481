// The user's picture as the texture: read, decoded, scaled to the texture's
// size and placed as the raw file's texels are placed.
#include "picture/picture_loader.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "picture/regular_file.h"
#include "picture_decode.h"

namespace {

constexpr const char* NOT_A_PICTURE = "not a PNG or JPEG file (vase reads PNG and JPEG)";
constexpr std::size_t PIXEL_BYTES = 3;

// Scales to the texture's size with stb's resampling filter; a picture of
// that size already is kept as it is, not resampled.
bool scaleToTexture(const DecodedPicture& picture, std::vector<std::uint8_t>& scaled)
{
    if (picture.width == PICTURE_TEXTURE_SIZE && picture.height == PICTURE_TEXTURE_SIZE) {
        scaled = picture.rgb;
        return true;
    }
    scaled.resize(PICTURE_TEXTURE_BYTES);
    return stbir_resize_uint8(picture.rgb.data(), picture.width, picture.height, 0, scaled.data(),
                              PICTURE_TEXTURE_SIZE, PICTURE_TEXTURE_SIZE, 0,
                              static_cast<int>(PIXEL_BYTES)) != 0;
}

// The raw file holds the picture turned half a turn (flipped top to bottom
// and left to right), and the program reads that file transposed. Both at
// once: texel (row r, column c) is picture pixel (row 255 - c, column 255 - r).
void placeAsRawFile(const std::vector<std::uint8_t>& scaled, PictureTexels& texels)
{
    constexpr std::size_t SIDE = PICTURE_TEXTURE_SIZE;
    constexpr std::size_t LAST = SIDE - 1;
    for (std::size_t row = 0; row < SIDE; ++row) {
        for (std::size_t column = 0; column < SIDE; ++column) {
            const std::size_t from = (LAST - column) * SIDE + LAST - row;
            const std::size_t to = row * SIDE + column;
            std::copy_n(&scaled[from * PIXEL_BYTES], PIXEL_BYTES, &texels[to * PIXEL_BYTES]);
        }
    }
}

// The whole of an opened file, or false when reading it fails.
bool readWhole(std::FILE* file, std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t CHUNK = std::size_t{1} << 16U;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + CHUNK);
        const std::size_t got = std::fread(&bytes[had], 1, CHUNK, file);
        bytes.resize(had + got);
        if (got < CHUNK) {
            return std::ferror(file) == 0;
        }
    }
}

}  // namespace

void setPictureMessage(PictureMessage& message, const char* text)
{
    std::snprintf(message.data(), message.size(), "%s", text);
}

bool pictureSidesAllowed(long long width, long long height, PictureMessage& message)
{
    if (width >= 1 && width <= PICTURE_MAX_SIDE && height >= 1 && height <= PICTURE_MAX_SIDE) {
        return true;
    }
    std::snprintf(message.data(), message.size(),
                  "picture is %lld x %lld pixels; each side must be 1 to %d", width, height,
                  PICTURE_MAX_SIDE);
    return false;
}

bool decodePicture(const std::uint8_t* bytes, std::size_t size, PictureTexels& texels,
                   PictureMessage& message)
{
    message[0] = '\0';
    if (size == 0) {
        setPictureMessage(message, "empty file");
        return false;
    }
    DecodedPicture picture;
    bool decoded = false;
    if (isPngSignature(bytes, size)) {
        decoded = decodePng(bytes, size, picture, message);
    } else if (isJpegSignature(bytes, size)) {
        decoded = decodeJpeg(bytes, size, picture, message);
    } else {
        setPictureMessage(message, NOT_A_PICTURE);
        return false;
    }
    if (!decoded) {
        return false;
    }
    std::vector<std::uint8_t> scaled;
    if (!scaleToTexture(picture, scaled)) {
        setPictureMessage(message, "not enough memory to scale the picture");
        return false;
    }
    placeAsRawFile(scaled, texels);
    return true;
}

bool loadPictureFile(const char* path, PictureTexels& texels, PictureMessage& message)
{
    RegularFileStatus status = REGULAR_FILE_OPENED;
    std::FILE* const file = openRegularFile(path, status);
    if (file == nullptr) {
        setPictureMessage(message, describeRegularFileStatus(status));
        return false;
    }
    std::vector<std::uint8_t> bytes;
    const bool read = readWhole(file, bytes);
    std::fclose(file);
    if (!read) {
        setPictureMessage(message, "cannot be read");
        return false;
    }
    return decodePicture(bytes.data(), bytes.size(), texels, message);
}
