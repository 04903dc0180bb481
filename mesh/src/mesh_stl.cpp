// Binary STL: the closed solid, its pieces welded over the four quarters.
// Every facet faces out and carries the normal of its own three corners.
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "mesh/mesh_files.h"
#include "mesh_stream.h"
#include "mesh_vertices.h"

namespace {

constexpr std::size_t HEADER_BYTES = 80;
constexpr std::size_t FACET_BYTES = 50;
constexpr const char* HEADER_TEXT = "vase: binary STL, millimetres, Z up";

// Slicers take +Z for up: the vase's +Y turns to +Z, a proper rotation, so
// every facet keeps its side; 0 - z keeps a seam's zero +0.
MeshPoint standing(const MeshPoint& p) { return {p.x, 0.0F - p.z, p.y}; }

// A facet as the file holds it: normal, three corners, a zero attribute.
void putFacet(MeshStream& stream, const MeshPoint& modelA, const MeshPoint& modelB,
              const MeshPoint& modelC)
{
    const MeshPoint a = standing(modelA);
    const MeshPoint b = standing(modelB);
    const MeshPoint c = standing(modelC);
    const double e1x = static_cast<double>(b.x) - a.x;
    const double e1y = static_cast<double>(b.y) - a.y;
    const double e1z = static_cast<double>(b.z) - a.z;
    const double e2x = static_cast<double>(c.x) - a.x;
    const double e2y = static_cast<double>(c.y) - a.y;
    const double e2z = static_cast<double>(c.z) - a.z;
    const double nx = e1y * e2z - e1z * e2y;
    const double ny = e1z * e2x - e1x * e2z;
    const double nz = e1x * e2y - e1y * e2x;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    const std::array<float, 12> numbers = {static_cast<float>(nx / length),
                                           static_cast<float>(ny / length),
                                           static_cast<float>(nz / length),
                                           a.x,
                                           a.y,
                                           a.z,
                                           b.x,
                                           b.y,
                                           b.z,
                                           c.x,
                                           c.y,
                                           c.z};
    std::array<std::uint8_t, FACET_BYTES> facet = {};
    std::memcpy(facet.data(), numbers.data(), sizeof(numbers));
    putBytes(stream, facet.data(), facet.size());
}

using RowPoints = std::span<MeshPoint>;

// A ring's points in the quarter, each worked out once.
void fillRow(const MeshShape& shape, RowPoints points, int quarter, int ring)
{
    for (int i = 0; i < shape.columns; ++i) {
        points[i] = meshShapePoint(shape, quarter, ring, i);
    }
}

// The band's triangles between ring `band` and the next.
void putBand(MeshStream& stream, const MeshShape& shape, const MeshPiece& piece, int quarter,
             int band, RowPoints low, RowPoints high)
{
    if (shape.ring[band].pole && shape.ring[band + 1].pole) {
        return;
    }
    fillRow(shape, low, quarter, band);
    fillRow(shape, high, quarter, band + 1);
    const auto facet = [&](const MeshPoint& a, const MeshPoint& b, const MeshPoint& c) {
        putFacet(stream, a, b, c);
    };
    for (int i = 0; i + 1 < shape.columns; ++i) {
        emitBandStep(shape, piece, band, low[i], high[i], low[i + 1], high[i + 1], facet);
    }
}

}  // namespace

bool writeMeshStl(const MeshShape& shape, MeshSink& sink)
{
    MeshStreamStorage storage;
    MeshStream stream = openMeshStream(sink, storage);
    std::vector<MeshPoint> lowRow(static_cast<std::size_t>(shape.columns));
    std::vector<MeshPoint> highRow(lowRow.size());
    std::array<char, HEADER_BYTES> header = {};
    std::strncpy(header.data(), HEADER_TEXT, header.size());
    putBytes(stream, header.data(), header.size());
    putU32(stream, static_cast<std::uint32_t>(meshShapeTriangles(shape)));
    // Piece by piece, each quarter in turn: the base's cap, the surface, the
    // mouth's cap, in the order the window's exports always wrote them.
    for (int p = 0; p < shape.pieces; ++p) {
        const MeshPiece& piece = shape.piece[p];
        for (int quarter = 0; quarter < MESH_QUARTERS; ++quarter) {
            for (int band = piece.first; band < piece.last; ++band) {
                putBand(stream, shape, piece, quarter, band, lowRow, highRow);
            }
        }
    }
    return flushMeshStream(stream);
}
