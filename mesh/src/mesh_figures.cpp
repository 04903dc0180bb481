// The maker's figures from the profile's curve at the real size: extents
// and the base by sampling and narrowing down, the volume by Pappus over
// many frustums (less the cavity's, from its edge), the overhang from the
// curve's direction.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "mesh/print_figures.h"
#include "mesh_cavity.h"
#include "mesh_curve.h"
#include "mesh_print.h"

namespace {

constexpr int VOLUME_STEPS = 16384;
constexpr int REFINE_SAMPLES = 16;
constexpr int ROUNDS = 80;
// Closer to the axis than this, in millimetres, is on it.
constexpr double ON_AXIS_MM = 1e-6;

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// How far the outside leans from vertical at t where it faces downward, in
// degrees; -1 where it faces up or sideways.
double leanAt(const SizedCurve& sized, double t)
{
    const Planar d = sizedDirection(sized, t);
    return d.radius > 0.0 ? degrees(std::asin(std::min(1.0, d.radius))) : -1.0;
}

double solidVolume(const SizedCurve& sized, const PrintCut& cut)
{
    double sum = 0.0;
    Planar a = sizedPoint(sized, cut.t);
    a.height = std::max(a.height, cut.heightMm);
    for (int k = 1; k <= VOLUME_STEPS; ++k) {
        const Planar b = sizedPoint(sized, cut.t + (1.0 - cut.t) * k / VOLUME_STEPS);
        sum += (a.radius * a.radius + a.radius * b.radius + b.radius * b.radius) *
               (b.height - a.height);
        a = b;
    }
    return std::numbers::pi * sum / 3.0;
}

// The first t from `low` where the height reaches `height`, between two
// samples that straddle it.
double crossing(const SizedCurve& sized, double low, double high, double height)
{
    for (int round = 0; round < ROUNDS; ++round) {
        const double middle = 0.5 * (low + high);
        (sizedPoint(sized, middle).height >= height ? high : low) = middle;
    }
    return high;
}

struct Overhang {
    bool found;
    double degrees;
    double t;
};

Overhang steepest(const SizedCurve& sized, const PrintCut& cut)
{
    const double lowest = cut.heightMm + PRINT_FIRST_LAYER_MM;
    const auto lean = [&](double t) {
        return sizedPoint(sized, t).height >= lowest ? leanAt(sized, t) : -1.0;
    };
    Overhang best = {.found = false, .degrees = -1.0, .t = cut.t};
    const double step = (1.0 - cut.t) / CURVE_SAMPLES;
    for (int k = 0; k <= CURVE_SAMPLES; ++k) {
        const double t = cut.t + step * k;
        double candidate = t;
        // Where the outside rises through the first layer, the layer's own
        // height is a candidate: a dome leans most there.
        if (k > 0 && sizedPoint(sized, t).height >= lowest &&
            sizedPoint(sized, t - step).height < lowest) {
            candidate = crossing(sized, t - step, t, lowest);
        }
        const double value = lean(candidate);
        if (value > best.degrees) {
            best = {.found = value >= 0.0, .degrees = value, .t = candidate};
        }
    }
    if (best.found) {
        const CurveMaximum refined = curveMaximum(lean, std::max(cut.t, best.t - step),
                                                  std::min(1.0, best.t + step), REFINE_SAMPLES);
        if (refined.value > best.degrees) {
            best = {.found = true, .degrees = refined.value, .t = refined.t};
        }
    }
    return best;
}

// Heights and radii along the whole curve, for the hint's cuts.
struct Samples {
    std::array<Planar, CURVE_SAMPLES + 1> points;
};

void sampleCurve(const SizedCurve& sized, Samples& samples)
{
    for (int k = 0; k <= CURVE_SAMPLES; ++k) {
        samples.points[k] = sizedPoint(sized, static_cast<double>(k) / CURVE_SAMPLES);
    }
}

// Where a cut at `height` meets the curve, when it crosses it once.
bool cutOnce(const SizedCurve& sized, const Samples& samples, double height, double& t)
{
    int crossings = samples.points[0].height >= height ? 1 : 0;
    int at = 0;
    for (int k = 1; k <= CURVE_SAMPLES; ++k) {
        if ((samples.points[k].height >= height) != (samples.points[k - 1].height >= height)) {
            ++crossings;
            at = k;
        }
    }
    if (crossings != 1 || samples.points[CURVE_SAMPLES].height < height || at == 0) {
        return false;
    }
    t = crossing(sized, static_cast<double>(at - 1) / CURVE_SAMPLES,
                 static_cast<double>(at) / CURVE_SAMPLES, height);
    return true;
}

// The least whole millimetre whose cut leans no more than the hint's angle,
// or the highest the hint goes to.
void hint(const SizedCurve& sized, double heightMm, PrintFigures& figures)
{
    Samples samples;
    sampleCurve(sized, samples);
    const int most = static_cast<int>(std::floor(heightMm * PRINT_HINT_MOST_SHARE));
    figures.hinted = false;
    for (int cut = 1; cut <= most; ++cut) {
        double t = 0.0;
        if (!cutOnce(sized, samples, cut, t)) {
            continue;
        }
        figures.hinted = true;
        figures.hintCutMm = cut;
        figures.hintBaseMm = 2.0 * sizedPoint(sized, t).radius;
        if (leanAt(sized, t) <= PRINT_HINT_LEAN_DEGREES) {
            return;
        }
    }
}

double cavityVolume(const MeshRequest& request, const SizedCurve& sized, const PrintCut& cut,
                    MeshProblem& problem, bool& made)
{
    made = true;
    if (request.shaping.wallMm <= 0.0) {
        return 0.0;
    }
    std::vector<Planar> edge(MESH_MAX_RINGS);
    Cavity cavity = {.edge = edge, .points = 0, .volumeMm3 = 0.0};
    const CavityRequest cavityRequest = {.sized = &sized,
                                         .cutMm = cut.heightMm,
                                         .cutT = cut.t,
                                         .wallMm = request.shaping.wallMm,
                                         .floorMm = request.shaping.floorMm,
                                         // A tenth of a cubic centimetre is
                                         // printed: the default tolerance is
                                         // ample, whatever the mesh's.
                                         .toleranceMm = MESH_DEFAULT_TOLERANCE_MM};
    made = findCavity(cavityRequest, cavity, problem);
    return cavity.volumeMm3;
}

void standing(const SizedCurve& sized, const PrintCut& cut, PrintFigures& figures)
{
    const Planar base = sizedPoint(sized, cut.t);
    figures.baseMm = 0.0;
    if (cut.heightMm > 0.0 || base.height <= 0.0) {
        figures.baseMm = 2.0 * base.radius;
    }
    const auto depth = [&](double t) { return -sizedPoint(sized, t).height; };
    const double lowestT = curveMaximum(depth, 0.0, 1.0, CURVE_SAMPLES).t;
    figures.onPoint = sizedPoint(sized, lowestT).radius <= ON_AXIS_MM;
}

}  // namespace

bool measurePrint(const MeshRequest& request, PrintFigures& figures, MeshProblem& problem)
{
    figures = {};
    const SizedCurve sized = sizedCurve(request.profile, request.heightMm);
    PrintCut cut = {};
    if (!findPrintCut(sized, request.shaping.flatBaseMm, cut, problem)) {
        return false;
    }
    bool made = true;
    const double hollow = cavityVolume(request, sized, cut, problem, made);
    if (!made) {
        return false;
    }
    figures.tallMm = (sized.highest - sized.lowest) * sized.scale - cut.heightMm;
    const auto radius = [&](double t) { return sizedPoint(sized, t).radius; };
    figures.wideMm = 2.0 * curveMaximum(radius, cut.t, 1.0, CURVE_SAMPLES).value;
    figures.volumeMm3 = std::abs(solidVolume(sized, cut)) - hollow;
    standing(sized, cut, figures);
    const Overhang overhang = steepest(sized, cut);
    figures.overhangs = overhang.found;
    figures.overhangDegrees = overhang.degrees;
    figures.overhangAtMm = sizedPoint(sized, overhang.t).height - cut.heightMm;
    const Planar base = sizedPoint(sized, 0.0);
    if (cut.heightMm <= 0.0 && base.radius > 0.0 && base.height >= PRINT_FIRST_LAYER_MM) {
        // A cap above the lowest point faces straight down.
        figures.overhangs = true;
        figures.overhangDegrees = 90.0;
        figures.overhangAtMm = base.height;
    }
    if (figures.baseMm <= 0.0) {
        hint(sized, request.heightMm, figures);
    }
    return true;
}

PrintText printFiguresText(const PrintFigures& figures)
{
    constexpr double MM3_PER_CM3 = 1000.0;
    PrintText text = {};
    const int length = std::snprintf(
        text.data(), text.size(),
        "%.1f mm tall, %.1f mm wide, base %.1f mm across, %.1f cm\u00b3, ", figures.tallMm,
        figures.wideMm, figures.baseMm, figures.volumeMm3 / MM3_PER_CM3);
    const std::size_t used = length > 0 ? static_cast<std::size_t>(length) : 0;
    if (figures.overhangs) {
        std::snprintf(&text[used], text.size() - used,
                      "steepest overhang %.0f\u00b0 from vertical at %.1f mm",
                      figures.overhangDegrees, figures.overhangAtMm);
    } else {
        std::snprintf(&text[used], text.size() - used, "no overhang");
    }
    return text;
}

OverhangRanges findOverhangs(std::span<const ProfilePoint> profile, double degrees)
{
    constexpr int RANGE_SAMPLES = 1024;
    OverhangRanges found = {};
    const SizedCurve sized = sizedCurve(profile, MESH_DEFAULT_HEIGHT_MM);
    const auto over = [&](double v) { return leanAt(sized, sizedV(sized, v)) > degrees; };
    // The first v past `low` where over() turns to `to`, between two samples.
    const auto edge = [&](double low, double high, bool to) {
        for (int round = 0; round < ROUNDS; ++round) {
            const double middle = 0.5 * (low + high);
            (over(middle) == to ? high : low) = middle;
        }
        return high;
    };
    bool inside = over(0.0);
    double from = 0.0;
    for (int k = 1; k <= RANGE_SAMPLES; ++k) {
        const double v0 = static_cast<double>(k - 1) / RANGE_SAMPLES;
        const double v1 = static_cast<double>(k) / RANGE_SAMPLES;
        if (over(v1) == inside) {
            continue;
        }
        const double at = edge(v0, v1, !inside);
        if (inside && found.count < PRINT_MAX_OVERHANG_RANGES) {
            found.range[found.count++] = {from, at};
        }
        from = at;
        inside = !inside;
    }
    if (inside && found.count < PRINT_MAX_OVERHANG_RANGES) {
        found.range[found.count++] = {from, 1.0};
    }
    return found;
}
