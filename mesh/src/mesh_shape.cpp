// The shape: its columns (the window's cubic quarter arc, or an exact
// circle), and its rings: the profile's own rows for the vase as shaped,
// capped for the STL, or the printed piece's meridian.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <numbers>

#include "base/constant_text.h"
#include "mesh/vase_mesh.h"
#include "mesh_columns.h"
#include "mesh_curve.h"
#include "mesh_print.h"
#include "mesh_steps.h"

namespace {

// Messages built at compile time from the limits, so they always quote the values being checked.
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
constexpr auto TOLERANCE_PROBLEM = ConstantText<48>{}
                                       .add("the tolerance must be ")
                                       .addDecimal(MESH_MIN_TOLERANCE_MM)
                                       .add(" to ")
                                       .addDecimal(MESH_MAX_TOLERANCE_MM)
                                       .add(" mm");

// The shared tail of the cut, wall and floor messages.
constexpr auto SHAPING_LIMIT = ConstantText<40>{}
                                   .add(" must be above 0 and at most ")
                                   .addWhole(MESH_MAX_SHAPING_MM)
                                   .add(" mm");
constexpr auto CUT_PROBLEM = ConstantText<56>{}.add("the cut").add(SHAPING_LIMIT.text());
constexpr auto WALL_PROBLEM = ConstantText<56>{}.add("the wall").add(SHAPING_LIMIT.text());
constexpr auto FLOOR_PROBLEM = ConstantText<56>{}.add("the floor").add(SHAPING_LIMIT.text());

// The quarter circle itself, exactly 1 and 0 at its ends so that the
// quarters' seams meet.
MeshColumn circleColumn(int index, int steps)
{
    // The ends are forced to exact values, because cos(pi/2) is not exactly 0 in doubles.
    const double u = gridParameter(index, steps);
    const double angle = u * std::numbers::pi / 2.0;
    MeshColumn column = {};
    column.x = std::cos(angle);
    column.z = std::sin(angle);
    if (index == 0) {
        column.x = 1.0;
        column.z = 0.0;
    } else if (index == steps) {
        column.x = 0.0;
        column.z = 1.0;
    }
    column.tangentX = -column.z;
    column.tangentZ = column.x;
    // The cross product of position and tangent. For the circle it is x² + z², which is 1 up to
    // rounding.
    column.turn = column.x * column.tangentZ - column.z * column.tangentX;
    column.u = u;
    return column;
}

void fillColumns(MeshShape& shape, bool circle, int steps)
{
    // The count includes both ends, so `steps` spans need steps + 1 columns.
    shape.columns = steps + 1;
    for (int i = 0; i < shape.columns; ++i) {
        shape.column[i] = circle ? circleColumn(i, steps) : arcColumn(gridParameter(i, steps));
    }
}

struct HeightRange {
    double lowest;
    double highest;
    double widest;
};

// The grid's range, from its own rows, as the window's exports always took it.
HeightRange gridRange(const MeshCurve& curve, int steps)
{
    // Starting at the infinities lets the first row set both height bounds. `widest` starts at 0,
    // so negative radii never count.
    HeightRange range = {.lowest = HUGE_VAL, .highest = -HUGE_VAL, .widest = 0.0};
    for (int j = 0; j <= steps; ++j) {
        const Planar p = curvePoint(curve, gridParameter(j, steps));
        range.lowest = std::min(range.lowest, p.height);
        range.highest = std::max(range.highest, p.height);
        range.widest = std::max(range.widest, p.radius);
    }
    return range;
}

HeightRange trueRange(const SizedCurve& sized)
{
    const auto radius = [&](double v) { return curvePoint(sized.curve, v).radius; };
    constexpr int SAMPLES = 1024;
    return {.lowest = sized.lowest,
            .highest = sized.highest,
            .widest = curveMaximum(radius, 0.0, 1.0, SAMPLES).value};
}

HeightRange requestRange(const MeshRequest& request)
{
    if (request.sampling == MESH_SAMPLING_GRID) {
        return gridRange(meshCurve(request.profile), request.vSteps);
    }
    return trueRange(sizedCurve(request.profile, request.heightMm));
}

// True when the row would meet the one before it anywhere: a triangle
// between them would have two corners in one place.
bool touchesPrevious(const MeshShape& shape, int first, const MeshRing& row)
{
    // The first row of a piece has nothing before it. Rows at different heights never touch. Two
    // rows both on the axis match at every column, so the second is left out.
    if (shape.rings == first) {
        return false;
    }
    const MeshRing& before = shape.ring[shape.rings - 1];
    if (before.height != row.height) {
        return false;
    }
    // The comparison runs at float precision, as the files hold the coordinates. A match in any
    // one column is enough, since that triangle would collapse. shape.columns must be filled
    // before this is called.
    for (int i = 0; i < shape.columns; ++i) {
        const MeshColumn& c = shape.column[i];
        if (static_cast<float>(before.radius * c.x) == static_cast<float>(row.radius * c.x) &&
            static_cast<float>(before.radius * c.z) == static_cast<float>(row.radius * c.z)) {
            return true;
        }
    }
    return false;
}

// Twice the solid's volume over 2 pi, by frustums: its sign tells whether the
// profile rises or falls.
double signedVolume(const MeshShape& shape, int first)
{
    double sum = 0.0;
    for (int j = first; j + 1 < shape.rings; ++j) {
        const MeshRing& a = shape.ring[j];
        const MeshRing& b = shape.ring[j + 1];
        // Each band adds (ra² + ra·rb + rb²)(hb − ha). For radius 1 rising from height 0 to 1 this
        // is +3, so a profile whose height falls along v gives a negative sum.
        sum += (a.radius * a.radius + a.radius * b.radius + b.radius * b.radius) *
               (b.height - a.height);
    }
    return sum;
}

// The profile's rows at even steps of v, in the file's units, from ring
// `first` on; rows that would touch the one before are left out.
void addProfileRows(const MeshCurve& curve, const HeightRange& range, double scale, int steps,
                    MeshShape& shape)
{
    const int first = shape.rings;
    for (int j = 0; j <= steps; ++j) {
        const double v = gridParameter(j, steps);
        const Planar p = curvePoint(curve, v);
        const Planar d = curveDirection(curve, v);
        MeshRing row = {};
        // Radii below the axis are clamped to 0.
        row.radius = std::max(p.radius, 0.0) * scale;
        // Rounded to float, so that rows equal in the file also compare equal in touchesPrevious.
        row.height = static_cast<float>((p.height - range.lowest) * scale);
        // The profile's tangent turned a quarter, away from the axis for a
        // rising profile.
        row.normalRadial = d.height;
        row.normalAxial = -d.radius;
        row.v = v;
        // A ring is a pole when its radius rounds to 0 as a float.
        row.pole = static_cast<float>(row.radius) == 0.0F;
        if (!touchesPrevious(shape, first, row)) {
            shape.ring[shape.rings++] = row;
        }
    }
    // A falling profile's normals point inward, so they are reversed to face out again.
    shape.flipped = signedVolume(shape, first) < 0.0;
    if (shape.flipped) {
        for (int j = first; j < shape.rings; ++j) {
            shape.ring[j].normalRadial = -shape.ring[j].normalRadial;
            shape.ring[j].normalAxial = -shape.ring[j].normalAxial;
        }
    }
}

// An on-axis ring at the row's height and v, its normal straight up (+1) or down (−1).
MeshRing centreOf(const MeshRing& row, double facing)
{
    return {.radius = 0.0,
            .height = row.height,
            .normalRadial = 0.0,
            .normalAxial = facing,
            .v = row.v,
            .pole = true,
            .byHeight = false};
}

// The surface as the window shows it, and for the STL the flat caps that
// close it at both ends where the profile leaves the axis.
void buildSurface(const MeshCurve& curve, const HeightRange& range, double scale, int steps,
                  bool closed, MeshShape& shape)
{
    // Ring 0 is kept for the base's centre.
    shape.rings = 1;
    // Ring 0 was reserved before the rows, so the base cap can sit in front of them without
    // shifting. Without a cap, ring 0 stays unused, since the surface piece starts at 1.
    addProfileRows(curve, range, scale, steps, shape);
    const int first = 1;
    const int last = shape.rings - 1;
    shape.pieces = 0;
    // Caps are added only when closing is asked and that end is not already on the axis. The
    // pieces run cap 0..1, surface first..last, then cap last..last+1.
    if (closed && !shape.ring[first].pole) {
        shape.ring[0] = centreOf(shape.ring[first], -1.0);
        shape.piece[shape.pieces++] = {.first = 0, .last = first, .cap = true};
    }
    shape.piece[shape.pieces++] = {.first = first, .last = last, .cap = false};
    if (closed && !shape.ring[last].pole) {
        shape.ring[shape.rings++] = centreOf(shape.ring[last], 1.0);
        shape.piece[shape.pieces++] = {.first = last, .last = last + 1, .cap = true};
    }
}

// Called before the units scaling, so the radius is in millimetres for aroundSteps.
double widestRing(const MeshShape& shape)
{
    double widest = 0.0;
    for (int j = 0; j < shape.rings; ++j) {
        widest = std::max(widest, shape.ring[j].radius);
    }
    return widest;
}

void buildUnshaped(const MeshRequest& request, double units, bool closed, MeshShape& shape)
{
    const MeshCurve curve = meshCurve(request.profile);
    if (request.sampling == MESH_SAMPLING_GRID) {
        const HeightRange range = gridRange(curve, request.vSteps);
        fillColumns(shape, false, request.uSteps);
        // For example, a height of 200 mm with OBJ units 1/1000 over a profile span of 2 gives a
        // scale of 0.1, so the rows come out in metres.
        buildSurface(curve, range, request.heightMm * units / (range.highest - range.lowest),
                     request.vSteps, closed, shape);
        return;
    }
    const SizedCurve sized = sizedCurve(request.profile, request.heightMm);
    // Along steps follow the full t range for the tolerance's along share. Around steps follow the
    // widest radius in millimetres. Both asked counts are kept on the shape.
    const StepChoice along =
        alongSteps(sized, 0.0, 1.0, ALONG_SHARE * request.toleranceMm, MESH_MAX_STEPS);
    shape.askedAlong = along.asked;
    const HeightRange range = trueRange(sized);
    const StepChoice around =
        aroundSteps(range.widest * sized.scale, AROUND_SHARE * request.toleranceMm);
    shape.askedAround = around.asked;
    fillColumns(shape, true, around.steps);
    buildSurface(curve, range, request.heightMm * units / (range.highest - range.lowest),
                 along.steps, closed, shape);
}

bool buildShaped(const MeshRequest& request, double units, MeshShape& shape, MeshProblem& problem)
{
    const SizedCurve sized = sizedCurve(request.profile, request.heightMm);
    if (trueRange(sized).widest * sized.scale > MESH_MAX_SHAPED_RADIUS_MM) {
        std::snprintf(problem.data(), problem.size(),
                      "the vase is more than %g mm in radius: too wide to cut or hollow",
                      MESH_MAX_SHAPED_RADIUS_MM);
        return false;
    }
    // Grid sampling keeps vSteps. Round sampling chooses steps only over t from the cut to the
    // mouth, which are the parts that get printed.
    int steps = request.vSteps;
    if (request.sampling == MESH_SAMPLING_ROUND) {
        PrintCut cut = {};
        if (!findPrintCut(sized, request.shaping.flatBaseMm, cut, problem)) {
            return false;
        }
        const StepChoice along =
            alongSteps(sized, cut.t, 1.0, ALONG_SHARE * request.toleranceMm, MESH_MAX_STEPS);
        shape.askedAlong = along.asked;
        steps = along.steps;
    }
    if (!buildPrintRings(request, sized, steps, shape, problem)) {
        return false;
    }
    // Columns are filled after the rings, because buildPrintRings does not look at them.
    if (request.sampling == MESH_SAMPLING_GRID) {
        fillColumns(shape, false, request.uSteps);
    } else {
        const StepChoice around =
            aroundSteps(widestRing(shape), AROUND_SHARE * request.toleranceMm);
        shape.askedAround = around.asked;
        fillColumns(shape, true, around.steps);
    }
    // Rings are built in millimetres and scaled here. `pole` is recomputed because a tiny radius
    // times 1/1000 can round to 0 as a float.
    for (int j = 0; j < shape.rings; ++j) {
        MeshRing& ring = shape.ring[j];
        ring.radius *= units;
        ring.height = static_cast<float>(ring.height * units);
        ring.pole = static_cast<float>(ring.radius) == 0.0F;
    }
    return true;
}

// A cut or a wall of 0 is none.
bool absentOrInRange(double lengthMm) { return lengthMm == 0.0 || meshShapingInRange(lengthMm); }

const char* shapingProblem(const MeshShaping& shaping)
{
    // The checks run in the order cut, wall, floor. The floor is checked only when a wall is
    // asked.
    if (!absentOrInRange(shaping.flatBaseMm)) {
        return CUT_PROBLEM.text();
    }
    if (!absentOrInRange(shaping.wallMm)) {
        return WALL_PROBLEM.text();
    }
    if (shaping.wallMm > 0.0 && !meshShapingInRange(shaping.floorMm)) {
        return FLOOR_PROBLEM.text();
    }
    return nullptr;
}

bool meshTextureWhole(const MeshTexture& texture)
{
    // Both sides must be 1 to the maximum, and the texel count must equal width × height ×
    // TEXEL_BYTES exactly.
    const auto inRange = [](int side) { return side >= 1 && side <= PICTURE_TEXTURE_MAX_SIDE; };
    return inRange(texture.width) && inRange(texture.height) &&
           texture.texels.size() == static_cast<std::size_t>(texture.width) *
                                        static_cast<std::size_t>(texture.height) * TEXEL_BYTES;
}

const char* samplingProblem(const MeshRequest& request)
{
    // Grid sampling needs valid step counts; round sampling needs a valid tolerance instead.
    if (request.sampling == MESH_SAMPLING_GRID) {
        return meshStepsInRange(request.uSteps) && meshStepsInRange(request.vSteps)
                   ? nullptr
                   : STEPS_PROBLEM.text();
    }
    return meshToleranceInRange(request.toleranceMm) ? nullptr : TOLERANCE_PROBLEM.text();
}

}  // namespace

double gridParameter(int index, int steps)
{
    // Gives index / steps, with the last index exactly 1.0. For example, index 1 of 4 gives 0.25.
    return index == steps ? 1.0 : static_cast<double>(index) / steps;
}

MeshColumn arcColumn(double u)
{
    // A cubic Bézier through control points (1,0), (1,h), (h,1) and (0,1). Its ends are exactly
    // (1,0) at u = 0 and (0,1) at u = 1, because there w or u is 0.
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

bool meshShaped(const MeshShaping& shaping)
{
    // A floor alone does not shape the vase; only a cut or a wall does.
    return shaping.flatBaseMm > 0.0 || shaping.wallMm > 0.0;
}

bool meshStepsInRange(int steps) { return steps >= MESH_MIN_STEPS && steps <= MESH_MAX_STEPS; }

bool meshHeightInRange(double heightMm)
{
    // isfinite rejects NaN and the infinities before the range comparisons.
    return std::isfinite(heightMm) && heightMm >= MESH_MIN_HEIGHT_MM &&
           heightMm <= MESH_MAX_HEIGHT_MM;
}

bool meshToleranceInRange(double toleranceMm)
{
    return std::isfinite(toleranceMm) && toleranceMm >= MESH_MIN_TOLERANCE_MM &&
           toleranceMm <= MESH_MAX_TOLERANCE_MM;
}

bool meshShapingInRange(double lengthMm)
{
    return std::isfinite(lengthMm) && lengthMm > 0.0 && lengthMm <= MESH_MAX_SHAPING_MM;
}

const char* meshRequestProblem(const MeshRequest& request)
{
    // The cheap range checks come first. The profile's curve is evaluated only after its point
    // count and the texture have passed.
    if (const char* const problem = samplingProblem(request)) {
        return problem;
    }
    if (!meshHeightInRange(request.heightMm)) {
        return HEIGHT_PROBLEM.text();
    }
    if (const char* const problem = shapingProblem(request.shaping)) {
        return problem;
    }
    if (request.profile.size() < PROFILE_MIN_POINTS ||
        request.profile.size() > PROFILE_MAX_POINTS || !meshTextureWhole(request.texture)) {
        return "the profile or the texture is not a whole one";
    }
    const HeightRange range = requestRange(request);
    // Written as a negation so that a NaN bound fails too.
    if (!(range.highest > range.lowest)) {
        return "the profile has no height to scale to the vase's height";
    }
    if (!(range.widest > 0.0)) {
        return "the profile lies on the axis: the vase has no surface";
    }
    return nullptr;
}

bool buildMeshShape(const MeshRequest& request, MeshFormat format, MeshShape& shape,
                    MeshProblem& problem)
{
    // STL stays in millimetres; the other formats are in metres.
    const double units = format == MESH_FORMAT_STL ? 1.0 : 1.0 / 1000.0;
    shape.askedAround = 0;
    shape.askedAlong = 0;
    shape.flipped = false;
    problem[0] = '\0';
    shape.wrap = request.wrap;
    shape.laying = textureLaying(request.profile, request.wrap, LAYING_MAX_ORDER);
    if (request.sampling == MESH_SAMPLING_ROUND) {
        // Round sampling replaces the laying's across terms with PARAMETER_LAYING's.
        shape.laying.acrossOrder = PARAMETER_LAYING.acrossOrder;
        shape.laying.across = PARAMETER_LAYING.across;
    }
    if (meshShaped(request.shaping)) {
        return buildShaped(request, units, shape, problem);
    }
    // Unshaped surfaces get end caps only for STL.
    buildUnshaped(request, units, format == MESH_FORMAT_STL, shape);
    return true;
}

MeshPoint meshQuarterPoint(int quarter, float x, float y, float z)
{
    // 0 - a, not -a: a seam's zero stays +0, bit for bit the same as its twin.
    switch (quarter & 3) {
    // A quarter turn about +Y: the point (1,y,0) becomes (0,y,−1). `& 3` wraps any quarter number
    // into 0 to 3.
    case 1: return {z, y, 0.0F - x};
    case 2: return {0.0F - x, y, 0.0F - z};
    case 3: return {0.0F - z, y, x};
    default: return {x, y, z};
    }
}

MeshPoint meshShapeNormal(const MeshShape& shape, int quarter, int ring, int column)
{
    const MeshRing& r = shape.ring[ring];
    const MeshColumn& c = shape.column[column];
    // The radial part goes along the column's tangent turned a quarter; the axial part is scaled
    // by `turn`; the sum is then normalised. On the circle at u = 0, with tangent (0,1), turn 1
    // and ring normal (1,0), the result is (1,0,0).
    const double x = r.normalRadial * c.tangentZ;
    const double y = r.normalAxial * c.turn;
    const double z = -r.normalRadial * c.tangentX;
    const double length = std::sqrt(x * x + y * y + z * z);
    return meshQuarterPoint(quarter, static_cast<float>(x / length), static_cast<float>(y / length),
                            static_cast<float>(z / length));
}

int meshBandTriangles(const MeshShape& shape, int band)
{
    // A band with both rings on the axis is flat and gives no triangles. One pole gives a fan of
    // one triangle per step; otherwise there are two per step. With 8 columns that is 0, 7 or 14.
    const bool lowPole = shape.ring[band].pole;
    const bool highPole = shape.ring[band + 1].pole;
    if (lowPole && highPole) {
        return 0;
    }
    const int steps = shape.columns - 1;
    return lowPole || highPole ? steps : 2 * steps;
}

std::uint64_t meshShapeTriangles(const MeshShape& shape)
{
    std::uint64_t triangles = 0;
    for (int p = 0; p < shape.pieces; ++p) {
        for (int band = shape.piece[p].first; band < shape.piece[p].last; ++band) {
            triangles += static_cast<std::uint64_t>(meshBandTriangles(shape, band));
        }
    }
    // Each band is repeated once per quarter. The count is summed in 64 bits.
    return triangles * MESH_QUARTERS;
}
