// Pictures upright as the camera meant them: a phone-style JPEG (EXIF in
// APP1, no JFIF) and a PNG with an eXIf chunk, in each of the eight EXIF
// orientations, give the texels of the same picture stored upright; without
// the tag, or with a broken EXIF block, a picture is used as stored.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "picture/exif_orientation.h"
#include "picture/picture_loader.h"
#include "testkit/picture_writer.h"
#include "testkit/temp_folder.h"
#include "testkit/test_files.h"

namespace {

using test_files::compare;
using test_files::convert;
using test_files::Difference;
using test_files::readFile;
using test_files::writeFile;

using Bytes = std::vector<std::uint8_t>;

// The upright picture: a phone's portrait, its sides multiples of 16 so
// that JPEG's blocks fall alike however it is stored.
constexpr int UPRIGHT_WIDTH = 480;
constexpr int UPRIGHT_HEIGHT = 640;

std::string fileIn(const TempFolder& folder, const std::string& name)
{
    return (folder.path / name).string();
}

struct Loaded {
    bool ok = false;
    std::string message;
    std::vector<std::uint8_t> texels;
};

Loaded decode(const Bytes& bytes)
{
    static PictureTexels texels;
    PictureMessage message{};
    Loaded loaded;
    loaded.ok = decodePicture(bytes.data(), bytes.size(), texels, message);
    loaded.message = message.data();
    loaded.texels.assign(texels.begin(), texels.end());
    return loaded;
}

// The sharp texture of a picture brought down to 320 on its long side.
constexpr int SHARP_LONGEST = 320;

Loaded decodeSharp(const Bytes& bytes)
{
    PictureTexture texture = {};
    PictureMessage message{};
    Loaded loaded;
    loaded.ok = decodeSharpPicture(bytes.data(), bytes.size(), SHARP_LONGEST, texture, message);
    loaded.message = message.data();
    // A row of the texture runs up a column of the upright picture.
    EXPECT_EQ(texture.width, loaded.ok ? SHARP_LONGEST : 0);
    EXPECT_EQ(texture.height, loaded.ok ? UPRIGHT_WIDTH * SHARP_LONGEST / UPRIGHT_HEIGHT : 0);
    loaded.texels = std::move(texture.texels);
    return loaded;
}

// The stored sides for an orientation: turned a quarter for 5 to 8.
bool quarterTurned(int orientation) { return orientation >= 5; }

Bytes phoneJpeg(const TempFolder& folder, int orientation)
{
    const bool turned = quarterTurned(orientation);
    const JpegLayout layout = {turned ? UPRIGHT_HEIGHT : UPRIGHT_WIDTH,
                               turned ? UPRIGHT_WIDTH : UPRIGHT_HEIGHT,
                               JPEG_COLOUR,
                               90,
                               false,
                               false,
                               false,
                               0};
    const std::string path = fileIn(folder, "phone-" + std::to_string(orientation) + ".jpg");
    EXPECT_TRUE(writeJpegPicture(path.c_str(), layout, CONTENT_GRADIENT, orientation));
    return readFile(path);
}

Bytes exifPng(const TempFolder& folder, int orientation)
{
    const bool turned = quarterTurned(orientation);
    const PngLayout layout = {turned ? UPRIGHT_HEIGHT : UPRIGHT_WIDTH,
                              turned ? UPRIGHT_WIDTH : UPRIGHT_HEIGHT,
                              8,
                              PNG_COLOR_TYPE_RGB,
                              false,
                              false};
    const std::string path = fileIn(folder, "exif-" + std::to_string(orientation) + ".png");
    EXPECT_TRUE(writePngPicture(path.c_str(), layout, CONTENT_GRADIENT, orientation));
    return readFile(path);
}

// The JPEG without its APP1 segments: the same pixels, no EXIF.
Bytes withoutApp1(const Bytes& jpeg)
{
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA) {
        const std::size_t length = (std::size_t{jpeg[at + 2]} << 8U) | jpeg[at + 3];
        if (jpeg[at + 1] != 0xE1) {
            out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at),
                       jpeg.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
        }
        at += 2 + length;
    }
    out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.end());
    return out;
}

// The JPEG with one more APP1 segment holding `block` right after its start.
Bytes withApp1(const Bytes& jpeg, const Bytes& block)
{
    const std::size_t length = block.size() + 2;
    Bytes out = {0xFF,
                 0xD8,
                 0xFF,
                 0xE1,
                 static_cast<std::uint8_t>(length >> 8U),
                 static_cast<std::uint8_t>(length & 0xFFU)};
    out.insert(out.end(), block.begin(), block.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

class PictureOrientation : public testing::TestWithParam<int> {
protected:
    TempFolder folder_;
};

// The JPEG stored as a phone stores it, with the tag, gives the upright
// picture's texels within JPEG's tolerance: the two files hold the same
// picture compressed in different block orders. Without the tag, the
// stored picture is used as it is, and for every orientation but 1 that is
// visibly another picture, so the comparison above can fail.
TEST_P(PictureOrientation, PhoneJpegStandsAsTheUprightPicture)
{
    const int orientation = GetParam();
    const Loaded upright = decode(phoneJpeg(folder_, 0));
    const Bytes stored = phoneJpeg(folder_, orientation);
    const Loaded turned = decode(stored);
    ASSERT_TRUE(upright.ok) << upright.message;
    ASSERT_TRUE(turned.ok) << turned.message;
    const Difference difference = compare(turned.texels, upright.texels);
    // Measured: at most 4 levels, 0.35 on average.
    EXPECT_LE(difference.mean, 0.5);
    EXPECT_LE(difference.largest, 8);

    const Loaded asStored = decode(withoutApp1(stored));
    ASSERT_TRUE(asStored.ok) << asStored.message;
    if (orientation == 1) {
        EXPECT_EQ(asStored.texels, turned.texels);
    } else {
        EXPECT_GT(compare(asStored.texels, upright.texels).mean, 20.0)
            << "stored as it is, the picture should not look upright";
    }
}

// The same with a PNG's eXIf chunk. Lossless: only the order in which the
// resampler meets rows and columns could differ, a level at most (measured:
// identical).
TEST_P(PictureOrientation, PngWithExifChunkStandsAsTheUprightPicture)
{
    const int orientation = GetParam();
    const Loaded upright = decode(exifPng(folder_, 0));
    const Loaded turned = decode(exifPng(folder_, orientation));
    ASSERT_TRUE(upright.ok) << upright.message;
    ASSERT_TRUE(turned.ok) << turned.message;
    const Difference difference = compare(turned.texels, upright.texels);
    EXPECT_LE(difference.largest, 1);
    EXPECT_LE(difference.mean, 0.01);

    // The sharp texture, 240 x 320 upright, not square: each texel the sum
    // of its area in whole numbers, whichever way the rows came.
    const Loaded sharpUpright = decodeSharp(exifPng(folder_, 0));
    const Loaded sharpTurned = decodeSharp(exifPng(folder_, orientation));
    ASSERT_TRUE(sharpUpright.ok) << sharpUpright.message;
    ASSERT_TRUE(sharpTurned.ok) << sharpTurned.message;
    EXPECT_TRUE(sharpTurned.texels == sharpUpright.texels);
}

INSTANTIATE_TEST_SUITE_P(Exif, PictureOrientation, testing::Range(1, 9),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Orientation" + std::to_string(info.param);
                         });

// A broken EXIF block, or one whose Orientation means nothing, leaves the
// picture as stored; so does a file whose first APP1 is not EXIF at all.
TEST(PictureOrientationBlocks, BrokenOrMeaninglessExifLeavesThePictureAsStored)
{
    TempFolder folder;
    const Bytes plain = withoutApp1(phoneJpeg(folder, 6));
    const Loaded asStored = decode(plain);
    ASSERT_TRUE(asStored.ok) << asStored.message;

    const Bytes exifHeader = {'E', 'x', 'i', 'f', 0, 0};
    const auto exifWith = [&exifHeader](const Bytes& tiff) {
        Bytes block = exifHeader;
        block.insert(block.end(), tiff.begin(), tiff.end());
        return block;
    };
    Bytes nine = exifOrientationBlock(9, true);
    Bytes truncated = exifOrientationBlock(6, true);
    truncated.resize(14);
    Bytes badOffset = exifOrientationBlock(6, false);
    badOffset[4] = 0xF0;  // IFD0 far past the block's end
    const std::vector<std::pair<const char*, Bytes>> blocks = {
        {"orientation 9", exifWith(nine)},
        {"truncated", exifWith(truncated)},
        {"IFD0 out of the block", exifWith(badOffset)},
        {"not TIFF", exifWith(Bytes(40, 0x5A))},
        {"header only", exifHeader},
        {"XMP, not EXIF", Bytes{'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.'}},
    };
    for (const auto& [name, block] : blocks) {
        const Loaded loaded = decode(withApp1(plain, block));
        ASSERT_TRUE(loaded.ok) << name << ": " << loaded.message;
        EXPECT_EQ(loaded.texels, asStored.texels) << name;
    }
}

// Only the first EXIF segment counts; a later one (a preview's, say) does not.
TEST(PictureOrientationBlocks, FirstExifSegmentCounts)
{
    TempFolder folder;
    const Bytes stored = phoneJpeg(folder, 6);
    const Loaded turned = decode(stored);
    Bytes second = {'E', 'x', 'i', 'f', 0, 0};
    const Bytes upright = exifOrientationBlock(1, true);
    second.insert(second.end(), upright.begin(), upright.end());
    // The phone's segment stays first: the new one goes after it.
    Bytes later(stored.begin(), stored.begin() + 2);
    const std::size_t firstLength = (std::size_t{stored[4]} << 8U) | stored[5];
    later.insert(later.end(), stored.begin() + 2,
                 stored.begin() + static_cast<std::ptrdiff_t>(4 + firstLength));
    const Bytes rest(stored.begin() + static_cast<std::ptrdiff_t>(4 + firstLength), stored.end());
    const Bytes tail = withApp1(Bytes{0xFF, 0xD8}, second);
    later.insert(later.end(), tail.begin() + 2, tail.end());
    later.insert(later.end(), rest.begin(), rest.end());
    const Loaded loaded = decode(later);
    ASSERT_TRUE(loaded.ok) << loaded.message;
    EXPECT_EQ(loaded.texels, turned.texels);
}

TEST(ExifOrientationReader, ReadsEachOrientationInEitherByteOrder)
{
    for (const bool bigEndian : {true, false}) {
        for (int orientation = 1; orientation <= 8; ++orientation) {
            const Bytes block = exifOrientationBlock(orientation, bigEndian);
            int read = -1;
            EXPECT_EQ(readExifOrientation(block.data(), block.size(), read), EXIF_ORIENTATION_READ);
            EXPECT_EQ(read, orientation) << (bigEndian ? "MM " : "II ") << orientation;
        }
    }
}

TEST(ExifOrientationReader, NothingUsableIsZero)
{
    int read = -1;
    EXPECT_EQ(readExifOrientation(nullptr, 0, read), EXIF_ORIENTATION_READ);
    EXPECT_EQ(read, 0);
    for (const int value : {0, 9, 0xFFFF}) {
        const Bytes block = exifOrientationBlock(value, true);
        read = -1;
        readExifOrientation(block.data(), block.size(), read);
        EXPECT_EQ(read, 0) << value;
    }
    const Bytes block = exifOrientationBlock(6, true);
    for (std::size_t size = 0; size < block.size() - 4; ++size) {
        read = -1;
        readExifOrientation(block.data(), size, read);
        EXPECT_EQ(read, 0) << "the first " << size << " bytes";
    }
}

}  // namespace
