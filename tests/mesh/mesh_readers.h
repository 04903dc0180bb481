// The exported files read back by libraries we did not write: glTF by
// tinygltf, OBJ by tinyobjloader, STL by ADMesh's library. Each gives the
// triangles as the file holds them, in the file's own units and axes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "testkit/png_file.h"

// How the file asks its texture to be sampled, both ways repeated: the
// nearest texel (the raw file's, as the window draws it), trilinearly
// through mipmaps (a picture's, as the window draws it), something else, or
// nothing said (OBJ).
enum class Sampling { NEAREST, TRILINEAR, OTHER, UNSAID };

struct ReadMesh {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<float, 2>> texCoords;  // empty for STL
    std::vector<unsigned> indices;                // three per triangle
    RgbImage texture;                             // empty for STL
    Sampling sampling = Sampling::OTHER;
    std::string problem;  // what the reader said, when it failed
};

ReadMesh readGlb(const std::string& path);
// With the material and texture it names, found beside it.
ReadMesh readObj(const std::string& path);
ReadMesh readStl(const std::string& path);
