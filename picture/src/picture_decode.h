// The loader's own pieces: each format's decoder gives whole 8-bit RGB rows
// at whatever size suits the scaling that follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/picture_loader.h"

// The largest side a picture may claim; larger ones are refused from the
// header, before anything is allocated for them.
inline constexpr int PICTURE_MAX_SIDE = 16384;

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // row after row from the top, 3 bytes a pixel
};

// True when the sides may be decoded; otherwise writes the size message.
bool pictureSidesAllowed(long long width, long long height, PictureMessage& message);

// Writes a message, cut to fit.
void setPictureMessage(PictureMessage& message, const char* text);

bool isPngSignature(const std::uint8_t* bytes, std::size_t size);
bool isJpegSignature(const std::uint8_t* bytes, std::size_t size);

// Each returns true with `picture` filled, or false with `message` written.
bool decodePng(const std::uint8_t* bytes, std::size_t size, DecodedPicture& picture,
               PictureMessage& message);
// Decodes at the smallest eighth-scale that still gives 256 pixels on each
// side, or at full size when even that is smaller.
bool decodeJpeg(const std::uint8_t* bytes, std::size_t size, DecodedPicture& picture,
                PictureMessage& message);
