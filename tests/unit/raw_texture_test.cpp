// The raw texture reader over texels the caller owns, of any size: what it
// writes is exactly the transposed triples that land inside them, and not a
// byte around them changes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "picture/raw_texture.h"
#include "testkit/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes the reader never writes: a guard on either side of the texels, and
// what they hold before the read.
constexpr std::uint8_t UNTOUCHED = 0xEE;
constexpr std::size_t GUARD = 64;

struct RawCase {
    const char* name;
    std::size_t texelBytes;  // the caller's buffer, not always whole texels
    int count;
    int stride;
    std::size_t fileSize;
};

void PrintTo(const RawCase& c, std::ostream* out) { *out << c.name; }

// Never UNTOUCHED, and out of step with triples and rows.
Bytes rawPatternFile(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t at = 0; at < size; ++at) {
        bytes[at] = static_cast<std::uint8_t>(at * 7 % 233);
    }
    return bytes;
}

// The texels after the read, worked out from the file's order: triple
// k = i * stride + j, while the file lasts, into texel j * stride + i when
// all three of its bytes fit in the buffer.
Bytes expectedRawTexels(const RawCase& c, const Bytes& file)
{
    Bytes texels(c.texelBytes, UNTOUCHED);
    std::size_t read = 0;
    for (long long i = 0; i < c.count; ++i) {
        for (long long j = 0; j < c.stride && read < file.size(); ++j, read += 3) {
            const auto texel = static_cast<std::size_t>(j * c.stride + i);
            for (std::size_t byte = 0; byte < 3 && read + byte < file.size(); ++byte) {
                if ((texel + 1) * 3 <= c.texelBytes) {
                    texels[texel * 3 + byte] = file[read + byte];
                }
            }
        }
    }
    return texels;
}

class RawTexture : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawTexture, WritesTheTransposedTriplesInsideTheTexelsAndNothingElse)
{
    const RawCase& c = GetParam();
    const TempFolder folder;
    const std::filesystem::path path = folder.path / "texture.raw";
    const Bytes file = rawPatternFile(c.fileSize);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));

    Bytes buffer(GUARD + c.texelBytes + GUARD, UNTOUCHED);
    const std::span<std::uint8_t> texels = std::span(buffer).subspan(GUARD, c.texelBytes);
    ASSERT_TRUE(readRawTexture(path.c_str(), texels, c.count, c.stride));

    EXPECT_EQ(Bytes(texels.begin(), texels.end()), expectedRawTexels(c, file));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + GUARD), Bytes(GUARD, UNTOUCHED));
    EXPECT_EQ(Bytes(buffer.end() - GUARD, buffer.end()), Bytes(GUARD, UNTOUCHED));
}

// Buffers of 48 bytes are 4 x 4 texels.
INSTANTIATE_TEST_SUITE_P(
    Cases, RawTexture,
    ::testing::Values(RawCase{"Square", 48, 4, 4, 48},
                      RawCase{"ShortFileAndPartTriple", 48, 4, 4, 20},
                      // 5 x 5 triples into 4 x 4 texels: texels 16 to 24 fall outside.
                      RawCase{"MoreThanTheTexels", 48, 5, 5, 75},
                      // The last texel has two of its three bytes: never written.
                      RawCase{"BufferEndsInsideATexel", 47, 4, 4, 48},
                      // 2 x 3 triples into 6 texels, two of them placed past the sixth.
                      RawCase{"NotSquare", 18, 2, 3, 18}, RawCase{"NoTexels", 0, 4, 4, 48},
                      RawCase{"NegativeStride", 48, 4, -4, 48}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RawTextureFile, MissingFileIsFalseAndLeavesTheTexels)
{
    const TempFolder folder;
    Bytes texels(12, UNTOUCHED);
    EXPECT_FALSE(readRawTexture((folder.path / "none.raw").c_str(), texels, 2, 2));
    EXPECT_FALSE(readRawTexture(folder.path.c_str(), texels, 2, 2)) << "a folder";
    EXPECT_EQ(texels, Bytes(12, UNTOUCHED));
}

}  // namespace
