// The one libpng writer behind every PNG file the program saves.
#pragma once

#include <cstdint>
#include <span>

#include "base/output_file.h"

// An 8-bit RGB picture as OpenGL reads it: the bottom row first, rows packed.
struct RgbRows {
    int width;
    int height;
    std::span<const std::uint8_t> rgb;
};

// Writes the picture as a PNG into the open file; the caller finishes it.
// A failure is left in `file`, for finishOutputFile to report.
void writeRgbPng(OutputFile& file, const RgbRows& rows);
