// The exported files read back by libraries we did not write: glTF by
// tinygltf, OBJ by tinyobjloader, STL by ADMesh's library. Each gives the
// triangles as the file holds them, in the file's own units and axes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "testkit/png_file.h"

struct ReadMesh {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<float, 2>> texCoords;  // empty for STL
    std::vector<unsigned> indices;                // three per triangle
    RgbImage texture;                             // empty for STL
    // As the file's sampler says: nearest texels, repeated.
    bool nearestRepeat = false;
    std::string problem;  // what the reader said, when it failed
};

ReadMesh readGlb(const std::string& path);
// With the material and texture it names, found beside it.
ReadMesh readObj(const std::string& path);
ReadMesh readStl(const std::string& path);
