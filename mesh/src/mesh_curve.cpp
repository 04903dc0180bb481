#include "mesh_curve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace {

using PointArray = std::array<Planar, PROFILE_MAX_POINTS>;

// de Casteljau over the first `count` points. A step of a level's pass
// hands the point it read on to the next, which then reads one point: the
// figures of the panel make some 60 000 constructions a key.
Planar evaluate(PointArray points, int count, double v)
{
    const std::span<Planar> p(points);
    const std::size_t levels = count > 1 ? static_cast<std::size_t>(count) - 1 : 0;
    for (std::size_t level = levels; level > 0; --level) {
        Planar next = p[0];
        for (std::size_t i = 0; i < level; ++i) {
            const Planar here = next;
            next = p[i + 1];
            p[i] = {(1.0 - v) * here.radius + v * next.radius,
                    (1.0 - v) * here.height + v * next.height};
        }
    }
    return p[0];
}

// What the sized curve takes from even samples of the curve, all from one
// walk along it: its highest and lowest samples, and twice the solid's
// volume over 2 pi, by frustums between them, whose sign tells whether the
// profile rises from base to rim or falls.
struct CurveSamples {
    CurveMaximum highest;
    CurveMaximum lowest;  // of the height negated
    double doubledVolume;
};

CurveSamples walkCurve(const MeshCurve& curve)
{
    Planar a = curvePoint(curve, 0.0);
    CurveSamples samples = {
        .highest = {0.0, a.height}, .lowest = {0.0, -a.height}, .doubledVolume = 0.0};
    for (int k = 1; k <= CURVE_SAMPLES; ++k) {
        const double v = static_cast<double>(k) / CURVE_SAMPLES;
        const Planar b = curvePoint(curve, v);
        if (b.height > samples.highest.value) {
            samples.highest = {v, b.height};
        }
        if (-b.height > samples.lowest.value) {
            samples.lowest = {v, -b.height};
        }
        const double ra = std::max(a.radius, 0.0);
        const double rb = std::max(b.radius, 0.0);
        samples.doubledVolume += (ra * ra + ra * rb + rb * rb) * (b.height - a.height);
        a = b;
    }
    return samples;
}

}  // namespace

MeshCurve meshCurve(std::span<const ProfilePoint> profile)
{
    MeshCurve curve = {};
    curve.count = static_cast<int>(std::min(profile.size(), curve.points.size()));
    for (int i = 0; i < curve.count; ++i) {
        curve.points[i] = {profile[i].radius, profile[i].height};
    }
    return curve;
}

Planar curvePoint(const MeshCurve& curve, double v)
{
    return evaluate(curve.points, curve.count, v);
}

Planar curveDirection(const MeshCurve& curve, double v)
{
    PointArray differences = curve.points;
    int count = curve.count;
    for (int order = 1; count > 1; ++order) {
        --count;
        for (int i = 0; i < count; ++i) {
            differences[i] = {differences[i + 1].radius - differences[i].radius,
                              differences[i + 1].height - differences[i].height};
        }
        const Planar d = evaluate(differences, count, v);
        if (d.radius != 0.0 || d.height != 0.0) {
            const double sign = (v == 1.0 && order % 2 == 0) ? -1.0 : 1.0;
            const double length = std::hypot(d.radius, d.height);
            return {sign * d.radius / length, sign * d.height / length};
        }
    }
    return {0.0, 1.0};
}

SizedCurve sizedCurve(std::span<const ProfilePoint> profile, double heightMm)
{
    SizedCurve sized = {};
    sized.curve = meshCurve(profile);
    const MeshCurve& curve = sized.curve;
    // One walk for all three: each costs a de Casteljau construction a sample.
    const CurveSamples samples = walkCurve(curve);
    sized.highest = narrowedMaximum([&](double v) { return curvePoint(curve, v).height; }, 0.0, 1.0,
                                    CURVE_SAMPLES, samples.highest)
                        .value;
    sized.lowest = -narrowedMaximum([&](double v) { return -curvePoint(curve, v).height; }, 0.0,
                                    1.0, CURVE_SAMPLES, samples.lowest)
                        .value;
    sized.scale = sized.highest > sized.lowest ? heightMm / (sized.highest - sized.lowest) : 0.0;
    sized.reversed = samples.doubledVolume < 0.0;
    return sized;
}

double sizedV(const SizedCurve& sized, double t) { return sized.reversed ? 1.0 - t : t; }

Planar sizedPoint(const SizedCurve& sized, double t)
{
    const Planar p = curvePoint(sized.curve, sizedV(sized, t));
    return {std::max(p.radius, 0.0) * sized.scale, (p.height - sized.lowest) * sized.scale};
}

Planar sizedDirection(const SizedCurve& sized, double t)
{
    const Planar d = curveDirection(sized.curve, sizedV(sized, t));
    return sized.reversed ? Planar{-d.radius, -d.height} : d;
}
