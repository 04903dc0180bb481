// A picture written as a PNG file under a name the user chose, replacing any
// file there only once the new one is whole.
#pragma once

#include <cstdint>
#include <span>

// Writes the RGB picture (bottom row first, as OpenGL reads it) to a new
// file beside `path`, then renames it to `path`: an existing file stays as
// it was until the new one is complete, and no partial file is left. On
// failure prints one line on standard error and returns false.
bool writePngReplacing(const char* path, int width, int height, std::span<const std::uint8_t> rgb);
