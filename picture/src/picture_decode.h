// The loader's own pieces. The picture is read as the decoders ask for it,
// from an open file or from memory, never held whole; each decoder hands its
// rows, 8-bit RGB, one at a time to the scaler, which folds them into a
// small intermediate picture as they come, so that memory grows with the
// picture's width, not with its area or with the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "picture/picture_loader.h"

// The largest side a picture may claim; larger ones are refused from the
// header, before anything is allocated for them.
inline constexpr int PICTURE_MAX_SIDE = 16384;

// What decoding one picture may take beyond the program's own start-up
// memory: a picture that would need more is refused before the memory is
// taken, with a message naming the limit.
inline constexpr long long PICTURE_MEMORY_BUDGET = 256LL * 1024 * 1024;
inline constexpr long long PICTURE_MEMORY_BUDGET_MIB = PICTURE_MEMORY_BUDGET / (1024LL * 1024);

// The bytes read first to tell the format: PNG's whole signature (JPEG's
// is shorter).
inline constexpr std::size_t PICTURE_SIGNATURE_BYTES = 8;

// The decoders' rows and the scalers' pictures: 8-bit red, green and blue.
inline constexpr std::size_t PICTURE_PIXEL_BYTES = 3;

// An EXIF block in a JPEG starts with this header, then TIFF; libexif reads
// the block so.
inline constexpr unsigned char EXIF_HEADER[] = {'E', 'x', 'i', 'f', 0, 0};

inline constexpr const char* PICTURE_OUT_OF_MEMORY = "not enough memory to load this picture";

// The bytes of the picture, served in order: from an open file or from
// memory, after the few bytes read first to tell the format.
struct PictureInput {
    std::FILE* file = nullptr;            // read from here when set
    const std::uint8_t* bytes = nullptr;  // otherwise from here
    std::size_t size = 0;
    std::size_t at = 0;
    // Bytes already read (the signature and the PNG header), served first.
    std::uint8_t head[64] = {};
    std::size_t headSize = 0;
    std::size_t headAt = 0;
    bool failed = false;  // the file could not be read (not: it ended)
};

// Up to `count` bytes into `into`; fewer only at the end of the input or
// on a read error (which sets `failed`).
std::size_t readPictureInput(PictureInput& input, void* into, std::size_t count);

// Reads up to `count` more bytes into the head, to be served again; returns
// how many the head holds now.
std::size_t peekPictureInput(PictureInput& input, std::size_t count);

// The bytes left in the input when that can be known (a file's size less
// where it stands, or the memory's); -1 when it cannot.
long long remainingPictureBytes(const PictureInput& input);

// The sharp texture's resampler: each output pixel is the exact average of
// the source area it covers, summed in integers as the rows come (units of
// 1 / outWidth of a source pixel across, 1 / outHeight up), so that a picture
// kept at its own size is copied unchanged. Memory: the output, one source
// row narrowed and two output rows of sums.
struct SharpResampler {
    int outWidth = 0;
    int outHeight = 0;
    int outRow = 0;                          // the output row being summed
    std::vector<std::uint32_t> columnOut;    // the output column a source column starts in
    std::vector<std::uint32_t> columnShare;  // how much of the source column falls in it
    std::vector<std::uint64_t> across;       // one source row summed into output columns
    std::vector<std::uint64_t> sums;         // the output row being summed, then the next
    std::vector<std::uint8_t> out;           // the output so far, as the picture is stored
};

// Folds a picture's rows, as they come, into an intermediate picture of at
// least 512 pixels a side (or the picture itself when it is smaller than
// 1024 on a side): each intermediate pixel is the average of the block of
// source pixels it covers. Memory: a few rows of the source's width and the
// intermediate, never the whole source.
struct PictureScaler {
    int width = 0;
    int height = 0;
    int outWidth = 0;  // the intermediate's sides
    int outHeight = 0;
    int rowsAdded = 0;
    int groupRows = 0;                        // source rows summed into sums so far
    std::vector<std::uint32_t> groupColumns;  // source columns in each intermediate column
    std::vector<std::uint32_t> sums;
    std::vector<std::uint8_t> narrow;  // a wide row narrowed
    std::vector<std::uint8_t> intermediate;
    // Set before scalerBegin for a sharp texture, whose rows then go to
    // `sharp` instead of the intermediate: its long side at most this.
    int longestSide = 0;
    SharpResampler sharp;
};

// The least sides the decoder must hand over for the scaler's texture.
PictureSides leastDecodedSides(const PictureScaler& scaler, int width, int height);

// Where the stored picture's pixel (x, y) lands in the texture, in texels
// from its start: the picture stood upright as `orientation` (EXIF, 1 to 8;
// anything else: as stored) says, then transposed and turned half a turn as
// the raw file's texels are placed.
std::size_t placedTexel(int orientation, std::size_t x, std::size_t y, PictureSides stored);

void sharpBegin(SharpResampler& sharp, int width, PictureSides out);
void sharpAddRow(SharpResampler& sharp, int width, int height, int row, const std::uint8_t* rgb);
// Moves the output into `texture`, placed; `sides` the picture's upright.
void sharpFinish(SharpResampler& sharp, int orientation, PictureTexture& texture,
                 PictureSides& sides);

// Sets the scaler up for a picture of these sides. Throws std::bad_alloc
// when the memory is not there.
void scalerBegin(PictureScaler& scaler, int width, int height);
// One row of `width` RGB pixels, top to bottom.
void scalerAddRow(PictureScaler& scaler, const std::uint8_t* rgb);
// 16-bit samples, big-endian as libpng gives them, narrowed as ImageMagick
// does (v / 257) and added as a row.
void scalerAddWideRow(PictureScaler& scaler, const std::uint8_t* samples);
// The intermediate resampled to the texture's size with stb's filter (a
// picture of that size is used as it is), turned as `orientation` (EXIF, 1
// to 8; anything else: as stored) says, and placed as the raw file's
// texels. False when stb finds no memory; `texels` then untouched.
bool scalerFinish(const PictureScaler& scaler, int orientation, PictureTexels& texels);

// True when the sides may be decoded; otherwise writes the size message.
bool pictureSidesAllowed(long long width, long long height, PictureMessage& message);

// Writes a message, cut to fit.
void setPictureMessage(PictureMessage& message, const char* text);

// Writes "KIND needs N MiB to decode; the limit is 256 MiB".
void setBudgetMessage(PictureMessage& message, const char* kind, long long bytes);

bool isPngSignature(const std::uint8_t* bytes, std::size_t size);
bool isJpegSignature(const std::uint8_t* bytes, std::size_t size);

// Each reads the rest of the input (its signature is in the input's head),
// hands every row to `scaler` and sets `orientation` from the picture's EXIF
// block (0 without one). True on success; otherwise false with `message`
// written. Allocations of their own may throw std::bad_alloc.
bool decodePng(PictureInput& input, PictureScaler& scaler, int& orientation,
               PictureMessage& message);
// Decodes at the smallest eighth-scale that still gives the scaler's least
// sides (leastDecodedSides), or at full size when even that is smaller.
bool decodeJpeg(PictureInput& input, PictureScaler& scaler, int& orientation,
                PictureMessage& message);
