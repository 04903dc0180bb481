// A PNG or JPEG picture of the user's as the vase's texture, in place of the
// raw file: decoded, scaled to the texture's size, stood upright as its EXIF
// Orientation says and placed exactly as the raw file's texels are placed.
// The file is read as the decoders ask for it, never held whole, and the
// decoding takes memory in proportion to the picture's width; a picture
// that would need more than the loader's budget is refused before the memory
// is taken.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "base/texture_size.h"

// The picture scaled to the texture's square.
using PictureTexels = std::array<std::uint8_t, TEXTURE_BYTES>;

// Room for "what is wrong" in a few words, without the path.
using PictureMessage = std::array<char, 256>;

// Each returns true with `texels` laid out as the texture image holds them;
// otherwise writes what is wrong into `message` and leaves `texels` as they
// were. None throws: running out of memory is the message
// "not enough memory to load this picture".

// A whole PNG or JPEG file held in memory.
bool decodePicture(const std::uint8_t* bytes, std::size_t size, PictureTexels& texels,
                   PictureMessage& message);

// The picture read from `file`'s current position on; the file stays open.
bool decodePictureStream(std::FILE* file, PictureTexels& texels, PictureMessage& message);

// The file at `path` (regular files only), opened and read as above.
bool loadPictureFile(const char* path, PictureTexels& texels, PictureMessage& message);
