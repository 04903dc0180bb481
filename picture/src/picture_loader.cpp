// The user's picture as the texture: read as the decoders ask for it,
// decoded row by row, scaled to the texture's size, turned upright and
// placed as the raw file's texels are placed. Nothing leaves this boundary
// but a picture or a message: a failed allocation anywhere is one.
#include "picture/picture_loader.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "base/regular_file.h"
#include "picture_decode.h"

namespace {

constexpr const char* NOT_A_PICTURE = "not a PNG or JPEG file (vase reads PNG and JPEG)";
constexpr const char* UNREADABLE = "cannot be read";
constexpr std::size_t SIGNATURE_BYTES = 8;

bool decodeInput(PictureInput& input, PictureTexels& texels, PictureMessage& message)
{
    const std::size_t have = peekPictureInput(input, SIGNATURE_BYTES);
    if (input.failed) {
        setPictureMessage(message, UNREADABLE);
        return false;
    }
    if (have == 0) {
        setPictureMessage(message, "empty file");
        return false;
    }
    PictureScaler scaler;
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
        if (input.failed) {
            setPictureMessage(message, UNREADABLE);
        }
        return false;
    }
    if (!scalerFinish(scaler, orientation, texels)) {
        setPictureMessage(message, PICTURE_OUT_OF_MEMORY);
        return false;
    }
    return true;
}

// The boundary: no exception gets past it.
bool decodeGuarded(PictureInput& input, PictureTexels& texels, PictureMessage& message) noexcept
{
    message[0] = '\0';
    try {
        return decodeInput(input, texels, message);
    } catch (const std::bad_alloc&) {
        setPictureMessage(message, PICTURE_OUT_OF_MEMORY);
    } catch (const std::length_error&) {
        setPictureMessage(message, PICTURE_OUT_OF_MEMORY);
    } catch (...) {
        setPictureMessage(message, "cannot be decoded");
    }
    return false;
}

}  // namespace

void setPictureMessage(PictureMessage& message, const char* text)
{
    std::snprintf(message.data(), message.size(), "%s", text);
}

void setBudgetMessage(PictureMessage& message, const char* kind, long long bytes)
{
    constexpr long long MIB = 1024LL * 1024;
    std::snprintf(message.data(), message.size(),
                  "%s needs %lld MiB to decode; the limit is %lld MiB", kind,
                  (bytes + MIB - 1) / MIB, PICTURE_MEMORY_BUDGET_MIB);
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
    PictureInput input;
    input.bytes = bytes;
    input.size = bytes == nullptr ? 0 : size;
    return decodeGuarded(input, texels, message);
}

bool decodePictureStream(std::FILE* file, PictureTexels& texels, PictureMessage& message)
{
    PictureInput input;
    input.file = file;
    return decodeGuarded(input, texels, message);
}

bool loadPictureFile(const char* path, PictureTexels& texels, PictureMessage& message)
{
    RegularFileStatus status = REGULAR_FILE_OPENED;
    std::FILE* const file = openRegularFile(path, status);
    if (file == nullptr) {
        setPictureMessage(message, describeRegularFileStatus(status));
        return false;
    }
    const bool loaded = decodePictureStream(file, texels, message);
    std::fclose(file);
    return loaded;
}
