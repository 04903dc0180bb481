/*
 * Writes an RGB picture as a PNG in three steps (open the output file, write the rows, finish it),
 * so PNG output follows the same rules as any other output file.
 */
#include "shell/png_output.h"

#include "base/output_file.h"
#include "png_rows.h"

bool writePngOutput(const char* path, int width, int height, std::span<const std::uint8_t> rgb,
                    std::span<const RunInput> inputs)
{
    OutputFile file = {};
    if (!openOutputFile(path, file, {.inputs = inputs, .mark = nullptr})) {
        return false;
    }
    // Nothing is checked here, because finishOutputFile both reports a write failure left in
    // `file` and gives the result.
    writeRgbPng(file, {.width = width, .height = height, .rgb = rgb});
    return finishOutputFile(file);
}
