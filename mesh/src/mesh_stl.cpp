// Binary STL: the surface welded over its four quarters, closed by flat caps
// at the mouth and, where the profile leaves the axis, at the base. Every
// facet faces out and carries the normal of its own three corners.
#include <array>
#include <cmath>
#include <cstring>

#include "mesh/mesh_files.h"
#include "mesh_stream.h"

namespace {

constexpr std::size_t HEADER_BYTES = 80;
constexpr std::size_t FACET_BYTES = 50;
constexpr const char* HEADER_TEXT = "vase: binary STL, millimetres, Z up";

MeshGrid grid;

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

// The corners in the grid's order, or the last two swapped when the grid
// turns every triangle over.
void putOriented(MeshStream& stream, const MeshPoint& a, const MeshPoint& b, const MeshPoint& c)
{
    if (grid.flipped) {
        putFacet(stream, a, c, b);
    } else {
        putFacet(stream, a, b, c);
    }
}

using RowPoints = std::array<MeshPoint, MESH_MAX_STEPS + 1>;

RowPoints lowRow;
RowPoints highRow;

// A row's points in the quarter, each worked out once.
void fillRow(RowPoints& points, int quarter, int row)
{
    for (int i = 0; i < grid.columns; ++i) {
        points[i] = meshGridPoint(grid, quarter, row, i);
    }
}

// The evaluator's two triangles per quad, lower row first; a row on the axis
// keeps only the triangle that is not a line.
void putBand(MeshStream& stream, int quarter, int band)
{
    const bool lowPole = grid.row[band].pole;
    const bool highPole = grid.row[band + 1].pole;
    if (lowPole && highPole) {
        return;
    }
    fillRow(lowRow, quarter, band);
    fillRow(highRow, quarter, band + 1);
    for (int i = 0; i + 1 < grid.columns; ++i) {
        if (!lowPole) {
            putOriented(stream, lowRow[i], highRow[i], lowRow[i + 1]);
        }
        if (!highPole) {
            putOriented(stream, lowRow[i + 1], highRow[i], highRow[i + 1]);
        }
    }
}

// A flat fan from the centre of the row's circle; the base's faces down,
// the mouth's up.
void putCap(MeshStream& stream, int row, bool base)
{
    const MeshPoint centre = {0.0F, grid.row[row].height, 0.0F};
    for (int quarter = 0; quarter < MESH_QUARTERS; ++quarter) {
        fillRow(lowRow, quarter, row);
        for (int i = 0; i + 1 < grid.columns; ++i) {
            if (base) {
                putOriented(stream, centre, lowRow[i], lowRow[i + 1]);
            } else {
                putOriented(stream, centre, lowRow[i + 1], lowRow[i]);
            }
        }
    }
}

std::uint64_t capFacets(const MeshGrid& shape)
{
    const std::uint64_t perCap = static_cast<std::uint64_t>(shape.columns - 1) * MESH_QUARTERS;
    return (shape.row[0].pole ? 0 : perCap) + (shape.row[shape.rows - 1].pole ? 0 : perCap);
}

}  // namespace

std::uint64_t meshStlFacets(const MeshGrid& shape)
{
    return meshSurfaceTriangles(shape) + capFacets(shape);
}

bool writeMeshStl(const MeshRequest& request, MeshSink& sink)
{
    buildMeshGrid(request, 1.0, grid);
    MeshStream stream = openMeshStream(sink);
    std::array<char, HEADER_BYTES> header = {};
    std::strncpy(header.data(), HEADER_TEXT, header.size());
    putBytes(stream, header.data(), header.size());
    putU32(stream, static_cast<std::uint32_t>(meshStlFacets(grid)));
    if (!grid.row[0].pole) {
        putCap(stream, 0, true);
    }
    for (int quarter = 0; quarter < MESH_QUARTERS; ++quarter) {
        for (int band = 0; band + 1 < grid.rows; ++band) {
            putBand(stream, quarter, band);
        }
    }
    if (!grid.row[grid.rows - 1].pole) {
        putCap(stream, grid.rows - 1, false);
    }
    return flushMeshStream(stream);
}
