// The vase as the scene holds it now (its profile, the texture in effect)
// written as a mesh file: the --export run's and the window key's one way to
// a glTF, OBJ or STL file. No GL: the mesh is evaluated on the CPU.
#pragma once

#include <span>

#include "base/output_file.h"
#include "mesh/mesh_files.h"

struct VaseExport {
    const char* path;
    MeshFormat format;
    MeshSampling sampling;
    int uSteps;  // the grid's, for MESH_SAMPLING_GRID
    int vSteps;
    double toleranceMm;
    double heightMm;
    MeshShaping shaping;
    std::span<const RunInput> inputs;  // the files the run reads, never written over
};

// The format a name's ending asks for (any case); false for another ending.
bool exportFormatOf(const char* path, MeshFormat& format);

// Writes the file (for OBJ, its material and texture beside it, each renamed
// into place only once all three are whole; a material or texture already
// there is replaced only when the program wrote it), then the maker's line
// of figures on standard error, and a hint when the vase stands on a point.
// True, or false after one line on standard error with nothing left behind.
bool exportVase(const VaseExport& request);

// The window's key: what is on screen as vase-001.glb, vase-002.glb and so
// on, the first name not taken, at the real height and the tolerance the
// export defaults to. Prints the name it saved and the maker's line, or on
// standard error why it could not.
bool saveVaseExport();
