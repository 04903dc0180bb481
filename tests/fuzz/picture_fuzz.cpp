// libFuzzer target over the picture loader's in-memory entry point. Beyond
// what the sanitizers catch, it holds the loader to its promise on every
// input: either a picture, or a message and the texels left untouched.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "picture/picture_loader.h"

namespace {

// Static: a quarter of a megabyte is no stack variable.
PictureTexels texels{};
PictureMessage message{};

// A pattern no decoder writes by chance, recomputed instead of copied.
std::uint8_t canary(std::size_t index) { return static_cast<std::uint8_t>((index * 7U) + 3U); }

void fillCanary()
{
    for (std::size_t i = 0; i < texels.size(); ++i) {
        texels[i] = canary(i);
    }
}

bool canaryIntact()
{
    for (std::size_t i = 0; i < texels.size(); ++i) {
        if (texels[i] != canary(i)) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fillCanary();
    message.fill('#');
    if (decodePicture(data, size, texels, message)) {
        return 0;
    }
    if (std::memchr(message.data(), '\0', message.size()) == nullptr) {
        broken("a refusal left the message without its terminating NUL");
    }
    if (message[0] == '\0') {
        broken("a refusal left the message empty");
    }
    if (!canaryIntact()) {
        broken("a refusal changed the texels");
    }
    return 0;
}
