// The vase as the record holds it now (its profile, the texture in effect)
// written as a mesh file: the --export run's and the window key's one way to
// a glTF, OBJ or STL file. No GL: the mesh is evaluated on the CPU.
#pragma once

#include <span>

#include "base/output_file.h"
#include "mesh/mesh_files.h"

struct VaseState;

inline constexpr NumberedName MESH_FILE_NAME = {.stem = "vase-", .ending = ".glb"};

struct VaseExport {
    const char* path;
    MeshFormat format;
    int uSteps;
    int vSteps;
    double heightMm;
    std::span<const RunInput> inputs;  // the files the run reads, never written over
};

// Writes the file (for OBJ, its material and texture beside it, each renamed
// into place only once all three are whole). True, or false after one line
// on standard error with nothing left behind.
bool exportVase(const VaseState& state, const VaseExport& request);

// The window's key: what is on screen as vase-001.glb, vase-002.glb and so
// on, the first name not taken, at the real height the export defaults to,
// and at most the export's steps. Says the name it saved on the record's
// notices, or on standard error why it could not.
bool saveVaseExport(const VaseState& state);
