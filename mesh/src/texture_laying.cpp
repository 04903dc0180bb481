// How a picture lies on the vase: how often around and where it starts,
// and the polynomials that lay it by length, fitted in double precision to
// the profile's length and the quarter arc's angle.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "mesh/vase_mesh.h"
#include "mesh_columns.h"
#include "mesh_curve.h"

namespace {

// Samples of the curves the polynomials are fitted to.
constexpr int FIT_SAMPLES = 256;
// Chords a sample's length is measured by.
constexpr int CHORDS_PER_SAMPLE = 4;

using FitSamples = std::array<double, FIT_SAMPLES + 1>;
using Values = std::array<double, LAYING_MAX_ORDER>;

// The Bernstein basis of `order` control values at t.
Values bernstein(int order, double t)
{
    Values basis = {};
    basis[0] = 1.0;
    for (int degree = 1; degree < order; ++degree) {
        for (int i = degree; i >= 0; --i) {
            const double from = i < degree ? basis[i] * (1.0 - t) : 0.0;
            basis[i] = from + (i > 0 ? basis[i - 1] * t : 0.0);
        }
    }
    return basis;
}

// Least squares of the Bernstein polynomial through the samples, its first
// and last values held at 0 and 1 so that the picture's edges sit on the
// base, the rim and the quarters' seams exactly.
Values fitEnds(const FitSamples& samples, int order)
{
    const int unknowns = order - 2;
    std::array<std::array<double, LAYING_MAX_ORDER + 1>, LAYING_MAX_ORDER> system = {};
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const double t = static_cast<double>(k) / FIT_SAMPLES;
        const Values basis = bernstein(order, t);
        const double rest = samples[k] - basis[order - 1];
        for (int i = 0; i < unknowns; ++i) {
            for (int j = 0; j < unknowns; ++j) {
                system[i][j] += basis[i + 1] * basis[j + 1];
            }
            system[i][unknowns] += basis[i + 1] * rest;
        }
    }
    // Gaussian elimination with partial pivoting.
    for (int column = 0; column < unknowns; ++column) {
        int pivot = column;
        for (int row = column + 1; row < unknowns; ++row) {
            if (std::abs(system[row][column]) > std::abs(system[pivot][column])) {
                pivot = row;
            }
        }
        std::swap(system[column], system[pivot]);
        for (int row = column + 1; row < unknowns; ++row) {
            const double factor = system[row][column] / system[column][column];
            for (int k = column; k <= unknowns; ++k) {
                system[row][k] -= factor * system[column][k];
            }
        }
    }
    Values values = {};
    values[order - 1] = 1.0;
    for (int row = unknowns - 1; row >= 0; --row) {
        double sum = system[row][unknowns];
        for (int k = row + 1; k < unknowns; ++k) {
            sum -= system[row][k] * values[k + 1];
        }
        values[row + 1] = sum / system[row][row];
    }
    return values;
}

// The share of the profile's length below v, at each sample.
bool lengthShares(std::span<const ProfilePoint> profile, FitSamples& shares)
{
    shares[0] = 0.0;
    const MeshCurve curve = meshCurve(profile);
    Planar before = curvePoint(curve, 0.0);
    constexpr int CHORDS = FIT_SAMPLES * CHORDS_PER_SAMPLE;
    double length = 0.0;
    for (int i = 1; i <= CHORDS; ++i) {
        const Planar at = curvePoint(curve, gridParameter(i, CHORDS));
        length += std::hypot(at.radius - before.radius, at.height - before.height);
        before = at;
        if (i % CHORDS_PER_SAMPLE == 0) {
            shares[i / CHORDS_PER_SAMPLE] = length;
        }
    }
    if (!(length > 0.0)) {
        return false;
    }
    std::ranges::transform(shares, shares.begin(),
                           [length](double share) { return share / length; });
    return true;
}

// The share of the quarter turn at u, by the arc's angle.
void angleShares(FitSamples& shares)
{
    for (std::size_t k = 0; k < shares.size(); ++k) {
        const MeshColumn column = arcColumn(gridParameter(static_cast<int>(k), FIT_SAMPLES));
        shares[k] = std::atan2(column.z, column.x) / (std::numbers::pi / 2.0);
    }
}

}  // namespace

double layingValue(const Values& values, int order, double t)
{
    Values points = values;
    for (int level = order - 1; level > 0; --level) {
        for (int i = 0; i < level; ++i) {
            points[i] = ((1.0 - t) * points[i]) + (t * points[i + 1]);
        }
    }
    return points[0];
}

TextureLaying textureLaying(std::span<const ProfilePoint> profile, TextureWrap wrap, int order)
{
    const int fitted = std::clamp(order, 2, LAYING_MAX_ORDER);
    if (!wrap.byLength || fitted <= 2) {
        return PARAMETER_LAYING;
    }
    TextureLaying laying = PARAMETER_LAYING;
    FitSamples samples = {};
    if (lengthShares(profile, samples)) {
        laying.alongOrder = fitted;
        laying.along = fitEnds(samples, fitted);
    }
    angleShares(samples);
    laying.acrossOrder = fitted;
    laying.across = fitEnds(samples, fitted);
    return laying;
}

QuarterSpan quarterTextureSpan(TextureWrap wrap, int quarter)
{
    const double share = wrap.wraps / static_cast<double>(MESH_QUARTERS);
    // Each quarter is the first turned a quarter further about +Y, which
    // runs against the arc's u (+X towards +Z): the quarters follow one
    // another around the vase as 0, 3, 2, 1.
    const int place = (MESH_QUARTERS - quarter) % MESH_QUARTERS;
    double from = std::fmod(wrap.start + (place * share), 1.0);
    if (from < 0.0) {
        from += 1.0;
    }
    return {.from = from, .to = from + share};
}

TextureWrap centredWrap(int wraps)
{
    // The front is where the first quarter ends: the picture's middle there.
    const double start = 0.5 - (wraps / static_cast<double>(MESH_QUARTERS));
    return {.wraps = wraps, .start = start - std::floor(start), .byLength = true};
}

TextureWrap pictureWrap(std::span<const ProfilePoint> profile, double aspect)
{
    // The profile's length and its mean radius along it, by the chords of
    // a fine polyline.
    constexpr int SAMPLES = 1024;
    double length = 0.0;
    double radiusTimesLength = 0.0;
    const MeshCurve curve = meshCurve(profile);
    Planar before = curvePoint(curve, 0.0);
    for (int i = 1; i <= SAMPLES; ++i) {
        const Planar at = curvePoint(curve, gridParameter(i, SAMPLES));
        const double chord = std::hypot(at.radius - before.radius, at.height - before.height);
        length += chord;
        radiusTimesLength += chord * std::max(0.0, (at.radius + before.radius) / 2.0);
        before = at;
    }
    const double girth = length > 0.0 ? 2.0 * std::numbers::pi * radiusTimesLength / length : 0.0;
    int best = TEXTURE_WRAPS.back();
    double leastStretch = HUGE_VAL;
    for (const int wraps : TEXTURE_WRAPS) {
        const double copyAspect = girth / wraps / length;
        const double stretch = std::abs(std::log(copyAspect / aspect));
        if (stretch < leastStretch) {
            leastStretch = stretch;
            best = wraps;
        }
    }
    TextureWrap wrap = centredWrap(best);
    wrap.byLength = true;
    return wrap;
}
