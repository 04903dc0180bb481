// The --export run: the window's start-up state, the typed keys, the file.
#include "scene/export_output.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/message.h"
#include "frame_output.h"
#include "mesh/vase_mesh.h"
#include "scene/vase_scene.h"
#include "shell/program_texts.h"
#include "view/view_control.h"

namespace {

constexpr int DECIMAL = 10;

// Decimal digits up to `end`, within the mesh's steps; stops counting past
// the limit, so no digit string can overflow.
bool readStepCount(const char*& text, char end, int& steps)
{
    steps = 0;
    const char* const start = text;
    while (*text >= '0' && *text <= '9') {
        if (steps <= MESH_MAX_STEPS) {
            steps = steps * DECIMAL + (*text - '0');
        }
        ++text;
    }
    return text != start && *text == end && steps >= MESH_MIN_STEPS && steps <= MESH_MAX_STEPS;
}

bool readSteps(const char* text, int& uSteps, int& vSteps)
{
    if (!readStepCount(text, 'x', uSteps)) {
        return false;
    }
    ++text;
    return readStepCount(text, '\0', vSteps);
}

// A plain decimal number: no sign, no spaces, no infinity, above 0 and
// within the bounds.
bool readMillimetres(const char* text, double least, double most, double& value)
{
    if ((*text < '0' || *text > '9') && *text != '.') {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(text, &end);
    return *end == '\0' && std::isfinite(value) && value > 0.0 && value >= least && value <= most;
}

// One of the export's lengths, when given; false after its line.
struct Length {
    const char* option;
    const char* text;
    double least;
    double most;
    const char* range;
    double* value;
};

bool readLength(const Length& length)
{
    if (length.text == nullptr ||
        readMillimetres(length.text, length.least, length.most, *length.value)) {
        return true;
    }
    sayProblem({length.option, " ", length.text, ": give millimetres, a number ", length.range});
    return false;
}

bool readLengths(const CommandLine& command, VaseExport& file)
{
    constexpr const char* UP_TO_10000 = "above 0 up to 10000";
    const std::array<Length, 5> lengths = {{
        {"--height", command.height, MESH_MIN_HEIGHT_MM, MESH_MAX_HEIGHT_MM, "from 1 to 10000",
         &file.heightMm},
        {"--tolerance", command.tolerance, MESH_MIN_TOLERANCE_MM, MESH_MAX_TOLERANCE_MM,
         "from 0.001 up to 10", &file.toleranceMm},
        {"--flat-base", command.flatBase, 0.0, MESH_MAX_SHAPING_MM, UP_TO_10000,
         &file.shaping.flatBaseMm},
        {"--wall", command.wall, 0.0, MESH_MAX_SHAPING_MM, UP_TO_10000, &file.shaping.wallMm},
        {"--floor", command.floor, 0.0, MESH_MAX_SHAPING_MM, UP_TO_10000, &file.shaping.floorMm},
    }};
    if (!std::ranges::all_of(lengths, readLength)) {
        return false;
    }
    // The floor is as thick as the wall unless said otherwise.
    if (command.floor == nullptr) {
        file.shaping.floorMm = file.shaping.wallMm;
    }
    return true;
}

}  // namespace

int checkExportOutput(const CommandLine& command, ExportOutput& output)
{
    output = {
        .file = {.path = command.mesh,
                 .format = MESH_FORMAT_GLB,
                 .sampling = command.steps != nullptr ? MESH_SAMPLING_GRID : MESH_SAMPLING_ROUND,
                 .uSteps = 0,
                 .vSteps = 0,
                 .toleranceMm = MESH_DEFAULT_TOLERANCE_MM,
                 .heightMm = MESH_DEFAULT_HEIGHT_MM,
                 .shaping = {},
                 .inputs = {}},
        .keys = command.keys != nullptr ? command.keys : ""};
    // The command line has already refused any other ending.
    exportFormatOf(command.mesh, output.file.format);
    if (command.steps != nullptr &&
        !readSteps(command.steps, output.file.uSteps, output.file.vSteps)) {
        sayProblem({"--steps ", command.steps, ": give AROUNDxALONG, each 3 to 1000 steps"});
        return EXIT_FAILED;
    }
    if (!readLengths(command, output.file)) {
        return EXIT_FAILED;
    }
    return checkTypedKeys(output.keys);
}

int writeExportOutput(const ExportOutput& output, const PictureTexels* picture)
{
    loadSceneTexels(picture);
    viewRunWithoutWindow();
    for (const char* key = output.keys; *key != '\0'; ++key) {
        sceneKeyboard(static_cast<unsigned char>(*key), 0, 0);
    }
    return exportVase(output.file) ? EXIT_QUIT : EXIT_FAILED;
}
