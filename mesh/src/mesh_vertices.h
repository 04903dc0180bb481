// What the writers share: the triangles of a band between two rings, and
// for glTF and OBJ the vertices, a row of columns per ring and quarter of
// each piece (points on the axis kept once per column, each with its own
// texture coordinate), pieces one after the other.
#pragma once

#include <cstdint>

#include "mesh/vase_mesh.h"

// The triangles of one column step of a band, its corners the low and the
// high ring's columns i and i + 1, facing out: the evaluator's two, or one
// where a ring is on the axis; a cap's start at its centre.
template <typename Corner, typename Emit>
void emitBandStep(const MeshShape& shape, const MeshPiece& piece, int band, Corner a0, Corner b0,
                  Corner a1, Corner b1, Emit emit)
{
    const auto oriented = [&](Corner a, Corner b, Corner c) {
        if (shape.flipped) {
            emit(a, c, b);
        } else {
            emit(a, b, c);
        }
    };
    const bool lowPole = shape.ring[band].pole;
    const bool highPole = shape.ring[band + 1].pole;
    if (piece.cap && highPole) {
        oriented(b0, a1, a0);
        return;
    }
    if (!lowPole) {
        oriented(a0, b0, a1);
    }
    if (!highPole) {
        oriented(a1, b0, b1);
    }
}

inline int pieceRings(const MeshPiece& piece) { return piece.last - piece.first + 1; }

inline std::uint64_t meshVertexCount(const MeshShape& shape)
{
    std::uint64_t count = 0;
    for (int p = 0; p < shape.pieces; ++p) {
        count +=
            static_cast<std::uint64_t>(MESH_QUARTERS) * pieceRings(shape.piece[p]) * shape.columns;
    }
    return count;
}

// Calls `triangle(a, b, c)` with vertex indices for every triangle, facing out.
template <typename Triangle>
void forEachMeshTriangle(const MeshShape& shape, Triangle triangle)
{
    std::uint32_t base = 0;
    for (int p = 0; p < shape.pieces; ++p) {
        const MeshPiece& piece = shape.piece[p];
        const auto index = [&](int quarter, int ring, int column) {
            return base +
                   static_cast<std::uint32_t>(
                       (quarter * pieceRings(piece) + ring - piece.first) * shape.columns + column);
        };
        for (int quarter = 0; quarter < MESH_QUARTERS; ++quarter) {
            for (int band = piece.first; band < piece.last; ++band) {
                if (shape.ring[band].pole && shape.ring[band + 1].pole) {
                    continue;
                }
                for (int i = 0; i + 1 < shape.columns; ++i) {
                    emitBandStep(shape, piece, band, index(quarter, band, i),
                                 index(quarter, band + 1, i), index(quarter, band, i + 1),
                                 index(quarter, band + 1, i + 1), triangle);
                }
            }
        }
        base += static_cast<std::uint32_t>(MESH_QUARTERS * pieceRings(piece) * shape.columns);
    }
}

// Calls `vertex(quarter, ring, column)` in the order of the indices above.
template <typename Vertex>
void forEachMeshVertex(const MeshShape& shape, Vertex vertex)
{
    for (int p = 0; p < shape.pieces; ++p) {
        for (int quarter = 0; quarter < MESH_QUARTERS; ++quarter) {
            for (int ring = shape.piece[p].first; ring <= shape.piece[p].last; ++ring) {
                for (int column = 0; column < shape.columns; ++column) {
                    vertex(quarter, ring, column);
                }
            }
        }
    }
}
