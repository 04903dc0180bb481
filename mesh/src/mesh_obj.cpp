// Wavefront OBJ: positions in metres with +Y up, texture coordinates with v
// upward as OBJ has them, unit normals facing out, faces counter-clockwise
// seen from outside; the material file and the texture beside it.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "mesh/mesh_files.h"
#include "mesh_png.h"
#include "mesh_stream.h"
#include "mesh_vertices.h"

namespace {

// A line of numbers after its keyword, each the shortest decimal that reads
// back as the same float.
void putNumbers(MeshStream& stream, std::string_view keyword, std::initializer_list<float> numbers)
{
    std::array<char, 96> line = {};
    char* at = line.data();
    char* const end = line.data() + line.size();
    at = std::ranges::copy(keyword, at).out;
    for (const float number : numbers) {
        *at++ = ' ';
        at = std::to_chars(at, end, number).ptr;
    }
    *at++ = '\n';
    putBytes(stream, line.data(), static_cast<std::size_t>(at - line.data()));
}

void putFace(MeshStream& stream, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // Nine numbers of at most ten digits and their separators.
    std::array<char, 112> line = {'f'};
    std::size_t length = 1;
    for (const std::uint32_t index : {a, b, c}) {
        // OBJ counts from 1; position, texture coordinate and normal share it.
        for (int k = 0; k < 3; ++k) {
            line[length++] = k == 0 ? ' ' : '/';
            auto* const written =
                std::to_chars(&line[length], line.data() + line.size(), index + 1).ptr;
            length = static_cast<std::size_t>(written - line.data());
        }
    }
    line[length++] = '\n';
    putBytes(stream, line.data(), length);
}

}  // namespace

bool writeMeshObj(const MeshShape& shape, const char* materialName, MeshSink& sink)
{
    MeshStream stream = openMeshStream(sink);
    putText(stream, "# The vase, in metres with +Y up\nmtllib ");
    putText(stream, materialName);
    putText(stream, "\no vase\n");
    forEachMeshVertex(shape, [&](int quarter, int ring, int column) {
        const MeshPoint p = meshShapePoint(shape, quarter, ring, column);
        putNumbers(stream, "v", {p.x, p.y, p.z});
    });
    forEachMeshVertex(shape, [&](int /*quarter*/, int ring, int column) {
        putNumbers(stream, "vt",
                   {static_cast<float>(1.0 - shape.column[column].u),
                    static_cast<float>(shape.ring[ring].v)});
    });
    forEachMeshVertex(shape, [&](int quarter, int ring, int column) {
        const MeshPoint n = meshShapeNormal(shape, quarter, ring, column);
        putNumbers(stream, "vn", {n.x, n.y, n.z});
    });
    putText(stream, "usemtl vase\ns off\n");
    forEachMeshTriangle(shape, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        putFace(stream, a, b, c);
    });
    return flushMeshStream(stream);
}

bool writeMeshMaterial(const char* textureName, MeshSink& sink)
{
    MeshStream stream = openMeshStream(sink);
    // The window's look: a dim ambient, a white light on the texture, a
    // white highlight of shininess 50.
    putText(stream,
            "# The vase's material\nnewmtl vase\nKa 0.2 0.2 0.2\nKd 0.8 0.8 0.8\nKs 1 1 1\n"
            "Ns 50\nillum 2\nmap_Kd ");
    putText(stream, textureName);
    putText(stream, "\n");
    return flushMeshStream(stream);
}

bool writeMeshTexture(std::span<const std::uint8_t> texels, MeshSink& sink)
{
    MeshPng png = {};
    if (!encodeMeshTexture(texels, png)) {
        return false;
    }
    return sink.write(sink.context, {png.bytes.get(), png.size});
}
