// vase --export FILE [--steps UxV | --tolerance MM] [--height MM]
// [--flat-base MM] [--wall MM [--floor MM]] [--keys KEYS] [PICTURE]: the vase
// after those keys, written as a mesh file with no display and no GL.
#pragma once

#include "picture/picture_loader.h"
#include "scene/vase_export.h"
#include "shell/command_line.h"

struct ExportOutput {
    // --steps forces the window's grid; without it, the round vase within
    // the tolerance, whatever the keys make of the window's grid.
    VaseExport file;
    const char* keys;  // "" for none
};

// Reads the export's numbers and checks --keys before anything is done.
// Returns 0, or the exit status after one line on standard error: 1 for
// steps, a height, a tolerance or a shaping out of range or badly formed, 2
// for a key the program does not answer or cannot answer here.
int checkExportOutput(const CommandLine& command, ExportOutput& output);

// Applies the keys to the scene as the window would and writes the file.
// Returns the exit status: 0, or 1 after one line on standard error.
int writeExportOutput(const ExportOutput& output, const PictureTexels* picture);
