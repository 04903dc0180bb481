// The picture read as the decoders ask for it: from a FILE it gives what it
// gives from memory; a file that is no picture, or a 2 GiB file that only
// starts like one, is refused after a few bytes are read, never read whole;
// stray bytes between JPEG markers are passed over as viewers pass them.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture/picture_loader.h"
#include "testkit/picture_writer.h"
#include "testkit/temp_folder.h"
#include "testkit/test_files.h"

namespace {

using test_files::convert;
using test_files::readFile;
using test_files::writeFile;

using Bytes = std::vector<std::uint8_t>;

class PictureStream : public testing::Test {
protected:
    [[nodiscard]] std::string path(const std::string& name) const
    {
        return (folder_.path / name).string();
    }

    TempFolder folder_;
};

struct Streamed {
    bool ok = false;
    std::string message;
    Bytes texels;
    long position = -1;  // where the FILE stood after decoding
};

Streamed decodeFromFile(const std::string& path)
{
    static PictureTexels texels;
    PictureMessage message{};
    Streamed result;
    std::FILE* const file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot open " << path;
        return result;
    }
    result.ok = decodePictureStream(file, texels, message);
    result.position = std::ftell(file);
    std::fclose(file);
    result.message = message.data();
    result.texels.assign(texels.begin(), texels.end());
    return result;
}

Streamed decodeFromMemory(const Bytes& bytes)
{
    static PictureTexels texels;
    PictureMessage message{};
    Streamed result;
    result.ok = decodePicture(bytes.data(), bytes.size(), texels, message);
    result.message = message.data();
    result.texels.assign(texels.begin(), texels.end());
    return result;
}

// Every layout the loader reads, large enough to be scaled both ways.
TEST_F(PictureStream, FileGivesWhatMemoryGives)
{
    ASSERT_TRUE(writePngPicture(path("rgb16.png").c_str(),
                                {1500, 700, 16, PNG_COLOR_TYPE_RGB_ALPHA, false, false},
                                CONTENT_DETAIL));
    ASSERT_TRUE(writePngPicture(path("palette.png").c_str(),
                                {300, 200, 4, PNG_COLOR_TYPE_PALETTE, true, true}, CONTENT_DETAIL));
    ASSERT_TRUE(writeJpegPicture(path("progressive.jpg").c_str(),
                                 {2100, 1300, JPEG_COLOUR, 80, true, false, false, 0},
                                 CONTENT_DETAIL));
    ASSERT_TRUE(writeJpegPicture(path("cmyk.jpg").c_str(),
                                 {640, 480, JPEG_CMYK, 80, false, false, false, 2},
                                 CONTENT_DETAIL));
    for (const char* name : {"rgb16.png", "palette.png", "progressive.jpg", "cmyk.jpg"}) {
        const Streamed fromFile = decodeFromFile(path(name));
        const Streamed fromMemory = decodeFromMemory(readFile(path(name)));
        ASSERT_TRUE(fromFile.ok) << name << ": " << fromFile.message;
        ASSERT_TRUE(fromMemory.ok) << name << ": " << fromMemory.message;
        EXPECT_EQ(fromFile.texels, fromMemory.texels) << name;
    }
}

// A megabyte of text: refused once its first bytes are read.
TEST_F(PictureStream, NoPictureIsRefusedAfterItsFirstBytes)
{
    writeFile(path("notes.png"), Bytes(std::size_t{1} << 20U, 'a'));
    const Streamed result = decodeFromFile(path("notes.png"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "not a PNG or JPEG file (vase reads PNG and JPEG)");
    EXPECT_LE(result.position, 8);
}

// 2 GiB that start with the PNG signature and hold nothing else: refused as
// soon as libpng finds no header, a few bytes in (it used to read all 2 GiB
// into memory first).
TEST_F(PictureStream, SparseFileWithThePngSignatureIsRefusedAfterAFewBytes)
{
    writeFile(path("sparse.png"), Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    ASSERT_EQ(truncate(path("sparse.png").c_str(), off_t{2} << 30U), 0);
    const Streamed result = decodeFromFile(path("sparse.png"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "truncated or corrupt PNG");
    EXPECT_GE(result.position, 8);
    EXPECT_LE(result.position, 1 << 16);
}

// 100 stray bytes before the end marker: libjpeg warns of extraneous data;
// the picture is whole, and gives the texels it gives without them.
TEST_F(PictureStream, JpegWithStrayBytesBeforeItsEndOpens)
{
    ASSERT_TRUE(writeJpegPicture(path("photo.jpg").c_str(),
                                 {640, 480, JPEG_COLOUR, 90, false, false, false, 0},
                                 CONTENT_DETAIL));
    Bytes jpeg = readFile(path("photo.jpg"));
    const Streamed whole = decodeFromMemory(jpeg);
    ASSERT_TRUE(whole.ok) << whole.message;
    ASSERT_GE(jpeg.size(), 2U);
    ASSERT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    ASSERT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    jpeg.insert(jpeg.end() - 2, 100, 0x20);
    writeFile(path("stray.jpg"), jpeg);
    const Streamed stray = decodeFromFile(path("stray.jpg"));
    ASSERT_TRUE(stray.ok) << stray.message;
    EXPECT_EQ(stray.texels, whole.texels);
}

}  // namespace
