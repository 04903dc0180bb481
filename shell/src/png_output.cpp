#include "shell/png_output.h"

#include "base/output_file.h"
#include "png_rows.h"

bool writePngOutput(const char* path, int width, int height, std::span<const std::uint8_t> rgb)
{
    OutputFile file = {};
    if (!openOutputFile(path, file)) {
        return false;
    }
    writeRgbPng(file, {.width = width, .height = height, .rgb = rgb});
    return finishOutputFile(file);
}
