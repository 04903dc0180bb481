// The --export run: the window's start-up state, the typed keys, the file.
#include "scene/export_output.h"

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

// A plain decimal number: no sign, no spaces, no infinity, within the
// heights the mesh takes.
bool readHeight(const char* text, double& height)
{
    if ((*text < '0' || *text > '9') && *text != '.') {
        return false;
    }
    char* end = nullptr;
    height = std::strtod(text, &end);
    return *end == '\0' && std::isfinite(height) && height >= MESH_MIN_HEIGHT_MM &&
           height <= MESH_MAX_HEIGHT_MM;
}

}  // namespace

int checkExportOutput(const char* path, const char* steps, const char* height, const char* keys,
                      ExportOutput& output)
{
    output = {.file = {.path = path,
                       .format = MESH_FORMAT_GLB,
                       .uSteps = 0,
                       .vSteps = 0,
                       .heightMm = MESH_DEFAULT_HEIGHT_MM,
                       .inputs = {}},
              .stepsGiven = steps != nullptr,
              .keys = keys != nullptr ? keys : ""};
    // The command line has already refused any other ending.
    exportFormatOf(path, output.file.format);
    if (steps != nullptr && !readSteps(steps, output.file.uSteps, output.file.vSteps)) {
        sayProblem({"--steps ", steps, ": give AROUNDxALONG, each 3 to 1000 steps"});
        return EXIT_FAILED;
    }
    if (height != nullptr && !readHeight(height, output.file.heightMm)) {
        sayProblem({"--height ", height, ": give millimetres, a number from 1 to 10000"});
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
    VaseExport file = output.file;
    if (!output.stepsGiven) {
        file.uSteps = sceneState().uSteps;
        file.vSteps = sceneState().vSteps;
    }
    return exportVase(file) ? EXIT_QUIT : EXIT_FAILED;
}
