// The picture's bytes as the decoders ask for them: from an open file or
// from memory, the bytes read first to tell the format served again.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "picture_decode.h"

namespace {

// Fewer bytes than asked mean the end, unless ferror is set; only then is `failed` set. From
// memory, `at` never passes `size`, since at most the bytes left are copied.
std::size_t readSource(PictureInput& input, std::uint8_t* into, std::size_t count)
{
    if (input.file != nullptr) {
        const std::size_t got = std::fread(into, 1, count, input.file);
        if (got < count && std::ferror(input.file) != 0) {
            input.failed = true;
        }
        return got;
    }
    const std::size_t got = std::min(count, input.size - input.at);
    if (got > 0) {
        std::memcpy(into, input.bytes + input.at, got);
    }
    input.at += got;
    return got;
}

}  // namespace

std::size_t readPictureInput(PictureInput& input, void* into, std::size_t count)
{
    auto* const bytes = static_cast<std::uint8_t*>(into);
    const std::size_t fromHead = std::min(count, input.headSize - input.headAt);
    if (fromHead > 0) {
        std::memcpy(bytes, input.head + input.headAt, fromHead);
        input.headAt += fromHead;
    }
    // Once `failed` is set, the source is not read again and only the head's bytes are returned.
    if (fromHead == count || input.failed) {
        return fromHead;
    }
    return fromHead + readSource(input, bytes + fromHead, count - fromHead);
}

std::size_t peekPictureInput(PictureInput& input, std::size_t count)
{
    // The head holds 64 bytes, so a peek takes at most the room left: with 8 held, asking 100
    // reads 56. `headAt` does not move, so peeked bytes are served again.
    const std::size_t wanted = std::min(count, sizeof input.head - input.headSize);
    if (wanted > 0 && !input.failed) {
        input.headSize += readSource(input, input.head + input.headSize, wanted);
    }
    return input.headSize;
}

long long remainingPictureBytes(const PictureInput& input)
{
    const auto inHead = static_cast<long long>(input.headSize - input.headAt);
    if (input.file == nullptr) {
        return inHead + static_cast<long long>(input.size - input.at);
    }
    struct stat info = {};
    const int descriptor = fileno(input.file);
    const long where = descriptor < 0 ? -1 : std::ftell(input.file);
    // A pipe or other non-regular file has no size to go by, so -1.
    if (where < 0 || fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        return -1;
    }
    // A position past the file's end counts as nothing left, not a negative count.
    return inHead + std::max(0LL, static_cast<long long>(info.st_size) - where);
}
