// libFuzzer target over the picture loader. Each input goes through both
// ways in: from memory, and streamed from a FILE as `vase PICTURE` reads a
// file, and the two must agree on the outcome, the message and the texels.
// The input is also decoded into a small sharp texture, which must agree on
// the outcome and the message and have the sides it says, and handed to the
// EXIF reader as an EXIF block. Beyond what
// the sanitizers catch, it holds the loader to its promise on every input:
// either a picture, or a message and the texels left untouched.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "picture/exif_orientation.h"
#include "picture/picture_loader.h"

namespace {

// Static: a quarter of a megabyte is no stack variable.
PictureTexels texels{};
PictureTexels streamed{};
PictureMessage message{};
PictureMessage streamedMessage{};

// A pattern no decoder writes by chance, recomputed instead of copied.
std::uint8_t canary(std::size_t index) { return static_cast<std::uint8_t>((index * 7U) + 3U); }

void fillCanary(PictureTexels& into)
{
    for (std::size_t i = 0; i < into.size(); ++i) {
        into[i] = canary(i);
    }
}

bool canaryIntact(const PictureTexels& of)
{
    for (std::size_t i = 0; i < of.size(); ++i) {
        if (of[i] != canary(i)) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "picture_fuzz: %s\n", what);
    std::abort();
}

void checkRefusal(const PictureMessage& said, const PictureTexels& left)
{
    if (std::memchr(said.data(), '\0', said.size()) == nullptr) {
        broken("a refusal left the message without its terminating NUL");
    }
    if (said[0] == '\0') {
        broken("a refusal left the message empty");
    }
    if (!canaryIntact(left)) {
        broken("a refusal changed the texels");
    }
}

// The same bytes through a FILE, as the program reads a picture.
bool decodeStreamed(const std::uint8_t* data, std::size_t size)
{
    fillCanary(streamed);
    streamedMessage.fill('#');
    // fmemopen refuses an empty buffer; an empty file is what /dev/null gives.
    std::FILE* const file =
        size == 0 ? std::fopen("/dev/null", "rb")
                  : fmemopen(const_cast<std::uint8_t*>(data), size, "rb");  // NOLINT: read only
    if (file == nullptr) {
        broken("cannot open the input as a FILE");
    }
    const bool decoded = decodePictureStream(file, streamed, streamedMessage);
    std::fclose(file);
    return decoded;
}

// The sharp way, its long side kept small so that fuzzing stays fast.
void checkSharp(const std::uint8_t* data, std::size_t size, bool decoded)
{
    constexpr int LONGEST = 64;
    PictureTexture texture = {};
    PictureMessage sharpMessage{};
    if (decodeSharpPicture(data, size, LONGEST, texture, sharpMessage) != decoded) {
        broken("the square and the sharp texture disagree on whether the picture decodes");
    }
    if (!decoded) {
        if (std::strcmp(message.data(), sharpMessage.data()) != 0) {
            broken("the square and the sharp texture refuse with different messages");
        }
        if (!texture.texels.empty()) {
            broken("a refusal gave sharp texels");
        }
        return;
    }
    const bool sidesHeld = texture.width >= 1 && texture.width <= LONGEST && texture.height >= 1 &&
                           texture.height <= LONGEST;
    if (!sidesHeld || texture.texels.size() != static_cast<std::size_t>(texture.width) *
                                                   static_cast<std::size_t>(texture.height) * 3) {
        broken("the sharp texture's texels are not its sides'");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int orientation = -1;
    if (readExifOrientation(data, size, orientation) == EXIF_ORIENTATION_READ &&
        (orientation < 0 || orientation > 8)) {
        broken("the EXIF reader gave an orientation outside 0 to 8");
    }

    fillCanary(texels);
    message.fill('#');
    const bool decoded = decodePicture(data, size, texels, message);
    const bool streamedDecoded = decodeStreamed(data, size);
    if (decoded != streamedDecoded) {
        broken("memory and FILE disagree on whether the picture decodes");
    }
    checkSharp(data, size, decoded);
    if (!decoded) {
        checkRefusal(message, texels);
        checkRefusal(streamedMessage, streamed);
        if (std::strcmp(message.data(), streamedMessage.data()) != 0) {
            broken("memory and FILE refuse with different messages");
        }
        return 0;
    }
    if (texels != streamed) {
        broken("memory and FILE give different texels");
    }
    return 0;
}
