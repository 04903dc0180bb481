// The cavity by polygon clipping (Clipper): the piece's meridian, less the
// band within the wall of the profile (the profile's offset, round at its
// ends and trimmed where it would cross itself), less what lies below the
// floor. The band comes from a finer copy of the profile than the files'
// rings, and the cavity's edge is then thinned to the tolerance.
#include "mesh_cavity.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "mesh_steps.h"

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Clipper's integers: 10 nm, so that a vase 10 m across keeps to its fast range.
constexpr double UNITS_PER_MM = 1e5;
// A point this close to the axis or to the mouth's height lies on it.
constexpr cInt ON_LINE = 2;
// A turn sharper than this is a corner that thinning keeps.
constexpr double CORNER_DEGREES = 20.0;
// How far thinning looks ahead from each point it keeps: each look checks
// every point it would skip again.
constexpr int LOOK_AHEAD = 64;

cInt toUnits(double mm) { return std::llround(mm * UNITS_PER_MM); }

void addPoint(Path& path, Planar p)
{
    const IntPoint point(toUnits(p.radius), toUnits(p.height));
    if (path.empty() || path.back() != point) {
        path.push_back(point);
    }
}

// The piece's meridian: from the axis at its base, round the outside to the
// mouth and back to the axis.
Path pieceOutline(const CavityRequest& request, int steps)
{
    const SizedCurve& sized = *request.sized;
    Path path;
    Planar base = sizedPoint(sized, request.cutT);
    if (request.cutMm > 0.0) {
        base.height = request.cutMm;
    }
    addPoint(path, {0.0, base.height});
    addPoint(path, base);
    for (int i = 1; i <= steps; ++i) {
        addPoint(path, sizedPoint(sized, request.cutT + (1.0 - request.cutT) * i / steps));
    }
    addPoint(path, {0.0, sizedPoint(sized, 1.0).height});
    return path;
}

// The band within the wall of the whole profile, as the outside's surface
// of revolution is the whole profile turned.
Paths wallBand(const CavityRequest& request, int steps)
{
    Path curve;
    for (int i = 0; i <= steps; ++i) {
        addPoint(curve, sizedPoint(*request.sized, static_cast<double>(i) / steps));
    }
    constexpr double MITRE_LIMIT = 2.0;
    ClipperLib::ClipperOffset offset(MITRE_LIMIT, ARC_SHARE * request.toleranceMm * UNITS_PER_MM);
    offset.AddPath(curve, ClipperLib::jtRound, ClipperLib::etOpenRound);
    Paths band;
    offset.Execute(band, request.wallMm * UNITS_PER_MM);
    return band;
}

// Everything at or above the floor's top, wider than the piece on all sides.
Path aboveFloor(const CavityRequest& request, const Path& outline)
{
    cInt far = toUnits(request.wallMm + request.floorMm + 1.0);
    for (const IntPoint& p : outline) {
        far = std::max({far, std::llabs(p.X) * 2, std::llabs(p.Y) * 2});
    }
    const cInt floorTop = toUnits(request.cutMm + request.floorMm);
    return {IntPoint(-far, floorTop), IntPoint(far, floorTop), IntPoint(far, far),
            IntPoint(-far, far)};
}

bool cavityParts(const CavityRequest& request, ClipperLib::PolyTree& parts)
{
    const StepChoice fine =
        alongSteps(*request.sized, 0.0, 1.0, FINE_SHARE * request.toleranceMm, FINE_MAX_STEPS);
    const Path outline = pieceOutline(request, fine.steps);
    Paths above;
    ClipperLib::Clipper floor;
    floor.AddPath(outline, ClipperLib::ptSubject, true);
    floor.AddPath(aboveFloor(request, outline), ClipperLib::ptClip, true);
    floor.Execute(ClipperLib::ctIntersection, above, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
    ClipperLib::Clipper hollow;
    // Parts that meet at a point come out as parts of their own.
    hollow.StrictlySimple(true);
    hollow.AddPaths(above, ClipperLib::ptSubject, true);
    hollow.AddPaths(wallBand(request, fine.steps), ClipperLib::ptClip, true);
    return hollow.Execute(ClipperLib::ctDifference, parts, ClipperLib::pftNonZero,
                          ClipperLib::pftNonZero);
}

double pathArea(const Path& path)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const IntPoint& a = path[i];
        const IntPoint& b = path[(i + 1) % path.size()];
        twice += static_cast<double>(a.X) * static_cast<double>(b.Y) -
                 static_cast<double>(b.X) * static_cast<double>(a.Y);
    }
    return twice / 2.0;
}

// The solid of revolution the closed path bounds, by Pappus: pi times the
// integral of r^2 dh round it, counter-clockwise.
double turnedVolume(const Path& path)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const double ra = static_cast<double>(path[i].X) / UNITS_PER_MM;
        const double ha = static_cast<double>(path[i].Y) / UNITS_PER_MM;
        const double rb = static_cast<double>(path[(i + 1) % path.size()].X) / UNITS_PER_MM;
        const double hb = static_cast<double>(path[(i + 1) % path.size()].Y) / UNITS_PER_MM;
        sum += (ra * ra + ra * rb + rb * rb) * (hb - ha);
    }
    return std::numbers::pi * sum / 3.0;
}

struct Corners {
    std::size_t mouth;  // the rim's inner edge
    std::size_t axis;   // where the floor meets the axis
};

bool onAxis(const IntPoint& p) { return std::llabs(p.X) <= ON_LINE; }

bool onMouth(const IntPoint& p, cInt mouth) { return std::llabs(p.Y - mouth) <= ON_LINE; }

// The cavity opens through the mouth as one hollow when its edge meets the
// axis and the mouth's height only along the two sides of the corner they
// make: the opening and the axis below it.
bool openCorners(const Path& path, cInt mouth, Corners& corners)
{
    const std::size_t n = path.size();
    std::size_t top = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (onAxis(path[i]) && onMouth(path[i], mouth)) {
            top = i;
        }
    }
    if (top == n) {
        return false;
    }
    corners = {.mouth = (top + n - 1) % n, .axis = (top + 1) % n};
    for (std::size_t i = 0; i < n; ++i) {
        const bool touches = onAxis(path[i]) || onMouth(path[i], mouth);
        const bool allowed = i == top || (i == corners.mouth && !onAxis(path[i])) ||
                             (i == corners.axis && !onMouth(path[i], mouth));
        if (touches != allowed) {
            return false;
        }
    }
    return onMouth(path[corners.mouth], mouth) && onAxis(path[corners.axis]);
}

double turnDegrees(Planar a, Planar b, Planar c)
{
    const double d1r = b.radius - a.radius;
    const double d1h = b.height - a.height;
    const double d2r = c.radius - b.radius;
    const double d2h = c.height - b.height;
    return std::abs(std::atan2(d1r * d2h - d1h * d2r, d1r * d2r + d1h * d2h)) * 180.0 /
           std::numbers::pi;
}

// Whether the points strictly between `from` and `to` may all go: none is a
// corner and none lies farther than the budget from the chord.
bool canSkip(const std::vector<Planar>& points, std::size_t from, std::size_t to, double budget)
{
    for (std::size_t k = from + 1; k < to; ++k) {
        if (turnDegrees(points[k - 1], points[k], points[k + 1]) > CORNER_DEGREES ||
            segmentDistance(points[k], points[from], points[to]) > budget) {
            return false;
        }
    }
    return true;
}

// Keeps the fewest points, greedily, whose chords stay within the budget
// of the edge; false when more than `out` holds would be needed.
bool thinEdge(const std::vector<Planar>& points, double budget, Cavity& cavity)
{
    std::size_t kept = 0;
    std::size_t at = 0;
    for (;;) {
        if (kept >= cavity.edge.size()) {
            return false;
        }
        cavity.edge[kept++] = points[at];
        if (at + 1 >= points.size()) {
            break;
        }
        std::size_t next = at + 1;
        const std::size_t last = std::min(points.size() - 1, at + LOOK_AHEAD);
        for (std::size_t to = at + 2; to <= last && canSkip(points, at, to, budget); ++to) {
            next = to;
        }
        at = next;
    }
    cavity.points = static_cast<int>(kept);
    return true;
}

// The edge from the rim's inner edge down to the axis, in millimetres,
// exactly on the mouth's height and on the axis at its ends.
std::vector<Planar> edgeFrom(const Path& path, const Corners& corners, double mouthMm)
{
    std::vector<Planar> points;
    const std::size_t n = path.size();
    for (std::size_t i = corners.mouth;; i = (i + n - 1) % n) {
        points.push_back({static_cast<double>(path[i].X) / UNITS_PER_MM,
                          static_cast<double>(path[i].Y) / UNITS_PER_MM});
        if (i == corners.axis) {
            break;
        }
    }
    points.front().height = mouthMm;
    points.back().radius = 0.0;
    return points;
}

void sayNoCavity(const CavityRequest& request, MeshProblem& problem)
{
    std::snprintf(problem.data(), problem.size(),
                  "a wall of %g mm with a floor of %g mm leaves no cavity inside the vase",
                  request.wallMm, request.floorMm);
}

void saySealed(const CavityRequest& request, MeshProblem& problem)
{
    std::snprintf(problem.data(), problem.size(),
                  "a wall of %g mm closes the vase below its mouth: the cavity would be sealed "
                  "inside",
                  request.wallMm);
}

}  // namespace

bool findCavity(const CavityRequest& request, Cavity& cavity, MeshProblem& problem)
{
    ClipperLib::PolyTree parts;
    if (!cavityParts(request, parts) || parts.ChildCount() == 0) {
        sayNoCavity(request, problem);
        return false;
    }
    Path path = parts.Childs[0]->Contour;
    if (parts.ChildCount() > 1 || parts.Childs[0]->ChildCount() > 0) {
        saySealed(request, problem);
        return false;
    }
    if (pathArea(path) < 0.0) {
        std::ranges::reverse(path);
    }
    const double mouthMm = sizedPoint(*request.sized, 1.0).height;
    Corners corners = {};
    if (!openCorners(path, toUnits(mouthMm), corners)) {
        saySealed(request, problem);
        return false;
    }
    cavity.volumeMm3 = turnedVolume(path);
    const std::vector<Planar> edge = edgeFrom(path, corners, mouthMm);
    if (!thinEdge(edge, THINNING_SHARE * request.toleranceMm, cavity)) {
        std::snprintf(problem.data(), problem.size(),
                      "the inside would need more than %zu rings: give a larger tolerance",
                      cavity.edge.size());
        return false;
    }
    return true;
}
