#include "shell/png_output.h"

#include "png_rows.h"
#include "shell/output_file.h"

bool writePngOutput(const char* path, int width, int height, std::span<const std::uint8_t> rgb)
{
    OutputFile file = {};
    if (!openOutputFile(path, file)) {
        return false;
    }
    writeRgbPng(file, {.width = width, .height = height, .rgb = rgb});
    return finishOutputFile(file);
}
