/*
 * Builds the printable vase's rings and pieces, all heights measured from the cut, so the base
 * stands at 0. findPrintCut finds the parameter t where a level cut meets the profile.
 * buildPrintRings then appends, in order, a flat base disc, the outside from the cut to the mouth,
 * and either a flat lid or, when a wall is asked, a flat rim followed by the cavity's edge. The
 * cavity's edge is split into smooth pieces at its sharp corners. Every piece passes through
 * addPiece, which appends to the shape's ring and piece arrays and records a piece only when it
 * keeps at least two distinct rings.
 */
#include "mesh_print.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "mesh_cavity.h"

namespace {

// The profile is sampled at 4096 even steps of t to count its crossings of the cut. 80 halvings
// then shrink the one crossing interval of 1/4096 below what a double can resolve near t.
constexpr int CUT_SAMPLES = 4096;
constexpr int CUT_ROUNDS = 80;
// A turn of the inside sharper than this starts a new piece, so that the
// files' normals keep the corner.
constexpr double CREASE_DEGREES = 30.0;

// Exact equality: only a ring that lands on precisely the same place as the one before is dropped.
bool samePlace(const MeshRing& a, const MeshRing& b)
{
    return a.radius == b.radius && a.height == b.height;
}

// Appends one smooth piece, dropping a ring that repeats the one before;
// false when the shape has no room left.
bool addPiece(MeshShape& shape, std::span<const MeshRing> rings, bool cap)
{
    // Rings from `first` on belong to this piece. A ring equal to the previous piece's last ring
    // is still kept, since neighbouring pieces meet at a shared place with their own normals.
    const int first = shape.rings;
    for (const MeshRing& ring : rings) {
        if (shape.rings > first && samePlace(shape.ring[shape.rings - 1], ring)) {
            continue;
        }
        if (shape.rings >= MESH_MAX_RINGS) {
            return false;
        }
        shape.ring[shape.rings++] = ring;
    }
    // A piece left with fewer than two rings has no band, so it is rolled back and counted as
    // done. For example, a lid on a mouth of radius 0 gives (0,h),(0,h), which collapses to one
    // ring and adds no lid.
    if (shape.rings - first < 2) {
        shape.rings = first;
        return true;
    }
    if (shape.pieces >= MESH_MAX_PIECES) {
        return false;
    }
    // `last` is inclusive; the piece's bands run from `first` to `last` - 1.
    shape.piece[shape.pieces++] = {.first = first, .last = shape.rings - 1, .cap = cap};
    return true;
}

MeshRing flatRing(double radius, double height, double facing, double v)
{
    return {.radius = radius,
            .height = height,
            .normalRadial = 0.0,
            .normalAxial = facing,
            .v = v,
            .pole = radius == 0.0,
            .byHeight = false};
}

// The cut and profile shared by every piece. `tall` maps the inside's heights to v.
struct Frame {
    const SizedCurve& sized;
    const PrintCut& cut;
    double tall;  // the piece's height
};

MeshRing curveRing(const Frame& frame, double t)
{
    Planar p = sizedPoint(frame.sized, t);
    // At the cut's own t, the height is set to the cut exactly, so the base ring lands at 0 rather
    // than at the bisection's residue.
    if (t == frame.cut.t && frame.cut.heightMm > 0.0) {
        p.height = frame.cut.heightMm;
    }
    const Planar d = sizedDirection(frame.sized, t);
    return {.radius = p.radius,
            .height = p.height - frame.cut.heightMm,
            .normalRadial = d.height,
            .normalAxial = -d.radius,
            .v = sizedV(frame.sized, t),
            .pole = p.radius == 0.0,
            .byHeight = false};
}

bool addOutside(MeshShape& shape, const Frame& frame, int steps)
{
    std::vector<MeshRing> rings;
    for (int i = 0; i <= steps; ++i) {
        // The last step is exactly 1.0 so the mouth matches curveRing(frame, 1.0) in addTop. For
        // example, with cut.t 0.2 and 4 steps, t runs 0.2, 0.4, 0.6, 0.8, 1.0.
        const double t = i == steps ? 1.0 : frame.cut.t + (1.0 - frame.cut.t) * i / steps;
        rings.push_back(curveRing(frame, t));
    }
    return addPiece(shape, rings, false);
}

bool addBase(MeshShape& shape, const Frame& frame)
{
    // A downward disc from the axis out to the outside's first ring. Without a cut, a profile
    // starting on the axis gives two equal rings, and no base is added.
    const MeshRing edge = curveRing(frame, frame.cut.t);
    const std::array<MeshRing, 2> disc = {flatRing(0.0, edge.height, -1.0, edge.v),
                                          flatRing(edge.radius, edge.height, -1.0, edge.v)};
    return addPiece(shape, disc, true);
}

// Unit normal to the right of the way from a to b: out of the solid.
Planar rightOf(Planar a, Planar b)
{
    // Going up a wall, from (10,0) to (10,5), gives dh 5 and dr 0, so the normal is (1,0):
    // outward.
    const double dr = b.radius - a.radius;
    const double dh = b.height - a.height;
    const double length = std::hypot(dr, dh);
    return {dh / length, -dr / length};
}

bool isCrease(Planar a, Planar b, Planar c)
{
    const Planar n1 = rightOf(a, b);
    const Planar n2 = rightOf(b, c);
    // The cosine of 30 degrees is about 0.866. A floor meeting a vertical wall has segment normals
    // (0,1) and (1,0), whose product 0 makes a crease.
    return n1.radius * n2.radius + n1.height * n2.height <
           std::cos(CREASE_DEGREES * std::numbers::pi / 180.0);
}

// The inside, from the rim's inner edge to the axis, split at its corners.
bool addInside(MeshShape& shape, const Frame& frame, std::span<const Planar> edge)
{
    // Each ring's normal is the unnormalised sum of the normals of its segments on either side.
    // meshShapeNormal normalises it later.
    std::vector<MeshRing> rings;
    const std::size_t last = edge.size() - 1;
    for (std::size_t k = 0; k <= last; ++k) {
        Planar normal = {0.0, 0.0};
        if (k > 0) {
            const Planar n = rightOf(edge[k - 1], edge[k]);
            normal = {normal.radius + n.radius, normal.height + n.height};
        }
        // Only interior points can be creases. At a crease, the ring ending the piece keeps only
        // the incoming segment's normal.
        const bool crease = k > 0 && k < last && isCrease(edge[k - 1], edge[k], edge[k + 1]);
        if (k < last && !crease) {
            const Planar n = rightOf(edge[k], edge[k + 1]);
            normal = {normal.radius + n.radius, normal.height + n.height};
        }
        const double height = edge[k].height - frame.cut.heightMm;
        rings.push_back({.radius = edge[k].radius,
                         .height = height,
                         .normalRadial = normal.radius,
                         .normalAxial = normal.height,
                         .v = height / frame.tall,
                         .pole = edge[k].radius == 0.0,
                         .byHeight = true});
        if (crease) {
            if (!addPiece(shape, rings, false)) {
                return false;
            }
            const Planar n = rightOf(edge[k], edge[k + 1]);
            // The next piece restarts at the same point, facing along the outgoing segment, so the
            // corner stays sharp.
            rings = {{.radius = edge[k].radius,
                      .height = height,
                      .normalRadial = n.radius,
                      .normalAxial = n.height,
                      .v = height / frame.tall,
                      .pole = false,
                      .byHeight = true}};
        }
    }
    return addPiece(shape, rings, false);
}

bool addTop(MeshShape& shape, const Frame& frame, const MeshRequest& request, MeshProblem& problem)
{
    const MeshRing mouth = curveRing(frame, 1.0);
    // No wall: a flat upward lid from the mouth's radius in to the axis.
    if (request.shaping.wallMm <= 0.0) {
        const std::array<MeshRing, 2> lid = {flatRing(mouth.radius, mouth.height, 1.0, mouth.v),
                                             flatRing(0.0, mouth.height, 1.0, mouth.v)};
        return addPiece(shape, lid, true);
    }
    if (mouth.pole) {
        std::snprintf(problem.data(), problem.size(),
                      "the vase is closed at its mouth: a wall would seal its cavity inside");
        return false;
    }
    // findCavity fills the first cavity.points entries of this buffer.
    std::vector<Planar> edge(MESH_MAX_RINGS);
    Cavity cavity = {.edge = edge, .points = 0, .volumeMm3 = 0.0};
    const CavityRequest cavityRequest = {.sized = &frame.sized,
                                         .cutMm = frame.cut.heightMm,
                                         .cutT = frame.cut.t,
                                         .wallMm = request.shaping.wallMm,
                                         .floorMm = request.shaping.floorMm,
                                         .toleranceMm = request.toleranceMm};
    if (!findCavity(cavityRequest, cavity, problem)) {
        return false;
    }
    const double rimHeight = mouth.height;
    // A flat upward ring from the outer mouth in to the cavity's first edge point. It is not a
    // cap.
    const std::array<MeshRing, 2> rim = {
        flatRing(mouth.radius, rimHeight, 1.0, mouth.v),
        flatRing(edge[0].radius, rimHeight, 1.0, mouth.v),
    };
    return addPiece(shape, rim, false) &&
           addInside(shape, frame, std::span<const Planar>(edge).first(cavity.points));
}

}  // namespace

bool findPrintCut(const SizedCurve& sized, double heightMm, PrintCut& cut, MeshProblem& problem)
{
    // Zeroed first, so a request without a cut, or a failed one, leaves t and height at 0.
    cut = {.heightMm = 0.0, .t = 0.0};
    if (heightMm <= 0.0) {
        return true;
    }
    // The comparisons treat sizedPoint's heights as millimetres above the base.
    const double top = (sized.highest - sized.lowest) * sized.scale;
    if (heightMm >= top) {
        std::snprintf(problem.data(), problem.size(),
                      "a cut %g mm above the base is at or above the top of the vase, %g mm",
                      heightMm, top);
        return false;
    }
    const auto above = [&](double t) { return sizedPoint(sized, t).height >= heightMm; };
    // The cut is accepted only when the profile starts below it, changes side exactly once and
    // ends above it. A start already above counts one crossing, so any later change makes two.
    // `low` keeps the sample just before the last change.
    int crossings = above(0.0) ? 1 : 0;
    double low = 0.0;
    for (int k = 1; k <= CUT_SAMPLES; ++k) {
        const double t = static_cast<double>(k) / CUT_SAMPLES;
        if (above(t) != above(t - 1.0 / CUT_SAMPLES)) {
            ++crossings;
            low = t - 1.0 / CUT_SAMPLES;
        }
    }
    if (crossings != 1 || !above(1.0)) {
        std::snprintf(problem.data(), problem.size(),
                      "a cut %g mm above the base crosses the side of this vase more than once",
                      heightMm);
        return false;
    }
    double high = low + 1.0 / CUT_SAMPLES;
    // Bisection keeps above(high) true and above(low) false. Returning `high` puts the cut point
    // on the side at or above the cut.
    for (int round = 0; round < CUT_ROUNDS; ++round) {
        const double middle = 0.5 * (low + high);
        (above(middle) ? high : low) = middle;
    }
    cut = {.heightMm = heightMm, .t = high};
    return true;
}

bool buildPrintRings(const MeshRequest& request, const SizedCurve& sized, int alongSteps,
                     MeshShape& shape, MeshProblem& problem)
{
    PrintCut cut = {};
    if (!findPrintCut(sized, request.shaping.flatBaseMm, cut, problem)) {
        return false;
    }
    const Frame frame = {.sized = sized,
                         .cut = cut,
                         .tall = (sized.highest - sized.lowest) * sized.scale - cut.heightMm};
    shape.rings = 0;
    shape.pieces = 0;
    shape.flipped = false;
    const bool placed = addBase(shape, frame) && addOutside(shape, frame, alongSteps);
    if (!placed) {
        std::snprintf(problem.data(), problem.size(), "the vase needs more than %d rings",
                      MESH_MAX_RINGS);
        return false;
    }
    // Cleared so that, after addTop, an empty reason means addPiece ran out of room, while
    // findCavity and the mouth check leave their own reason.
    problem[0] = '\0';
    if (!addTop(shape, frame, request, problem)) {
        if (problem[0] == '\0') {
            std::snprintf(problem.data(), problem.size(), "the vase needs more than %d rings",
                          MESH_MAX_RINGS);
        }
        return false;
    }
    return true;
}
