#include "mesh_curve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

using PointArray = std::array<Planar, PROFILE_MAX_POINTS>;

// de Casteljau over the first `count` points.
Planar evaluate(PointArray points, int count, double v)
{
    for (int level = count - 1; level > 0; --level) {
        for (int i = 0; i < level; ++i) {
            points[i] = {(1.0 - v) * points[i].radius + v * points[i + 1].radius,
                         (1.0 - v) * points[i].height + v * points[i + 1].height};
        }
    }
    return points[0];
}

// Twice the solid's volume over 2 pi, by frustums between even samples: its
// sign tells whether the profile rises from base to rim or falls.
double signedVolume(const MeshCurve& curve)
{
    double sum = 0.0;
    Planar a = curvePoint(curve, 0.0);
    for (int k = 1; k <= CURVE_SAMPLES; ++k) {
        const Planar b = curvePoint(curve, static_cast<double>(k) / CURVE_SAMPLES);
        const double ra = std::max(a.radius, 0.0);
        const double rb = std::max(b.radius, 0.0);
        sum += (ra * ra + ra * rb + rb * rb) * (b.height - a.height);
        a = b;
    }
    return sum;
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
    sized.highest =
        curveMaximum([&](double v) { return curvePoint(curve, v).height; }, 0.0, 1.0, CURVE_SAMPLES)
            .value;
    sized.lowest = -curveMaximum([&](double v) { return -curvePoint(curve, v).height; }, 0.0, 1.0,
                                 CURVE_SAMPLES)
                        .value;
    sized.scale = sized.highest > sized.lowest ? heightMm / (sized.highest - sized.lowest) : 0.0;
    sized.reversed = signedVolume(curve) < 0.0;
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
