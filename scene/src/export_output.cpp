// The --export run: the window's start-up state, the typed keys, the file.
#include "scene/export_output.h"

#include "scene/vase_export.h"
#include "shell/program_texts.h"

int writeExportOutput(const CommandLine& command, VaseState& state)
{
    typeKeys(state, command.keys);
    const SceneState& scene = state.scene;
    const CommandInputs inputs = commandInputs(command);
    const VaseExport file = {.path = command.mesh,
                             .format = command.meshFormat,
                             .uSteps = command.stepsGiven ? command.uSteps : scene.uSteps,
                             .vSteps = command.stepsGiven ? command.vSteps : scene.vSteps,
                             .heightMm = command.heightMm,
                             .inputs = inputs};
    return exportVase(state, file) ? EXIT_QUIT : EXIT_FAILED;
}
