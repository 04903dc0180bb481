// The vase written as a file: glTF binary, OBJ with its material and
// texture, or binary STL. Each writer streams a shape that buildMeshShape
// made for its format into a sink in large pieces, and holds no more than a
// fixed buffer, whatever the steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "mesh/vase_mesh.h"

// Where the bytes go; `write` returns false once anything failed.
struct MeshSink {
    void* context;
    bool (*write)(void* context, std::span<const std::uint8_t> bytes);
};

// glTF 2.0 binary: one mesh, in metres with +Y up, the texture as an
// embedded PNG. `generator` names the program in the asset.
bool writeMeshGlb(const MeshShape& shape, const MeshTexture& texture, const char* generator,
                  MeshSink& sink);

// OBJ in metres, naming its material file `materialName` (a name beside it).
bool writeMeshObj(const MeshShape& shape, const char* materialName, MeshSink& sink);
// The material file, naming the texture `textureName` (a name beside it).
bool writeMeshMaterial(const char* textureName, MeshSink& sink);
// The texture as an upright PNG picture, as it stands on each quarter.
bool writeMeshTexture(const MeshTexture& texture, MeshSink& sink);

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
// base: the closed solid.
bool writeMeshStl(const MeshShape& shape, MeshSink& sink);
