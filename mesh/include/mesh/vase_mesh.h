// The vase's surface sampled on the grid the window's evaluators draw: the
// profile's rows, the quarter arc's columns, and the four quarters made from
// the first by swapping and negating coordinates, so that their seams meet
// exactly. Plain numbers, no GL.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/texture_size.h"
#include "mesh/mesh_limits.h"
#include "profile/profile.h"

inline constexpr int MESH_QUARTERS = 4;
// Handle length of the cubic arc for a quarter circle, as a fraction of the
// radius: the window's arc.
inline constexpr double MESH_ARC_HANDLE = 0.55;

// What to export: the profile, the steps per quarter around (u) and along
// the profile (v), the real height, and the texture image as the window's
// texture holds it (TEXTURE_BYTES of RGB, transposed: a row runs around a
// quarter).
struct MeshRequest {
    std::span<const ProfilePoint> profile;
    int uSteps;
    int vSteps;
    double heightMm;
    std::span<const std::uint8_t> texels;
};

// One column of the grid: the unit quarter arc at u, from +X (u = 0) to +Z
// (u = 1), its tangent, and x * tz - z * tx.
struct MeshColumn {
    double x;
    double z;
    double tangentX;
    double tangentZ;
    double turn;
    double u;
};

// One row of the grid: the profile at v in the file's units (radius, and
// height measured from the lowest row), and the direction of the outward
// normal in the (radius, height) plane, unnormalised.
struct MeshRow {
    double radius;
    float height;
    double normalRadial;
    double normalAxial;
    double v;
    bool pole;  // on the axis: its points are one point
};

struct MeshGrid {
    int columns;  // uSteps + 1
    int rows;     // after dropping rows that repeat the one before
    // The evaluator's triangles face outward when the profile rises from
    // base to rim; a profile drawn downwards turns every triangle over.
    bool flipped;
    std::array<MeshColumn, MESH_MAX_STEPS + 1> column;
    std::array<MeshRow, MESH_MAX_STEPS + 1> row;
};

// Why a request cannot be exported, or nullptr: the steps or height out of
// range, a profile with no height to scale or lying on the axis.
const char* meshRequestProblem(const MeshRequest& request);

// The steps each way and the height the export takes: the one check, which
// the command line's options and meshRequestProblem both make.
bool meshStepsInRange(int steps);
bool meshHeightInRange(double heightMm);

// Fills `grid` in units of `unitsPerMillimetre` (1 for millimetres, 0.001
// for metres). The request must have no problem.
void buildMeshGrid(const MeshRequest& request, double unitsPerMillimetre, MeshGrid& grid);

// A point of the grid in quarter `quarter`, turned about +Y by a quarter turn
// per quarter exactly: coordinates swapped and negated, never rotated.
struct MeshPoint {
    float x;
    float y;
    float z;
};
MeshPoint meshQuarterPoint(int quarter, float x, float y, float z);

inline MeshPoint meshGridPoint(const MeshGrid& grid, int quarter, int row, int column)
{
    const MeshRow& r = grid.row[row];
    const MeshColumn& c = grid.column[column];
    return meshQuarterPoint(quarter, static_cast<float>(r.radius * c.x), r.height,
                            static_cast<float>(r.radius * c.z));
}

// The unit outward normal at a grid point, the true one where the
// evaluator's vanishes (on the axis).
MeshPoint meshGridNormal(const MeshGrid& grid, int quarter, int row, int column);

// Triangles between row `band` and the next: two per column step, or one
// where either row is on the axis (a fan), none when both are.
int meshBandTriangles(const MeshGrid& grid, int band);
// All the surface's triangles over the four quarters.
std::uint64_t meshSurfaceTriangles(const MeshGrid& grid);
