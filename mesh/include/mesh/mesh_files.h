// The vase written as a file: glTF binary, OBJ with its material and
// texture, or binary STL. Each writer streams into a sink in large pieces
// and holds no more than a fixed buffer, whatever the steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "mesh/vase_mesh.h"

enum MeshFormat : int {
    MESH_FORMAT_GLB = 0,
    MESH_FORMAT_OBJ,
    MESH_FORMAT_STL,
};

// Where the bytes go; `write` returns false once anything failed.
struct MeshSink {
    void* context;
    bool (*write)(void* context, std::span<const std::uint8_t> bytes);
};

// glTF 2.0 binary: one mesh, in metres with +Y up, the texture as an
// embedded PNG. `generator` names the program in the asset.
bool writeMeshGlb(const MeshRequest& request, const char* generator, MeshSink& sink);

// OBJ in metres, naming its material file `materialName` (a name beside it).
bool writeMeshObj(const MeshRequest& request, const char* materialName, MeshSink& sink);
// The material file, naming the texture `textureName` (a name beside it).
bool writeMeshMaterial(const char* textureName, MeshSink& sink);
// The texture as an upright PNG picture, as it stands on each quarter.
bool writeMeshTexture(const MeshRequest& request, MeshSink& sink);

// What the material and the texture beside an OBJ carry to say the program
// wrote them: `bytes` at `offset` from the file's start. A later export
// replaces a file under those names only when it holds the mark, so that a
// file of the user's is never taken for one of ours.
struct MeshMark {
    std::size_t offset;
    std::span<const std::uint8_t> bytes;
};
// A first comment line.
MeshMark meshMaterialMark();
// A tEXt chunk, Software = vase, right after the PNG's header chunk.
MeshMark meshTextureMark();

// Binary STL in millimetres with +Z up, as slicers stand a model on its
// base: the closed solid, mouth and base capped.
bool writeMeshStl(const MeshRequest& request, MeshSink& sink);
// The STL's facets, for its header's count and the benchmark.
std::uint64_t meshStlFacets(const MeshGrid& shape);
