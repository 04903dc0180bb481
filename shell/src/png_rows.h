// The one libpng writer behind every PNG file the program saves.
#pragma once

#include <cstdint>
#include <span>

// An 8-bit RGB picture as OpenGL reads it: the bottom row first, rows packed.
struct RgbRows {
    int width;
    int height;
    std::span<const std::uint8_t> rgb;
};

// Writes the picture as a PNG into the open descriptor, flushes it to the
// disk and closes the descriptor; true when every byte reached the file. On
// failure errno says why, or is 0 when libpng itself gave up.
bool writeRgbPng(int fd, const RgbRows& rows);
