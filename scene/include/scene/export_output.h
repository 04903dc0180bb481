// vase --export FILE [--steps UxV | --tolerance MM] [--height MM]
// [--flat-base MM] [--wall MM [--floor MM]] [--keys KEYS] [PICTURE]: the vase
// after those keys, written as a mesh file with no display and no GL.
#pragma once

#include "scene/vase_state.h"
#include "shell/command_line.h"

// Applies --keys to the record as the window would and writes the file: the
// window's grid at --steps, or without it the round vase within the
// tolerance, whatever the keys make of the window's grid. Returns the exit
// status: 0, or 1 after one line on standard error.
int writeExportOutput(const CommandLine& command, VaseState& state);
