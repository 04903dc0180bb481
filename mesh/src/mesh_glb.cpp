// glTF 2.0 binary. Every length is known before the first byte: the JSON
// chunk, which needs the accessors' counts and the positions' bounds, goes
// first, then the vertices (position, normal, texture coordinate,
// interleaved), the indices and the PNG are streamed into the binary chunk.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

#include "mesh/mesh_files.h"
#include "mesh_png.h"
#include "mesh_stream.h"
#include "mesh_vertices.h"

namespace {

// The file starts with three words, the magic, the version and the whole file's length in bytes.
// Each chunk then opens with its own length and one of the two chunk types below.
constexpr std::uint32_t GLB_MAGIC = 0x46546C67;  // "glTF"
constexpr std::uint32_t GLB_VERSION = 2;
constexpr std::uint32_t CHUNK_JSON = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t CHUNK_BIN = 0x004E4942;   // "BIN\0"
// Eight floats a vertex: position, normal and texture coordinate. This matches putVertices, the
// JSON's byteStride of 32 and the accessor offsets 0, 12 and 24.
constexpr std::uint64_t VERTEX_BYTES = 32;
// Indices are 32-bit unsigned, so each triangle takes 12 bytes.
constexpr std::uint64_t INDEX_BYTES = 4;

// The least and greatest coordinate on each axis, which become the position accessor's min and
// max.
struct Bounds {
    std::array<float, 3> lowest;
    std::array<float, 3> highest;
};

// Visits the vertices in the same order putVertices writes them, so the bounds cover exactly the
// written positions. Starting from plus and minus the float maximum, the first real coordinate
// replaces each start.
Bounds positionBounds(const MeshShape& shape)
{
    constexpr float BIG = std::numeric_limits<float>::max();
    Bounds bounds = {{BIG, BIG, BIG}, {-BIG, -BIG, -BIG}};
    forEachMeshVertex(shape, [&](int quarter, int ring, int column) {
        const MeshPoint p = meshShapePoint(shape, quarter, ring, column);
        const std::array<float, 3> xyz = {p.x, p.y, p.z};
        for (std::size_t k = 0; k < 3; ++k) {
            bounds.lowest[k] = std::min(bounds.lowest[k], xyz[k]);
            bounds.highest[k] = std::max(bounds.highest[k], xyz[k]);
        }
    });
    return bounds;
}

using NumberText = std::array<char, 32>;

// A float's exact value as the shortest decimal that reads back as it, so
// that the validator's bounds equal the data bit for bit.
NumberText numberText(float value)
{
    // The array is zero-filled and to_chars gets one byte less than its size. The terminator
    // therefore always lands inside it, even when to_chars runs out of room and returns that end.
    NumberText text = {};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size() - 1, static_cast<double>(value));
    *result.ptr = '\0';
    return text;
}

using Json = std::array<char, 4096>;

// Counts and byte lengths of the binary chunk's three parts, in the order they lie there:
// vertices, indices, then the PNG.
struct Layout {
    std::uint64_t vertices;
    std::uint64_t indices;
    std::uint64_t vertexBytes;
    std::uint64_t indexBytes;
    std::uint64_t pngBytes;
};

// glTF's sampler filters (OpenGL's numbers): a picture of the user's asks
// for trilinear mipmaps, as the window draws it; the raw file's texels stay
// nearest, as the window draws them.
struct SamplerFilters {
    int mag;
    int min;
};
// writeMeshGlb picks one of the two by the texture's smooth flag.
constexpr SamplerFilters NEAREST_TEXELS = {.mag = 9728, .min = 9728};
constexpr SamplerFilters TRILINEAR = {.mag = 9729, .min = 9987};

// Returns snprintf's result: the JSON's length, or the length it would have had when 4096 bytes
// are too few. The caller rejects that case and a negative result.
int formatJson(Json& json, const Layout& layout, const Bounds& bounds, const char* generator,
               SamplerFilters filters)
{
    const NumberText x0 = numberText(bounds.lowest[0]);
    const NumberText y0 = numberText(bounds.lowest[1]);
    const NumberText z0 = numberText(bounds.lowest[2]);
    const NumberText x1 = numberText(bounds.highest[0]);
    const NumberText y1 = numberText(bounds.highest[1]);
    const NumberText z1 = numberText(bounds.highest[2]);
    // The buffer views lie back to back. For example, 100 vertices and 50 triangles give
    // vertexBytes 3200 and indexBytes 600, so the indices start at 3200 and the image at 3800.
    const unsigned long long indexOffset = layout.vertexBytes;
    const unsigned long long imageOffset = layout.vertexBytes + layout.indexBytes;
    return std::snprintf(
        json.data(), json.size(),
        R"({"asset":{"version":"2.0","generator":"%s"},"scene":0,"scenes":[{"nodes":[0]}],)"
        R"("nodes":[{"mesh":0,"name":"vase"}],"meshes":[{"name":"vase","primitives":[{)"
        R"("attributes":{"POSITION":0,"NORMAL":1,"TEXCOORD_0":2},"indices":3,"material":0,)"
        R"("mode":4}]}],"materials":[{"name":"vase","pbrMetallicRoughness":{)"
        R"("baseColorTexture":{"index":0},"metallicFactor":0,"roughnessFactor":0.5},)"
        R"("doubleSided":true}],"textures":[{"sampler":0,"source":0}],"samplers":[{)"
        R"("magFilter":%d,"minFilter":%d,"wrapS":10497,"wrapT":10497}],)"
        R"("images":[{"bufferView":2,"mimeType":"image/png"}],"buffers":[{"byteLength":%llu}],)"
        R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":%llu,"byteStride":32,)"
        R"("target":34962},{"buffer":0,"byteOffset":%llu,"byteLength":%llu,"target":34963},)"
        R"({"buffer":0,"byteOffset":%llu,"byteLength":%llu}],"accessors":[)"
        R"({"bufferView":0,"byteOffset":0,"componentType":5126,"count":%llu,"type":"VEC3",)"
        R"("min":[%s,%s,%s],"max":[%s,%s,%s]},)"
        R"({"bufferView":0,"byteOffset":12,"componentType":5126,"count":%llu,"type":"VEC3"},)"
        R"({"bufferView":0,"byteOffset":24,"componentType":5126,"count":%llu,"type":"VEC2"},)"
        R"({"bufferView":1,"byteOffset":0,"componentType":5125,"count":%llu,"type":"SCALAR"}]})",
        generator, filters.mag, filters.min,
        static_cast<unsigned long long>(imageOffset + layout.pngBytes),
        static_cast<unsigned long long>(layout.vertexBytes), indexOffset,
        static_cast<unsigned long long>(layout.indexBytes), imageOffset,
        static_cast<unsigned long long>(layout.pngBytes),
        static_cast<unsigned long long>(layout.vertices), x0.data(), y0.data(), z0.data(),
        x1.data(), y1.data(), z1.data(), static_cast<unsigned long long>(layout.vertices),
        static_cast<unsigned long long>(layout.vertices),
        static_cast<unsigned long long>(layout.indices));
}

// Rounds up to a multiple of four, as GLB chunks need: 13 becomes 16, and 16 stays 16.
constexpr std::uint64_t padded(std::uint64_t length) { return (length + 3) / 4 * 4; }

// Writes one 32-byte record per vertex in forEachMeshVertex's order, the order the triangle
// indices refer to.
void putVertices(MeshStream& stream, const MeshShape& shape)
{
    forEachMeshVertex(shape, [&](int quarter, int ring, int column) {
        const MeshPoint p = meshShapePoint(shape, quarter, ring, column);
        const MeshPoint n = meshShapeNormal(shape, quarter, ring, column);
        // The picture stands upright in the PNG: across from the right at
        // +X (u = 0), down from the rim (v = 1).
        const std::array<float, 8> vertex = {
            p.x,
            p.y,
            p.z,
            n.x,
            n.y,
            n.z,
            static_cast<float>(1.0 - meshTextureAcross(shape, quarter, column)),
            static_cast<float>(1.0 - meshTextureAlong(shape, ring))};
        putBytes(stream, vertex.data(), sizeof(vertex));
    });
}

}  // namespace

// Encodes the PNG first so its size is known, then fixes every length in the header and the JSON
// before any byte reaches the sink. False when encoding fails, the JSON does not fit, or the
// stream or sink fails.
bool writeMeshGlb(const MeshShape& shape, const MeshTexture& texture, const char* generator,
                  MeshSink& sink)
{
    MeshPng png = {};
    if (!encodeMeshTexture(texture, png)) {
        return false;
    }
    Layout layout = {};
    layout.vertices = meshVertexCount(shape);
    // Three indices per triangle.
    layout.indices = meshShapeTriangles(shape) * 3;
    layout.vertexBytes = layout.vertices * VERTEX_BYTES;
    layout.indexBytes = layout.indices * INDEX_BYTES;
    layout.pngBytes = png.size;
    Json json = {};
    const int jsonLength = formatJson(json, layout, positionBounds(shape), generator,
                                      texture.smooth != 0 ? TRILINEAR : NEAREST_TEXELS);
    // A length equal to or above the buffer's size means snprintf cut the JSON short.
    if (jsonLength <= 0 || static_cast<std::size_t>(jsonLength) >= json.size()) {
        return false;
    }
    // The JSON chunk is padded with spaces: 1001 bytes of JSON become a 1004-byte chunk. The
    // padding stays inside the array, since the length is at most 4095 and padded(4095) is 4096.
    const std::uint64_t jsonChunk = padded(static_cast<std::uint64_t>(jsonLength));
    std::fill(json.begin() + jsonLength, json.begin() + static_cast<std::ptrdiff_t>(jsonChunk),
              ' ');
    // Vertex and index bytes are multiples of four, so only the PNG's tail can leave the chunk
    // short of a multiple of four.
    const std::uint64_t binChunk = padded(layout.vertexBytes + layout.indexBytes + png.size);
    // 12 bytes of file header plus two 8-byte chunk headers.
    const std::uint64_t total = 12 + 8 + jsonChunk + 8 + binChunk;

    MeshStreamStorage storage;
    MeshStream stream = openMeshStream(sink, storage);
    putU32(stream, GLB_MAGIC);
    putU32(stream, GLB_VERSION);
    putU32(stream, static_cast<std::uint32_t>(total));
    putU32(stream, static_cast<std::uint32_t>(jsonChunk));
    putU32(stream, CHUNK_JSON);
    putBytes(stream, json.data(), jsonChunk);
    putU32(stream, static_cast<std::uint32_t>(binChunk));
    putU32(stream, CHUNK_BIN);
    // Vertices must come before the indices, matching the buffer view offsets that formatJson
    // wrote.
    putVertices(stream, shape);
    forEachMeshTriangle(shape, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const std::array<std::uint32_t, 3> triangle = {a, b, c};
        putBytes(stream, triangle.data(), sizeof(triangle));
    });
    // The picture may be larger than the buffer: straight to the sink.
    flushMeshStream(stream);
    // The flush comes first so the PNG's bytes follow the indices in order. A stream that has
    // already failed skips the write.
    stream.ok = stream.ok && sink.write(sink.context, {png.bytes.get(), png.size});
    const std::array<std::uint8_t, 3> zeros = {};
    // The binary chunk's padding is 0 to 3 bytes, so three zeros are always enough.
    putBytes(stream, zeros.data(), binChunk - (layout.vertexBytes + layout.indexBytes + png.size));
    // The final flush reports whether everything reached the sink.
    return flushMeshStream(stream);
}
