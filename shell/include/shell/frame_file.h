// Saving the picture the program shows, without the list of controls, as a
// PNG file under the first free name vase-001.png, vase-002.png, ... in the
// working folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "base/numbered_name.h"

inline constexpr NumberedName FRAME_FILE_NAME = {.stem = "vase-", .ending = ".png"};

// An 8-bit RGB picture as OpenGL reads it: the bottom row first, rows packed.
struct FramePicture {
    int width;
    int height;
    std::span<const std::uint8_t> rgb;
};

// Writes the picture. Says the file's name on `said`, or what went wrong on
// standard error, where no partial file is left behind. Returns true when
// the file was saved.
bool saveFrameFile(const FramePicture& picture, std::FILE* said);
