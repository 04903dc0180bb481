// The raw texture file, read transposed into texels the caller owns.
#include "picture/raw_texture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

#include "base/regular_file.h"
#include "base/texture_size.h"

namespace {

// The file is read a chunk of triples at a time: one read per triple would
// cost more than the rest of start-up's own work together.
constexpr long long CHUNK_TEXELS = 256;

// Stores the file's k-th triple (k = i * stride + j) in texel j * stride + i,
// or only as many of its bytes as there are, when that texel is in `texels`.
void storeTexel(std::span<std::uint8_t> texels, long long k, int stride,
                std::span<const std::uint8_t> bytes)
{
    const long long i = k / stride;
    const long long j = k % stride;
    const long long offset = (j * stride + i) * TEXEL_BYTES;
    if (offset >= 0 && offset + TEXEL_BYTES <= static_cast<long long>(texels.size())) {
        std::ranges::copy(bytes, texels.subspan(static_cast<std::size_t>(offset)).begin());
    }
}

// Reads count x stride triples in file order until the file ends.
void readTransposed(std::FILE* file, std::span<std::uint8_t> texels, int count, int stride)
{
    if (count <= 0 || stride <= 0) {
        return;
    }
    const long long total = static_cast<long long>(count) * stride;
    std::array<std::uint8_t, CHUNK_TEXELS * TEXEL_BYTES> chunk{};
    for (long long first = 0; first < total; first += CHUNK_TEXELS) {
        const auto wanted =
            static_cast<std::size_t>(std::min(CHUNK_TEXELS, total - first) * TEXEL_BYTES);
        const std::size_t got = std::fread(chunk.data(), 1, wanted, file);
        for (std::size_t at = 0; at < got; at += TEXEL_BYTES) {
            storeTexel(texels, first + static_cast<long long>(at / TEXEL_BYTES), stride,
                       std::span(chunk).subspan(at, std::min<std::size_t>(TEXEL_BYTES, got - at)));
        }
        if (got < wanted) {
            return;
        }
    }
}

}  // namespace

bool readRawTexture(const char* path, std::span<std::uint8_t> texels, int count, int stride)
{
    RegularFileStatus status = REGULAR_FILE_MISSING;
    std::FILE* const file = openRegularFile(path, status);
    if (file == nullptr) {
        return false;
    }
    readTransposed(file, texels, count, stride);
    std::fclose(file);
    return true;
}
