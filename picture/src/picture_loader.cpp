// The user's picture as the texture: read as the decoders ask for it,
// decoded row by row, scaled to the texture's size, turned upright and
// placed as the raw file's texels are placed. Nothing leaves this boundary
// but a picture or a message: a failed allocation anywhere is one.
#include "picture/picture_loader.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "base/regular_file.h"
#include "picture_decode.h"

namespace {

// Reported when the first bytes match neither the PNG nor the JPEG signature.
constexpr const char* NOT_A_PICTURE = "not a PNG or JPEG file (vase reads PNG and JPEG)";
// Set whenever the input reports a failed read, both at the first peek and after a failed decode,
// where it replaces any message the decoder left.
constexpr const char* UNREADABLE = "cannot be read";

// Where the picture goes: the texture's square, or a sharp texture.
struct PictureTarget {
    // Exactly one of square and sharp is set by the callers below; finishInto tests sharp first.
    PictureTexels* square;
    PictureTexture* sharp;
    // Read only for a sharp target; decodeInput raises it to at least 1 so that the scaler takes
    // its sharp path.
    int longestSide;
};

// A sharp finish cannot fail here; a square finish fails only when scalerFinish does. For a
// square, sides are the source's sides, swapped when turned: a 4000 x 3000 picture with
// orientation 6 reports 3000 x 4000.
bool finishInto(PictureScaler& scaler, int orientation, const PictureTarget& target,
                PictureSides& sides)
{
    if (target.sharp != nullptr) {
        sharpFinish(scaler.sharp, orientation, *target.sharp, sides);
        return true;
    }
    if (!scalerFinish(scaler, orientation, *target.square)) {
        return false;
    }
    // Orientations 5 to 8 stand the picture on its side.
    constexpr int FIRST_TURNED_ORIENTATION = 5;
    const bool turned = orientation >= FIRST_TURNED_ORIENTATION;
    sides = {.width = turned ? scaler.height : scaler.width,
             .height = turned ? scaler.width : scaler.height};
    return true;
}

bool decodeInput(PictureInput& input, const PictureTarget& target, PictureSides& sides,
                 PictureMessage& message)
{
    // A file shorter than the signature still gives a nonzero count, so it reaches the signature
    // tests and is refused there rather than called empty.
    const std::size_t have = peekPictureInput(input, PICTURE_SIGNATURE_BYTES);
    if (input.failed) {
        setPictureMessage(message, UNREADABLE);
        return false;
    }
    if (have == 0) {
        setPictureMessage(message, "empty file");
        return false;
    }
    PictureScaler scaler;
    // Zero tells scalerBegin to fill the square; any positive value selects the sharp resampler,
    // so a requested side of 0 or less still gets a 1-texel sharp texture.
    scaler.longestSide = target.sharp != nullptr ? std::max(1, target.longestSide) : 0;
    int orientation = 0;
    bool decoded = false;
    if (isPngSignature(input.head, have)) {
        decoded = decodePng(input, scaler, orientation, message);
    } else if (isJpegSignature(input.head, have)) {
        decoded = decodeJpeg(input, scaler, orientation, message);
    } else {
        setPictureMessage(message, NOT_A_PICTURE);
        return false;
    }
    if (!decoded) {
        // A read failure outranks the decoder's own message, so a short or failing stream is
        // reported as unreadable rather than corrupt.
        if (input.failed) {
            setPictureMessage(message, UNREADABLE);
        }
        return false;
    }
    // Only a failed resize into the square makes finishInto return false, and it is reported as
    // memory.
    if (!finishInto(scaler, orientation, target, sides)) {
        setPictureMessage(message, PICTURE_OUT_OF_MEMORY);
        return false;
    }
    return true;
}

// The boundary: no exception gets past it.
bool decodeGuarded(PictureInput& input, const PictureTarget& target, PictureSides& sides,
                   PictureMessage& message) noexcept
{
    // Cleared first: decodePng writes its fallback message only when the message is still empty.
    message[0] = '\0';
    try {
        return decodeInput(input, target, sides, message);
    } catch (const std::bad_alloc&) {
        setPictureMessage(message, PICTURE_OUT_OF_MEMORY);
    } catch (const std::length_error&) {
        setPictureMessage(message, PICTURE_OUT_OF_MEMORY);
    } catch (...) {
        setPictureMessage(message, "cannot be decoded");
    }
    return false;
}

PictureTarget squareOf(PictureTexels& texels)
{
    return {.square = &texels, .sharp = nullptr, .longestSide = 0};
}

bool loadFile(const char* path, const PictureTarget& target, PictureSides& sides,
              PictureMessage& message)
{
    RegularFileStatus status = REGULAR_FILE_OPENED;
    // On failure status says why, and describeRegularFileStatus turns it into the message.
    std::FILE* const file = openRegularFile(path, status);
    if (file == nullptr) {
        setPictureMessage(message, describeRegularFileStatus(status));
        return false;
    }
    PictureInput input;
    input.file = file;
    const bool loaded = decodeGuarded(input, target, sides, message);
    // decodeGuarded is noexcept, so the file is closed on every path that opened it.
    std::fclose(file);
    return loaded;
}

}  // namespace

void setPictureMessage(PictureMessage& message, const char* text)
{
    // snprintf cuts an over-long text to fit and keeps the message terminated.
    std::snprintf(message.data(), message.size(), "%s", text);
}

void setBudgetMessage(PictureMessage& message, const char* kind, long long bytes)
{
    constexpr long long MIB = 1024LL * 1024;
    // Rounded up to whole MiB: 5 MiB plus one byte is reported as 6 MiB.
    std::snprintf(message.data(), message.size(),
                  "%s needs %lld MiB to decode; the limit is %lld MiB", kind,
                  (bytes + MIB - 1) / MIB, PICTURE_MEMORY_BUDGET_MIB);
}

bool pictureSidesAllowed(long long width, long long height, PictureMessage& message)
{
    // long long lets PNG's unsigned 32-bit sides arrive unchanged, so a huge side is refused
    // rather than wrapped negative.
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
    PictureInput input;
    input.bytes = bytes;
    // A null buffer is read as zero bytes whatever size says.
    input.size = bytes == nullptr ? 0 : size;
    PictureSides sides = {};
    return decodeGuarded(input, squareOf(texels), sides, message);
}

bool decodePictureStream(std::FILE* file, PictureTexels& texels, PictureMessage& message)
{
    PictureInput input;
    input.file = file;
    // The stream stays the caller's: unlike loadFile, nothing here closes it.
    PictureSides sides = {};
    return decodeGuarded(input, squareOf(texels), sides, message);
}

bool loadPictureFile(const char* path, PictureTexels& texels, PictureMessage& message)
{
    PictureSides sides = {};
    // For callers that do not need the upright sides; they are discarded.
    return loadPictureFile(path, texels, sides, message);
}

bool loadPictureFile(const char* path, PictureTexels& texels, PictureSides& sides,
                     PictureMessage& message)
{
    return loadFile(path, squareOf(texels), sides, message);
}

bool loadSharpPictureFile(const char* path, int longestSide, PictureTexture& texture,
                          PictureSides& sides, PictureMessage& message)
{
    return loadFile(path, {.square = nullptr, .sharp = &texture, .longestSide = longestSide}, sides,
                    message);
}

bool decodeSharpPicture(const std::uint8_t* bytes, std::size_t size, int longestSide,
                        PictureTexture& texture, PictureMessage& message)
{
    PictureInput input;
    input.bytes = bytes;
    input.size = bytes == nullptr ? 0 : size;
    PictureSides sides = {};
    return decodeGuarded(input, {.square = nullptr, .sharp = &texture, .longestSide = longestSide},
                         sides, message);
}
