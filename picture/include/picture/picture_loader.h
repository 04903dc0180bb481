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
#include <span>
#include <vector>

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

// The picture's sides as it stands upright, its EXIF Orientation applied.
struct PictureSides {
    int width;
    int height;
};
// The same, telling the picture's sides too.
bool loadPictureFile(const char* path, PictureTexels& texels, PictureSides& sides,
                     PictureMessage& message);

// A picture of the user's kept sharp: at its own size, or brought down to
// `longestSide` on its long side with its aspect kept, never enlarged; laid
// out as the raw file's texels are (transposed and turned half a turn), so
// that a row of `width` texels is a column of the picture read from the
// bottom up, and `height`, the number of rows, is the picture's width. It
// takes the texture's own memory and, while decoding, what the 256 square
// takes; the picture is never held whole beside it.
struct PictureTexture {
    std::vector<std::uint8_t> texels;
    int width;
    int height;
};

// The sides a picture of these sides keeps as a sharp texture: its own, or
// brought down to `longestSide` on its long side, the other in proportion.
PictureSides sharpSides(int width, int height, int longestSide);

// The texels of a texture `width` by `height` brought down to `to`'s sides
// (no larger), each the average of the area it covers; `to`'s texels are
// allocated here. False, `to` untouched, when the memory is not there.
bool shrinkPictureTexture(std::span<const std::uint8_t> texels, int width, int height,
                          PictureTexture& to) noexcept;

// As loadPictureFile and decodePicture, into a sharp texture.
bool loadSharpPictureFile(const char* path, int longestSide, PictureTexture& texture,
                          PictureSides& sides, PictureMessage& message);
bool decodeSharpPicture(const std::uint8_t* bytes, std::size_t size, int longestSide,
                        PictureTexture& texture, PictureMessage& message);
