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

// How the picture goes around the vase: `wraps` times (1, 2 or 4), `start`
// being where the picture stands at +X, in pictures across (0: its edge).
// `byLength`: laid by length, the picture across following the angle around
// the axis and up following the profile's length, as a picture of the
// user's is; otherwise by the evaluator's parameters, as the raw texture is.
struct TextureWrap {
    int wraps;
    double start;
    bool byLength;
};
// The raw texture's way, once on each quarter from its edge at +X.
inline constexpr TextureWrap QUARTER_WRAP = {.wraps = 4, .start = 0.0, .byLength = false};

// How the picture is laid on a quarter's parameters, as two polynomials in
// Bernstein form, which OpenGL's evaluators take as they are: `along`, the
// share of the picture's height at the profile's v; `across`, the share of
// the quarter's span at the arc's u. Each runs from 0 to 1 exactly.
inline constexpr int LAYING_MAX_ORDER = 12;
struct TextureLaying {
    int alongOrder;
    std::array<double, LAYING_MAX_ORDER> along;
    int acrossOrder;
    std::array<double, LAYING_MAX_ORDER> across;
};
// The evaluator's parameters themselves.
inline constexpr TextureLaying PARAMETER_LAYING = {
    .alongOrder = 2, .along = {0.0, 1.0}, .acrossOrder = 2, .across = {0.0, 1.0}};
// The way `wrap` lays a picture on this profile, in polynomials of at most
// `order` control values (the GL's evaluator order), fitted in double
// precision by least squares to the profile's length and the arc's angle.
TextureLaying textureLaying(std::span<const ProfilePoint> profile, TextureWrap wrap, int order);
// A polynomial's value at `t`, by de Casteljau.
double layingValue(const std::array<double, LAYING_MAX_ORDER>& values, int order, double t);
inline constexpr std::array<int, 3> TEXTURE_WRAPS = {1, 2, 4};

// The picture's coordinate across it at the start and the end of a quarter:
// growing with the arc's u, within [0, 2) so that GL's repeat keeps it
// exact, and [0, 1] for every quarter of QUARTER_WRAP.
struct QuarterSpan {
    double from;
    double to;
};
QuarterSpan quarterTextureSpan(TextureWrap wrap, int quarter);

// The way a picture of these sides (width over height) goes around the
// vase of this profile: the number of turns (1, 2 or 4) whose copy, as wide
// as the vase's mean girth over the turns and as tall as its profile is
// long, stretches the picture least; its centre at the front, which faces
// the viewer at start (+Z).
TextureWrap pictureWrap(std::span<const ProfilePoint> profile, double aspect);
// The same way centred at the front for a number of turns given.
TextureWrap centredWrap(int wraps);

// What to export: the profile, the steps per quarter around (u) and along
// the profile (v), the real height, and the texture image as the window's
// texture holds it (RGB, `textureWidth` texels a row, `textureHeight`
// rows, transposed as the raw file's: the raw file's 256 square, or a
// picture of the user's up to PICTURE_TEXTURE_MAX_SIDE on a side, which the
// files ask to be filtered smoothly through mipmaps, as the window draws it).
struct MeshRequest {
    std::span<const ProfilePoint> profile;
    int uSteps;
    int vSteps;
    double heightMm;
    std::span<const std::uint8_t> texels;
    int textureWidth;
    int textureHeight;
    int textureSmooth;
    TextureWrap wrap;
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
    TextureWrap wrap;
    TextureLaying laying;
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

// The picture's coordinate across it at a grid point of a quarter.
inline double meshTextureAcross(const MeshGrid& grid, int quarter, int column)
{
    const QuarterSpan span = quarterTextureSpan(grid.wrap, quarter);
    const TextureLaying& laying = grid.laying;
    return span.from + (layingValue(laying.across, laying.acrossOrder, grid.column[column].u) *
                        (span.to - span.from));
}
// The picture's coordinate up it, from the base (0) to the rim (1).
inline double meshTextureAlong(const MeshGrid& grid, int row)
{
    return layingValue(grid.laying.along, grid.laying.alongOrder, grid.row[row].v);
}

// Triangles between row `band` and the next: two per column step, or one
// where either row is on the axis (a fan), none when both are.
int meshBandTriangles(const MeshGrid& grid, int band);
// All the surface's triangles over the four quarters.
std::uint64_t meshSurfaceTriangles(const MeshGrid& grid);
