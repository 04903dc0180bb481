// A PNG or JPEG picture of the user's as the vase's texture, in place of the
// raw file: decoded, scaled to the texture's size and placed exactly as the
// raw file's texels are placed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The side of the square the picture is scaled to, and its size in bytes.
inline constexpr int PICTURE_TEXTURE_SIZE = 256;
inline constexpr int PICTURE_TEXTURE_BYTES = PICTURE_TEXTURE_SIZE * PICTURE_TEXTURE_SIZE * 3;

using PictureTexels = std::array<std::uint8_t, PICTURE_TEXTURE_BYTES>;

// Room for "what is wrong" in a few words, without the path.
using PictureMessage = std::array<char, 256>;

// Decodes a whole PNG or JPEG file held in memory into `texels`, laid out as
// the texture image holds them. Returns true on success; otherwise writes
// what is wrong into `message` and leaves `texels` as they were.
bool decodePicture(const std::uint8_t* bytes, std::size_t size, PictureTexels& texels,
                   PictureMessage& message);

// Reads the file at `path` (regular files only) and decodes it, as above.
bool loadPictureFile(const char* path, PictureTexels& texels, PictureMessage& message);
