// The --export run: the window's start-up state, the typed keys, the file.
#include "scene/export_output.h"

#include "scene/vase_export.h"
#include "shell/program_texts.h"

int writeExportOutput(const CommandLine& command, VaseState& state)
{
    // The keys act on the record before the file is described, so the mesh written shows the state
    // they leave behind.
    typeKeys(state, command.keys);
    const CommandInputs inputs = commandInputs(command);
    // Given steps choose grid sampling at uSteps by vSteps; without them the mesh is sampled
    // round.
    const VaseExport file = {
        .path = command.mesh,
        .format = command.meshFormat,
        .sampling = command.stepsGiven ? MESH_SAMPLING_GRID : MESH_SAMPLING_ROUND,
        .uSteps = command.uSteps,
        .vSteps = command.vSteps,
        .print = command.print,
        .inputs = inputs};
    return exportVase(state, file) ? EXIT_QUIT : EXIT_FAILED;
}
