// Saving and loading 8-bit RGB and RGBA pictures as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // row after row from the top, 3 bytes a pixel
};

bool writePng(const std::string& path, const RgbImage& image);
bool readPng(const std::string& path, RgbImage& image);

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // row after row from the top, 4 bytes a pixel
};

bool writeRgbaPng(const std::string& path, const RgbaImage& image);
bool readRgbaPng(const std::string& path, RgbaImage& image);
