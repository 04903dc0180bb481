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

// The text's bytes, without the terminating NUL (a NUL inside is kept).
template <std::size_t N>
constexpr std::array<std::uint8_t, N - 1> bytesOf(const char (&text)[N])
{
    std::array<std::uint8_t, N - 1> bytes = {};
    for (std::size_t i = 0; i + 1 < N; ++i) {
        bytes[i] = static_cast<std::uint8_t>(text[i]);
    }
    return bytes;
}

constexpr auto MATERIAL_MARK = bytesOf("# written by vase\n");

// The PNG's signature and its header chunk, whose data is always 13 bytes:
// the mark follows them.
constexpr std::size_t PNG_HEADER_END = 8 + 4 + 4 + 13 + 4;
// A text chunk's type and data: keyword, NUL, text.
constexpr auto TEXT_CHUNK = bytesOf("tEXtSoftware\0vase");
constexpr std::size_t CHUNK_TYPE_BYTES = 4;

// The CRC-32 that PNG chunks carry, over their type and data.
constexpr std::uint32_t chunkCrc(std::span<const std::uint8_t> bytes)
{
    constexpr std::uint32_t POLYNOMIAL = 0xEDB88320U;
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) != 0 ? (crc >> 1U) ^ POLYNOMIAL : crc >> 1U;
        }
    }
    return ~crc;
}

// Length, type, data and CRC, the numbers big-endian as PNG has them.
constexpr std::array<std::uint8_t, 4 + TEXT_CHUNK.size() + 4> textChunk()
{
    std::array<std::uint8_t, 4 + TEXT_CHUNK.size() + 4> chunk = {};
    const auto putBigEndian = [&chunk](std::size_t at, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) {
            chunk[at + i] = static_cast<std::uint8_t>(value >> (8U * (3 - i)));
        }
    };
    putBigEndian(0, static_cast<std::uint32_t>(TEXT_CHUNK.size() - CHUNK_TYPE_BYTES));
    std::ranges::copy(TEXT_CHUNK, chunk.begin() + 4);
    putBigEndian(4 + TEXT_CHUNK.size(), chunkCrc(TEXT_CHUNK));
    return chunk;
}

constexpr auto TEXTURE_MARK = textChunk();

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
    MeshStreamStorage storage;
    MeshStream stream = openMeshStream(sink, storage);
    putText(stream, "# The vase, in metres with +Y up\nmtllib ");
    putText(stream, materialName);
    putText(stream, "\no vase\n");
    forEachMeshVertex(shape, [&](int quarter, int ring, int column) {
        const MeshPoint p = meshShapePoint(shape, quarter, ring, column);
        putNumbers(stream, "v", {p.x, p.y, p.z});
    });
    forEachMeshVertex(shape, [&](int quarter, int ring, int column) {
        putNumbers(stream, "vt",
                   {static_cast<float>(1.0 - meshTextureAcross(shape, quarter, column)),
                    static_cast<float>(meshTextureAlong(shape, ring))});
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
    MeshStreamStorage storage;
    MeshStream stream = openMeshStream(sink, storage);
    // The window's look: a dim ambient, a white light on the texture, a
    // white highlight of shininess 50.
    putBytes(stream, MATERIAL_MARK.data(), MATERIAL_MARK.size());
    putText(stream,
            "# The vase's material\nnewmtl vase\nKa 0.2 0.2 0.2\nKd 0.8 0.8 0.8\nKs 1 1 1\n"
            "Ns 50\nillum 2\nmap_Kd ");
    putText(stream, textureName);
    putText(stream, "\n");
    return flushMeshStream(stream);
}

bool writeMeshTexture(const MeshTexture& texture, MeshSink& sink)
{
    MeshPng png = {};
    if (!encodeMeshTexture(texture, png)) {
        return false;
    }
    const std::span<const std::uint8_t> whole(png.bytes.get(), png.size);
    return whole.size() > PNG_HEADER_END && sink.write(sink.context, whole.first(PNG_HEADER_END)) &&
           sink.write(sink.context, TEXTURE_MARK) &&
           sink.write(sink.context, whole.subspan(PNG_HEADER_END));
}

MeshMark meshMaterialMark() { return {.offset = 0, .bytes = MATERIAL_MARK}; }

MeshMark meshTextureMark() { return {.offset = PNG_HEADER_END, .bytes = TEXTURE_MARK}; }
