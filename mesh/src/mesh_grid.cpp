// The grid: the profile's Bézier curve and the quarter arc evaluated in
// double precision at the window's grid parameters.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "base/constant_text.h"
#include "mesh/vase_mesh.h"
#include "mesh_curves.h"

namespace {

// Messages built at compile time with the limits' values in them. meshRequestProblem returns their
// text.
constexpr auto STEPS_PROBLEM = ConstantText<48>{}
                                   .add("the mesh steps must be ")
                                   .add(MESH_MIN_STEPS)
                                   .add(" to ")
                                   .add(MESH_MAX_STEPS)
                                   .add(" each way");
constexpr auto HEIGHT_PROBLEM = ConstantText<40>{}
                                    .add("the height must be ")
                                    .addWhole(MESH_MIN_HEIGHT_MM)
                                    .add(" to ")
                                    .addWhole(MESH_MAX_HEIGHT_MM)
                                    .add(" mm");

using PointArray = std::array<Planar, PROFILE_MAX_POINTS>;

// de Casteljau over the first `count` points.
Planar evaluate(PointArray points, int count, double v)
{
    // Points come by value, so each call works on its own copy. Each level replaces point i with
    // the blend of i and i + 1, leaving the curve at v in point 0 after count - 1 levels. With one
    // point the loop does not run.
    for (int level = count - 1; level > 0; --level) {
        for (int i = 0; i < level; ++i) {
            points[i] = {(1.0 - v) * points[i].radius + v * points[i + 1].radius,
                         (1.0 - v) * points[i].height + v * points[i + 1].height};
        }
    }
    return points[0];
}

// Copies at most PROFILE_MAX_POINTS points; the rest stay zero.
PointArray loaded(std::span<const ProfilePoint> profile)
{
    PointArray points = {};
    for (std::size_t i = 0; i < profile.size() && i < points.size(); ++i) {
        points[i] = {profile[i].radius, profile[i].height};
    }
    return points;
}

}  // namespace

Planar profileAt(std::span<const ProfilePoint> profile, double v)
{
    return evaluate(loaded(profile), static_cast<int>(profile.size()), v);
}

// The direction in which the curve moves as v grows: its first derivative,
// or where that vanishes (points that coincide, as at a base that starts
// with a repeated point) the first derivative of higher order that does not,
// signed as the curve approaches or leaves the point.
Planar profileDirection(std::span<const ProfilePoint> profile, double v)
{
    // Each pass turns the points into their forward differences, one fewer each time. Evaluated at
    // v, these give the next-order derivative up to a positive factor, and only its direction is
    // kept.
    PointArray differences = loaded(profile);
    int count = static_cast<int>(profile.size());
    for (int order = 1; count > 1; ++order) {
        --count;
        for (int i = 0; i < count; ++i) {
            differences[i] = {differences[i + 1].radius - differences[i].radius,
                              differences[i + 1].height - differences[i].height};
        }
        const Planar d = evaluate(differences, count, v);
        if (d.radius != 0.0 || d.height != 0.0) {
            // At v = 1 the curve arrives at the point. If the last two points coincide, the second
            // difference there points from the end back along the curve, so an even order is
            // flipped to give the way the curve moves.
            const double sign = (v == 1.0 && order % 2 == 0) ? -1.0 : 1.0;
            const double length = std::hypot(d.radius, d.height);
            return {sign * d.radius / length, sign * d.height / length};
        }
    }
    // Every point coincides, so there is no direction; upward is returned.
    return {0.0, 1.0};
}

double gridParameter(int index, int steps)
{
    // Index 3 of 8 gives 0.375; the last index gives exactly 1.
    return index == steps ? 1.0 : static_cast<double>(index) / steps;
}

// A cubic Bézier with control points (1, 0), (1, h), (h, 1) and (0, 1) in (x, z). Turn is position
// cross tangent, positive as the arc runs from +X toward +Z; at u = 0 it is 3h.
MeshColumn arcColumn(double u)
{
    const double h = MESH_ARC_HANDLE;
    const double w = 1.0 - u;
    const double b0 = w * w * w;
    const double b1 = 3.0 * u * w * w;
    const double b2 = 3.0 * u * u * w;
    const double b3 = u * u * u;
    // The derivative from the differences of the control points.
    const double d0 = 3.0 * w * w;
    const double d1 = 6.0 * u * w;
    const double d2 = 3.0 * u * u;
    MeshColumn column = {};
    column.x = b0 + b1 + h * b2;
    column.z = h * b1 + b2 + b3;
    column.tangentX = d1 * (h - 1.0) + d2 * (-h);
    column.tangentZ = d0 * h + d1 * (1.0 - h);
    column.turn = column.x * column.tangentZ - column.z * column.tangentX;
    column.u = u;
    return column;
}

namespace {

// Extremes over the grid's own samples, not the curve's true extremes.
struct HeightRange {
    double lowest;
    double highest;
    double widest;
};

// Samples at the grid's vSteps + 1 parameters, so scaling maps exactly those rows onto 0 to the
// requested height.
HeightRange heightRange(const MeshRequest& request)
{
    HeightRange range = {.lowest = HUGE_VAL, .highest = -HUGE_VAL, .widest = 0.0};
    for (int j = 0; j <= request.vSteps; ++j) {
        const Planar p = profileAt(request.profile, gridParameter(j, request.vSteps));
        range.lowest = std::min(range.lowest, p.height);
        range.highest = std::max(range.highest, p.height);
        range.widest = std::max(range.widest, p.radius);
    }
    return range;
}

// True when the row would meet the one before it anywhere: a triangle
// between them would have two corners in one place.
bool touchesPrevious(const MeshGrid& grid, const MeshRow& row)
{
    if (grid.rows == 0) {
        return false;
    }
    const MeshRow& before = grid.row[grid.rows - 1];
    if (before.height != row.height) {
        return false;
    }
    for (int i = 0; i < grid.columns; ++i) {
        const MeshColumn& c = grid.column[i];
        // Compared as floats, the precision the mesh stores. Two successive rows on the axis meet
        // at every column, so a second pole row at the same height is dropped.
        if (static_cast<float>(before.radius * c.x) == static_cast<float>(row.radius * c.x) &&
            static_cast<float>(before.radius * c.z) == static_cast<float>(row.radius * c.z)) {
            return true;
        }
    }
    return false;
}

// Twice the solid's volume over 2 pi, by frustums: its sign tells whether the
// profile rises or falls.
double signedVolume(const MeshGrid& grid)
{
    // Only the sign is used; the factor of pi and the division are left out.
    double sum = 0.0;
    for (int j = 0; j + 1 < grid.rows; ++j) {
        const MeshRow& a = grid.row[j];
        const MeshRow& b = grid.row[j + 1];
        sum += (a.radius * a.radius + a.radius * b.radius + b.radius * b.radius) *
               (static_cast<double>(b.height) - a.height);
    }
    return sum;
}

}  // namespace

bool meshStepsInRange(int steps) { return steps >= MESH_MIN_STEPS && steps <= MESH_MAX_STEPS; }

bool meshHeightInRange(double heightMm)
{
    return std::isfinite(heightMm) && heightMm >= MESH_MIN_HEIGHT_MM &&
           heightMm <= MESH_MAX_HEIGHT_MM;
}

namespace {

bool meshTextureWhole(const MeshRequest& request)
{
    // texels must hold exactly width times height texels, with the product taken in size_t.
    const auto inRange = [](int side) { return side >= 1 && side <= PICTURE_TEXTURE_MAX_SIDE; };
    return inRange(request.textureWidth) && inRange(request.textureHeight) &&
           request.texels.size() == static_cast<std::size_t>(request.textureWidth) *
                                        static_cast<std::size_t>(request.textureHeight) *
                                        TEXEL_BYTES;
}

}  // namespace

// Returns the first problem's message, or null. Steps, height, point count and texture are checked
// before heightRange, which evaluates the profile at vSteps + 1 parameters.
const char* meshRequestProblem(const MeshRequest& request)
{
    if (!meshStepsInRange(request.uSteps) || !meshStepsInRange(request.vSteps)) {
        return STEPS_PROBLEM.text();
    }
    if (!meshHeightInRange(request.heightMm)) {
        return HEIGHT_PROBLEM.text();
    }
    if (request.profile.size() < PROFILE_MIN_POINTS ||
        request.profile.size() > PROFILE_MAX_POINTS || !meshTextureWhole(request)) {
        return "the profile or the texture is not a whole one";
    }
    const HeightRange range = heightRange(request);
    // Written as a negation so NaN heights fail too.
    if (!(range.highest > range.lowest)) {
        return "the profile has no height to scale to the vase's height";
    }
    if (!(range.widest > 0.0)) {
        return "the profile lies on the axis: the vase has no surface";
    }
    return nullptr;
}

void buildMeshGrid(const MeshRequest& request, double unitsPerMillimetre, MeshGrid& grid)
{
    const HeightRange range = heightRange(request);
    // meshRequestProblem ensures highest > lowest. Heights 0.2 to 1.2, 150 mm and one unit per
    // millimetre give 150 units per profile unit.
    const double scale = request.heightMm * unitsPerMillimetre / (range.highest - range.lowest);
    grid.columns = request.uSteps + 1;
    for (int i = 0; i < grid.columns; ++i) {
        grid.column[i] = arcColumn(gridParameter(i, request.uSteps));
    }
    grid.rows = 0;
    for (int j = 0; j <= request.vSteps; ++j) {
        const double v = gridParameter(j, request.vSteps);
        const Planar p = profileAt(request.profile, v);
        const Planar d = profileDirection(request.profile, v);
        MeshRow row = {};
        // Negative radii clamp onto the axis. Heights are measured from the lowest sample, so that
        // row sits at 0.
        row.radius = std::max(p.radius, 0.0) * scale;
        row.height = static_cast<float>((p.height - range.lowest) * scale);
        // The profile's tangent turned a quarter, away from the axis for a
        // rising profile.
        row.normalRadial = d.height;
        row.normalAxial = -d.radius;
        row.v = v;
        // A pole is decided in float, the precision the mesh stores.
        row.pole = static_cast<float>(row.radius) == 0.0F;
        // Dropped rows make grid.rows possibly fewer than vSteps + 1.
        if (!touchesPrevious(grid, row)) {
            grid.row[grid.rows++] = row;
        }
    }
    grid.wrap = request.wrap;
    grid.laying = textureLaying(request.profile, request.wrap, LAYING_MAX_ORDER);
    // A profile drawn from the rim down sums to a negative volume, so its normals are reversed.
    grid.flipped = signedVolume(grid) < 0.0;
    if (grid.flipped) {
        for (int j = 0; j < grid.rows; ++j) {
            grid.row[j].normalRadial = -grid.row[j].normalRadial;
            grid.row[j].normalAxial = -grid.row[j].normalAxial;
        }
    }
}

MeshPoint meshQuarterPoint(int quarter, float x, float y, float z)
{
    // 0 - a, not -a: a seam's zero stays +0, bit for bit the same as its twin.
    switch (quarter & 3) {
    // quarter & 3 keeps the last two bits, so 4 acts as 0. Each case turns the point a further
    // quarter about Y.
    case 1: return {z, y, 0.0F - x};
    case 2: return {0.0F - x, y, 0.0F - z};
    case 3: return {0.0F - z, y, x};
    default: return {x, y, z};
    }
}

MeshPoint meshGridNormal(const MeshGrid& grid, int quarter, int row, int column)
{
    const MeshRow& r = grid.row[row];
    const MeshColumn& c = grid.column[column];
    // The cross product of the row's direction with the column's tangent: the radial part
    // multiplies the arc's horizontal normal, and the axial part multiplies turn.
    const double x = r.normalRadial * c.tangentZ;
    const double y = r.normalAxial * c.turn;
    const double z = -r.normalRadial * c.tangentX;
    const double length = std::sqrt(x * x + y * y + z * z);
    return meshQuarterPoint(quarter, static_cast<float>(x / length), static_cast<float>(y / length),
                            static_cast<float>(z / length));
}

int meshBandTriangles(const MeshGrid& grid, int band)
{
    const bool lowPole = grid.row[band].pole;
    const bool highPole = grid.row[band + 1].pole;
    // A pole row collapses its side of the band to one point, leaving one triangle per step. With
    // poles on both sides no triangles remain.
    if (lowPole && highPole) {
        return 0;
    }
    const int steps = grid.columns - 1;
    // Eight u steps give 16 triangles, or 8 beside a pole.
    return lowPole || highPole ? steps : 2 * steps;
}

std::uint64_t meshSurfaceTriangles(const MeshGrid& grid)
{
    std::uint64_t triangles = 0;
    for (int band = 0; band + 1 < grid.rows; ++band) {
        triangles += static_cast<std::uint64_t>(meshBandTriangles(grid, band));
    }
    // Every quarter carries the same triangle count.
    return triangles * MESH_QUARTERS;
}
