/*
 * Makes the pictures declared in big_pictures.h. Most start from a small real PNG or JPEG drawn by
 * the picture writer, read it back as bytes, patch header fields in place (frame marker, sample
 * precision, claimed sides, IHDR sides and CRC) or pad it, and write it over the same path. The
 * huge and flat pictures are written directly. The makers return false when the writer, the header
 * search or the final write fails.
 */
#include "big_pictures.h"

#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "testkit/picture_writer.h"
#include "testkit/test_files.h"

namespace {

using test_files::convert;
using test_files::readFile;
using test_files::writeFile;

using Bytes = std::vector<std::uint8_t>;

constexpr int HUGE_SIDE = 16384;
constexpr std::array<std::uint8_t, 3> FLAT_COLOUR = {200, 120, 40};
constexpr std::uint8_t BASELINE_FRAME = 0xC0;
constexpr std::uint8_t PROGRESSIVE_FRAME = 0xC2;

// Writes the low `length` bytes of value, most significant first. For example, 300 with length 2
// gives 0x01 0x2C.
void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int length)
{
    for (int i = 0; i < length; ++i) {
        bytes[at + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(value >> static_cast<unsigned>(8 * (length - 1 - i)));
    }
}

// Where the frame header with this marker starts, or 0.
std::size_t frameAt(const Bytes& jpeg, std::uint8_t frame)
{
    // Starts at 2 to skip the start-of-image marker, so 0 can mean not found. The bound keeps the
    // ten bytes from the marker through the component count inside the file.
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == frame) {
            return at;
        }
    }
    return 0;
}

bool smallJpeg(const std::string& path, bool progressive)
{
    const JpegLayout layout = {40, 32, JPEG_COLOUR, 75, progressive, false, false, 0};
    return writeJpegPicture(path.c_str(), layout, CONTENT_GRADIENT);
}

bool changedBaselineFrame(const std::string& path, std::uint8_t frame, std::uint8_t precision)
{
    if (!smallJpeg(path, false)) {
        return false;
    }
    Bytes jpeg = readFile(path);
    const std::size_t at = frameAt(jpeg, BASELINE_FRAME);
    if (at == 0) {
        return false;
    }
    // After FF and the marker come two length bytes, so the precision sits at at+4.
    jpeg[at + 1] = frame;
    jpeg[at + 4] = precision;
    return writeFile(path, jpeg);
}

}  // namespace

bool makeSparsePngSignatureFile(const std::string& path)
{
    // off_t{2} keeps the product out of int: 2 * 1024^3 = 2147483648 overflows a 32-bit int.
    constexpr off_t SIZE = off_t{2} * 1024 * 1024 * 1024;
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!writeFile(path, signature)) {
        return false;
    }
    // Extending with truncate adds a hole rather than written zeros.
    return truncate(path.c_str(), SIZE) == 0;
}

bool makeHugeRgba16Png(const std::string& path)
{
    const PngLayout layout = {HUGE_SIDE, HUGE_SIDE, 16, PNG_COLOR_TYPE_RGB_ALPHA, false, false};
    return writeFlatPngPicture(path.c_str(), layout, FLAT_COLOUR);
}

bool makeHugeGrey8Png(const std::string& path)
{
    const PngLayout layout = {HUGE_SIDE, HUGE_SIDE, 8, PNG_COLOR_TYPE_GRAY, false, false};
    return writeFlatPngPicture(path.c_str(), layout, FLAT_COLOUR);
}

bool makeProgressiveJpegClaiming(const std::string& path, std::uint16_t width, std::uint16_t height)
{
    if (!smallJpeg(path, true)) {
        return false;
    }
    Bytes jpeg = readFile(path);
    const std::size_t at = frameAt(jpeg, PROGRESSIVE_FRAME);
    if (at == 0) {
        return false;
    }
    // In the frame header, height comes before width: height at at+5, width at at+7.
    putBigEndian(jpeg, at + 5, height, 2);
    putBigEndian(jpeg, at + 7, width, 2);
    return writeFile(path, jpeg);
}

bool makeInterlacedPngClaiming(const std::string& path, std::uint32_t width, std::uint32_t height)
{
    const PngLayout layout = {40, 30, 8, PNG_COLOR_TYPE_RGB, true, false};
    if (!writePngPicture(path.c_str(), layout, CONTENT_GRADIENT)) {
        return false;
    }
    Bytes png = readFile(path);
    // The IHDR data starts at 16, after the 8-byte signature, the 4-byte length and the 4-byte
    // type.
    putBigEndian(png, 16, width, 4);
    putBigEndian(png, 20, height, 4);
    // The CRC covers the type and the 13 data bytes (17 from offset 12), so it is stored at 29 and
    // must be recomputed after the sides change.
    putBigEndian(png, 29, static_cast<std::uint32_t>(crc32(0, &png[12], 17)), 4);
    return writeFile(path, png);
}

bool makeFlatInterlacedPng(const std::string& path, int width, int height)
{
    const PngLayout layout = {width, height, 8, PNG_COLOR_TYPE_RGB, true, false};
    return writeFlatPngPicture(path.c_str(), layout, FLAT_COLOUR);
}

bool makeTwelveBitJpeg(const std::string& path) { return changedBaselineFrame(path, 0xC1, 12); }

bool makeLosslessJpeg(const std::string& path) { return changedBaselineFrame(path, 0xC3, 8); }

bool makePhoneJpeg(const std::string& path, int orientation)
{
    constexpr int WIDTH = 480;
    constexpr int HEIGHT = 640;
    // Orientations 5 to 8 swap the axes, so the stored picture is 640 x 480.
    const bool turned = orientation >= 5;
    const JpegLayout layout = {
        turned ? HEIGHT : WIDTH, turned ? WIDTH : HEIGHT, JPEG_COLOUR, 90, false, false, false, 0};
    return writeJpegPicture(path.c_str(), layout, CONTENT_GRADIENT, orientation);
}

bool makeJpegWithStrayBytes(const std::string& path)
{
    if (!makePhoneJpeg(path, 0)) {
        return false;
    }
    Bytes jpeg = readFile(path);
    // Requires the file to end in the FF D9 end marker, so the 100 spaces land just before it.
    if (jpeg.size() < 2 || jpeg[jpeg.size() - 2] != 0xFF || jpeg[jpeg.size() - 1] != 0xD9) {
        return false;
    }
    jpeg.insert(jpeg.end() - 2, 100, 0x20);
    return writeFile(path, jpeg);
}
