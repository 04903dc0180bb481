// vase --export FILE [--steps UxV] [--height MM] [--keys KEYS] [PICTURE]: the
// vase after those keys, written as a mesh file with no display and no GL.
#pragma once

#include "picture/picture_loader.h"
#include "scene/vase_export.h"

struct ExportOutput {
    VaseExport file;
    bool stepsGiven;   // --steps decides the steps; otherwise the window's, after the keys
    const char* keys;  // "" for none
};

// Reads --steps and --height and checks --keys before anything is done.
// Returns 0, or the exit status after one line on standard error: 1 for
// steps or a height out of range or badly formed, 2 for a key the program
// does not answer or cannot answer here.
int checkExportOutput(const char* path, const char* steps, const char* height, const char* keys,
                      ExportOutput& output);

// Applies the keys to the scene as the window would and writes the file.
// Returns the exit status: 0, or 1 after one line on standard error.
int writeExportOutput(const ExportOutput& output, const PictureTexels* picture);
