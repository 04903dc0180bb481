// The vase as the record holds it now (its profile, the texture in effect)
// written as a mesh file: the --export run's and the window key's one way to
// a glTF, OBJ or STL file. No GL: the mesh is evaluated on the CPU.
#pragma once

#include <span>

#include "base/output_file.h"
#include "mesh/mesh_files.h"

struct VaseState;

// The window's keys' files: g's glTF, G's STL to print.
inline constexpr NumberedName MESH_FILE_NAME = {.stem = "vase-", .ending = ".glb"};
inline constexpr NumberedName PRINT_FILE_NAME = {.stem = "vase-", .ending = ".stl"};

struct VaseExport {
    const char* path;
    MeshFormat format;
    MeshSampling sampling;
    int uSteps;  // the grid's, for MESH_SAMPLING_GRID
    int vSteps;
    MeshPrintOptions print;
    std::span<const RunInput> inputs;  // the files the run reads, never written over
};

// Writes the file (for OBJ, its material and texture beside it, each renamed
// into place only once all three are whole), then the maker's line of
// figures on standard error, and a hint when the vase stands on a point.
// True, or false after one line on standard error with nothing left behind.
bool exportVase(const VaseState& state, const VaseExport& request);

// The window's keys g and G: the vase the record holds as vase-001.glb (or
// .stl), vase-002.glb and so on, the first name not taken, as --export
// without --steps writes it with the record's print options: at their
// height and tolerance, whatever the window's grid. Says the maker's line
// and the name it saved on the record's notices, or on standard error why
// it could not.
bool saveVaseExport(const VaseState& state, MeshFormat format);
