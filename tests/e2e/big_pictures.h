// The pictures the memory and size proofs need, made at test time: files
// that claim far more than they hold (bombs), huge pictures that deflate
// packs into little, and a phone-style photo in each EXIF orientation.
#pragma once

#include <cstdint>
#include <string>

// A 2 GiB sparse file that starts with the PNG signature and holds nothing
// else: it takes no room on the disk.
bool makeSparsePngSignatureFile(const std::string& path);

// A picture of one colour, 16384 x 16384: 16-bit RGBA (about 2 MB) or
// 8-bit grey (about 280 KB).
bool makeHugeRgba16Png(const std::string& path);
bool makeHugeGrey8Png(const std::string& path);

// A small progressive JPEG (4:2:0) whose frame header claims these sides.
bool makeProgressiveJpegClaiming(const std::string& path, std::uint16_t width,
                                 std::uint16_t height);
// A small interlaced 8-bit RGB PNG whose header claims these sides.
bool makeInterlacedPngClaiming(const std::string& path, std::uint32_t width, std::uint32_t height);
// A real interlaced 8-bit RGB PNG of one colour.
bool makeFlatInterlacedPng(const std::string& path, int width, int height);

// A 12-bit and a lossless JPEG header on a small baseline file.
bool makeTwelveBitJpeg(const std::string& path);
bool makeLosslessJpeg(const std::string& path);

// A phone-style JPEG of our gradient picture, 480 x 640 upright, stored as
// `orientation` (1 to 8; 0: upright without EXIF) says.
bool makePhoneJpeg(const std::string& path, int orientation);
// The same upright picture, with 100 stray bytes before its end marker.
bool makeJpegWithStrayBytes(const std::string& path);
