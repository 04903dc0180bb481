// The vase's surface as the files carry it: a meridian of rings, each turned
// about the axis through the columns of a quarter, and the four quarters
// made from the first by swapping and negating coordinates, so that their
// seams meet exactly. The rings are either the window's grid (the profile
// at even steps on its cubic quarter arcs) or chosen for a tolerance on an
// exact circle, and may be cut flat at the base and hollowed. Plain
// numbers, no GL.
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
// Rings and smooth pieces a meridian may hold: the profile's 1001, the
// inside's and the flat parts', with room to spare.
inline constexpr int MESH_MAX_RINGS = 4096;
inline constexpr int MESH_MAX_PIECES = 256;

// How the picture goes around the vase: `wraps` times (1, 2 or 4), `start`
// being where the picture stands at +X, in pictures across (0: its edge).
// `byLength`: laid by length, the picture across following the angle around
// the axis and up following the profile's length, as a picture of the
// user's is; otherwise by the evaluator's parameters, as the raw texture is.
struct TextureWrap {
    int wraps;
    double start;
    bool byLength;

    bool operator==(const TextureWrap&) const = default;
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

enum MeshSampling : int {
    // The round vase within the tolerance: steps chosen for it, an exact
    // circle around.
    MESH_SAMPLING_ROUND = 0,
    // The window's grid: uSteps per quarter arc, vSteps along the profile.
    MESH_SAMPLING_GRID,
};

// What makes the vase a piece to print; all zero for the vase as shaped.
struct MeshShaping {
    double flatBaseMm;  // cut this far above the lowest point, kept above
    double wallMm;      // hollow, the inside this far from the outside
    double floorMm;     // the bottom's thickness when hollow
};

// The piece to print as the command line asks for it: its real height, the
// tolerance of its round mesh and its shaping. The export, the window's
// figures and its keys g and G all take it.
struct MeshPrintOptions {
    double heightMm;
    double toleranceMm;
    MeshShaping shaping;
};

inline constexpr MeshPrintOptions MESH_DEFAULT_PRINT = {
    .heightMm = MESH_DEFAULT_HEIGHT_MM,
    .toleranceMm = MESH_DEFAULT_TOLERANCE_MM,
    .shaping = {},
};

// The texture the files carry, as the window's texture holds it: RGB,
// `width` texels a row, `height` rows, transposed as the raw file's (a row
// runs around a quarter): the raw file's 256 square, drawn texel for texel,
// or a picture of the user's up to PICTURE_TEXTURE_MAX_SIDE on a side, which
// the files ask to be filtered smoothly through mipmaps (`smooth`), as the
// window draws it.
struct MeshTexture {
    std::span<const std::uint8_t> texels;
    int width;
    int height;
    int smooth;
};

// What to export: the profile, how to sample it, the real height, the
// shaping, the texture and how it goes around the vase.
struct MeshRequest {
    std::span<const ProfilePoint> profile;
    MeshSampling sampling;
    int uSteps;  // for the grid
    int vSteps;
    double toleranceMm;  // for the round vase
    double heightMm;
    MeshShaping shaping;
    MeshTexture texture;
    TextureWrap wrap;
};

bool meshShaped(const MeshShaping& shaping);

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

// One ring of the meridian, in the file's units: its radius and height, the
// direction of the outward normal in the (radius, height) plane,
// unnormalised, and the texture's v: the profile's parameter where the ring
// comes from the profile (its cut, the base's disc and the rim take their
// edge's), or for the cavity's inner surface (`byHeight`) the ring's share
// of the piece's height.
struct MeshRing {
    double radius;
    double height;  // a float's value: the files hold floats
    double normalRadial;
    double normalAxial;
    double v;
    bool pole;  // on the axis: its points are one point
    bool byHeight;
};

// Rings first to last of one smooth part of the surface: the files' normals
// are shared within it. Neighbouring pieces repeat the ring they share.
struct MeshPiece {
    int first;
    int last;
    // A flat disc closing the surface on the axis: its triangles start at
    // the centre, as the window's exports always wrote them.
    bool cap;
};

struct MeshShape {
    int columns;  // around steps + 1
    int rings;
    int pieces;
    // The rings run with the solid on their left in the (radius, height)
    // plane; a profile drawn downwards runs the other way and turns every
    // triangle over.
    bool flipped;
    // What the tolerance asked for, when more than the steps allow.
    int askedAround;
    int askedAlong;
    // How the texture goes around and is laid; for the exact circle's
    // columns, whose u is already the angle's share, across is u itself.
    TextureWrap wrap;
    TextureLaying laying;
    std::array<MeshColumn, MESH_MAX_STEPS + 1> column;
    std::array<MeshRing, MESH_MAX_RINGS> ring;
    std::array<MeshPiece, MESH_MAX_PIECES> piece;
};

enum MeshFormat : int {
    MESH_FORMAT_GLB = 0,
    MESH_FORMAT_OBJ,
    MESH_FORMAT_STL,
};

// Why a request cannot be exported, or nullptr: the steps, tolerance,
// height or shaping out of range, a profile with no height to scale or
// lying on the axis.
const char* meshRequestProblem(const MeshRequest& request);

// The one check of each number the export takes, which the command line's
// options and meshRequestProblem both make: the steps each way, the height,
// the tolerance, and a cut, wall or floor (above 0).
bool meshStepsInRange(int steps);
bool meshHeightInRange(double heightMm);
bool meshToleranceInRange(double toleranceMm);
bool meshShapingInRange(double lengthMm);

using MeshProblem = std::array<char, 192>;

// Fills `shape` for the format: the STL in millimetres and closed; glTF and
// OBJ in metres, the surface as the window shows it unless the request
// shapes it, closed then too. False with the reason in `problem` when the
// shaping cannot be made (a cut above the top, a wall that leaves no
// cavity, ...).
bool buildMeshShape(const MeshRequest& request, MeshFormat format, MeshShape& shape,
                    MeshProblem& problem);

// A point of the shape in quarter `quarter`, turned about +Y by a quarter
// turn per quarter exactly: coordinates swapped and negated, never rotated.
struct MeshPoint {
    float x;
    float y;
    float z;
};
MeshPoint meshQuarterPoint(int quarter, float x, float y, float z);

inline MeshPoint meshShapePoint(const MeshShape& shape, int quarter, int ring, int column)
{
    const MeshRing& r = shape.ring[ring];
    const MeshColumn& c = shape.column[column];
    return meshQuarterPoint(quarter, static_cast<float>(r.radius * c.x),
                            static_cast<float>(r.height), static_cast<float>(r.radius * c.z));
}

// The unit outward normal at a point of the shape, the true one where the
// evaluator's vanishes (on the axis).
MeshPoint meshShapeNormal(const MeshShape& shape, int quarter, int ring, int column);

// The picture's coordinate across it at a column of a quarter.
inline double meshTextureAcross(const MeshShape& shape, int quarter, int column)
{
    const QuarterSpan span = quarterTextureSpan(shape.wrap, quarter);
    const TextureLaying& laying = shape.laying;
    return span.from + (layingValue(laying.across, laying.acrossOrder, shape.column[column].u) *
                        (span.to - span.from));
}
// The picture's coordinate up it at a ring: the profile's v through the
// laying (by length for a picture of the user's), or the cavity's share of
// the height as it stands.
inline double meshTextureAlong(const MeshShape& shape, int ring)
{
    const MeshRing& r = shape.ring[ring];
    return r.byHeight ? r.v : layingValue(shape.laying.along, shape.laying.alongOrder, r.v);
}

// Triangles between ring `band` and the next: two per column step, or one
// where either ring is on the axis (a fan), none when both are.
int meshBandTriangles(const MeshShape& shape, int band);
// All the triangles over the four quarters.
std::uint64_t meshShapeTriangles(const MeshShape& shape);
