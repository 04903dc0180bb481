// What the glTF and OBJ writers share: the surface's vertices, a row of
// columns per grid row and quarter (points on the axis kept once per column,
// each with its own texture coordinate), and its triangles.
#pragma once

#include <cstdint>

#include "mesh/vase_mesh.h"

inline std::uint32_t meshVertexIndex(const MeshGrid& grid, int quarter, int row, int column)
{
    return static_cast<std::uint32_t>((quarter * grid.rows + row) * grid.columns + column);
}

inline std::uint64_t meshVertexCount(const MeshGrid& grid)
{
    return static_cast<std::uint64_t>(MESH_QUARTERS) * grid.rows * grid.columns;
}

// Calls `triangle(a, b, c)` with vertex indices for every triangle, facing
// out: the evaluator's two per quad, one where a row is on the axis.
template <typename Triangle>
void forEachMeshTriangle(const MeshGrid& grid, Triangle triangle)
{
    const auto oriented = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (grid.flipped) {
            triangle(a, c, b);
        } else {
            triangle(a, b, c);
        }
    };
    for (int quarter = 0; quarter < MESH_QUARTERS; ++quarter) {
        for (int band = 0; band + 1 < grid.rows; ++band) {
            const bool lowPole = grid.row[band].pole;
            const bool highPole = grid.row[band + 1].pole;
            if (lowPole && highPole) {
                continue;
            }
            for (int i = 0; i + 1 < grid.columns; ++i) {
                const std::uint32_t a0 = meshVertexIndex(grid, quarter, band, i);
                const std::uint32_t b0 = meshVertexIndex(grid, quarter, band + 1, i);
                const std::uint32_t a1 = meshVertexIndex(grid, quarter, band, i + 1);
                const std::uint32_t b1 = meshVertexIndex(grid, quarter, band + 1, i + 1);
                if (!lowPole) {
                    oriented(a0, b0, a1);
                }
                if (!highPole) {
                    oriented(a1, b0, b1);
                }
            }
        }
    }
}

// Calls `vertex(quarter, row, column)` in the order of meshVertexIndex.
template <typename Vertex>
void forEachMeshVertex(const MeshGrid& grid, Vertex vertex)
{
    for (int quarter = 0; quarter < MESH_QUARTERS; ++quarter) {
        for (int row = 0; row < grid.rows; ++row) {
            for (int column = 0; column < grid.columns; ++column) {
                vertex(quarter, row, column);
            }
        }
    }
}
