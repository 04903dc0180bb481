// A picture written as a PNG file under a name the user chose, by the rules
// of every file the program writes (base/output_file.h).
#pragma once

#include <cstdint>
#include <span>

#include "base/output_file.h"

// Writes the RGB picture (bottom row first, as OpenGL reads it) as a PNG to
// `path`: "-" for standard output, a device or a FIFO written into, any
// other file replaced only once the new one is whole, none of the run's
// `inputs` and no terminal written. On failure prints one line on standard
// error and returns false.
bool writePngOutput(const char* path, int width, int height, std::span<const std::uint8_t> rgb,
                    std::span<const RunInput> inputs);
