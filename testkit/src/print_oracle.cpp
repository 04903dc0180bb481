#include "testkit/print_oracle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace print_oracle {

namespace {

// A profile has at most thirty points.
constexpr std::size_t MOST_POINTS = 30;
// So close together that the chords between them stray less than a
// hundred-thousandth of a millimetre from the curve of a vase 200 mm high.
constexpr int CURVE_SAMPLES = 40000;
constexpr double CELL_MM = 0.5;
constexpr int FINE_SAMPLES = 100000;
constexpr int PARALLEL_SAMPLES = 20000;
constexpr int ARC_SAMPLES = 2000;
constexpr int GOLDEN_ROUNDS = 48;
constexpr double GOLDEN = 0.6180339887498949;
// Pieces of the cavity's edge nearer than this are one piece, cut apart by
// sampling where the parallel crosses itself.
constexpr double JOIN_MM = 1.0;

// The Bernstein sums of the points' radii and heights of a curve of
// `count` points at t, the powers built up by products: the oracle is asked
// for a great many points.
Point bernsteinSum(const ProfileRow* rows, int count, double t)
{
    const int degree = count - 1;
    std::array<double, MOST_POINTS> down = {};
    down[degree] = 1.0;
    for (int i = degree - 1; i >= 0; --i) {
        down[i] = down[i + 1] * (1.0 - t);
    }
    Point sum = {0.0, 0.0};
    double up = 1.0;
    double binomial = 1.0;
    for (int i = 0; i <= degree; ++i) {
        const double b = binomial * up * down[i];
        sum.radius += b * rows[i].radius;
        sum.height += b * rows[i].height;
        up *= t;
        binomial = binomial * (degree - i) / (i + 1);
    }
    return sum;
}

double rawHeight(const std::vector<ProfileRow>& rows, double t)
{
    return bernsteinSum(rows.data(), static_cast<int>(rows.size()), t).height;
}

// The t in [low, high] where f is least, by golden section.
template <typename F>
double leastOf(F f, double low, double high)
{
    for (int round = 0; round < GOLDEN_ROUNDS; ++round) {
        const double a = high - GOLDEN * (high - low);
        const double b = low + GOLDEN * (high - low);
        if (f(a) < f(b)) {
            high = b;
        } else {
            low = a;
        }
    }
    return 0.5 * (low + high);
}

// The least of f over [0, 1]: the best of many samples, then narrowed.
template <typename F>
double leastOver(F f)
{
    int best = 0;
    double bestValue = f(0.0);
    for (int k = 1; k <= FINE_SAMPLES; ++k) {
        const double value = f(static_cast<double>(k) / FINE_SAMPLES);
        if (value < bestValue) {
            best = k;
            bestValue = value;
        }
    }
    const double step = 1.0 / FINE_SAMPLES;
    const double t = static_cast<double>(best) / FINE_SAMPLES;
    const double refined = leastOf(f, std::max(0.0, t - step), std::min(1.0, t + step));
    return f(refined) < f(t) ? f(refined) : f(t);
}

double unitNormalRadius(Point v) { return v.height / std::hypot(v.radius, v.height); }

double unitNormalHeight(Point v) { return -v.radius / std::hypot(v.radius, v.height); }

// The solid's meridian: the curve closed by its caps and the axis. Every
// tenth sample: the points it tells apart lie a wall away from the curve.
std::vector<Point> solidOutline(const Vase& vase)
{
    constexpr std::size_t STRIDE = 10;
    std::vector<Point> polygon = {{0.0, vase.samples.front().height}};
    for (std::size_t k = 0; k < vase.samples.size(); k += STRIDE) {
        polygon.push_back(vase.samples[k]);
    }
    polygon.push_back(vase.samples.back());
    polygon.push_back({0.0, vase.samples.back().height});
    return polygon;
}

bool insideSolid(const std::vector<Point>& polygon, Point p)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        if ((a.height > p.height) != (b.height > p.height) &&
            p.radius <
                (b.radius - a.radius) * (p.height - a.height) / (b.height - a.height) + a.radius) {
            inside = !inside;
        }
    }
    return inside;
}

// The edge of the band within `wall` of the curve, round at its ends, as a
// closed walk: out along the curve, round its end, back along the inside,
// round its start.
std::vector<Point> bandEdge(const Vase& vase, double wall)
{
    std::vector<Point> walk;
    const auto along = [&](double t, double side) {
        const Point p = at(vase, t);
        const Point v = velocity(vase, t);
        walk.push_back({p.radius + side * wall * unitNormalRadius(v),
                        p.height + side * wall * unitNormalHeight(v)});
    };
    const auto round = [&](double t, double forward) {
        const Point c = at(vase, t);
        const Point v = velocity(vase, t);
        const double length = std::hypot(v.radius, v.height);
        const Point u = {forward * v.radius / length, forward * v.height / length};
        // From the outside's side round the end to the inside's side.
        const Point n = {forward * unitNormalRadius(v), forward * unitNormalHeight(v)};
        for (int k = 0; k <= ARC_SAMPLES; ++k) {
            const double a = std::numbers::pi * (static_cast<double>(k) / ARC_SAMPLES - 0.5);
            walk.push_back({c.radius + wall * (std::cos(a) * u.radius - std::sin(a) * n.radius),
                            c.height + wall * (std::cos(a) * u.height - std::sin(a) * n.height)});
        }
    };
    for (int k = 0; k <= PARALLEL_SAMPLES; ++k) {
        along(static_cast<double>(k) / PARALLEL_SAMPLES, 1.0);
    }
    round(1.0, 1.0);
    for (int k = PARALLEL_SAMPLES; k >= 0; --k) {
        along(static_cast<double>(k) / PARALLEL_SAMPLES, -1.0);
    }
    round(0.0, -1.0);
    return walk;
}

// pi times the integral of r^2 dh along the straight piece from a to b.
double pappus(Point a, Point b)
{
    return std::numbers::pi * (a.radius * a.radius + a.radius * b.radius + b.radius * b.radius) *
           (b.height - a.height) / 3.0;
}

// The piece from a to b within heights [low, high]; false when none of it is.
bool clipToHeights(Point& a, Point& b, double low, double high)
{
    const auto cut = [](Point p, Point q, double h) {
        const double s = (h - p.height) / (q.height - p.height);
        return Point{p.radius + s * (q.radius - p.radius), h};
    };
    for (const double bound : {low, high}) {
        const bool sign = bound == low;
        const bool aIn = sign ? a.height >= bound : a.height <= bound;
        const bool bIn = sign ? b.height >= bound : b.height <= bound;
        if (!aIn && !bIn) {
            return false;
        }
        if (!aIn) {
            a = cut(a, b, bound);
        } else if (!bIn) {
            b = cut(a, b, bound);
        }
    }
    return true;
}

SampleCells sortSamples(const std::vector<Point>& samples)
{
    SampleCells cells = {.size = CELL_MM,
                         .radius0 = HUGE_VAL,
                         .height0 = HUGE_VAL,
                         .columns = 0,
                         .rows = 0,
                         .cells = {}};
    double radius1 = -HUGE_VAL;
    double height1 = -HUGE_VAL;
    for (const Point& p : samples) {
        cells.radius0 = std::min(cells.radius0, p.radius);
        cells.height0 = std::min(cells.height0, p.height);
        radius1 = std::max(radius1, p.radius);
        height1 = std::max(height1, p.height);
    }
    cells.columns = static_cast<int>((radius1 - cells.radius0) / cells.size) + 1;
    cells.rows = static_cast<int>((height1 - cells.height0) / cells.size) + 1;
    cells.cells.resize(static_cast<std::size_t>(cells.columns) * cells.rows);
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const int column = static_cast<int>((samples[k].radius - cells.radius0) / cells.size);
        const int row = static_cast<int>((samples[k].height - cells.height0) / cells.size);
        cells.cells[static_cast<std::size_t>(row) * cells.columns + column].push_back(
            static_cast<int>(k));
    }
    return cells;
}

// The sample nearest to p: the cells in growing rings round p's cell, until
// the ring lies farther than the nearest found. A ring lies at least the
// rings inside it away, plus p's way to the nearest side of its own cell:
// a point of the surface, near its cell's middle, needs no ring but its own.
std::size_t nearestSample(const Vase& vase, Point p)
{
    const SampleCells& cells = vase.cells;
    const double across = (p.radius - cells.radius0) / cells.size;
    const double up = (p.height - cells.height0) / cells.size;
    const int column = static_cast<int>(std::floor(across));
    const int row = static_cast<int>(std::floor(up));
    const double inCell = std::min({across - column, column + 1 - across, up - row, row + 1 - up});
    std::size_t best = 0;
    double bestSquare = HUGE_VAL;
    const auto look = [&](int c, int r) {
        if (c < 0 || r < 0 || c >= cells.columns || r >= cells.rows) {
            return;
        }
        for (const int k : cells.cells[static_cast<std::size_t>(r) * cells.columns + c]) {
            const double dr = vase.samples[k].radius - p.radius;
            const double dh = vase.samples[k].height - p.height;
            if (dr * dr + dh * dh < bestSquare) {
                bestSquare = dr * dr + dh * dh;
                best = static_cast<std::size_t>(k);
            }
        }
    };
    const int most = std::max(cells.columns, cells.rows) + std::abs(column) + std::abs(row);
    for (int ring = 0; ring <= most; ++ring) {
        const double reach = (ring - 1 + inCell) * cells.size;
        if (ring > 0 && reach * reach > bestSquare) {
            break;
        }
        for (int c = column - ring; c <= column + ring; ++c) {
            look(c, row - ring);
            if (ring > 0) {
                look(c, row + ring);
            }
        }
        for (int r = row - ring + 1; r <= row + ring - 1; ++r) {
            look(column - ring, r);
            look(column + ring, r);
        }
    }
    return best;
}

}  // namespace

Vase sizeVase(const std::vector<ProfileRow>& rows, double heightMm)
{
    Vase vase = {
        .rows = rows, .scale = 1.0, .lowest = 0.0, .tall = heightMm, .samples = {}, .cells = {}};
    const double lowest = leastOver([&](double t) { return rawHeight(rows, t); });
    const double highest = -leastOver([&](double t) { return -rawHeight(rows, t); });
    vase.lowest = lowest;
    vase.scale = heightMm / (highest - lowest);
    for (int k = 0; k <= CURVE_SAMPLES; ++k) {
        vase.samples.push_back(at(vase, static_cast<double>(k) / CURVE_SAMPLES));
    }
    vase.cells = sortSamples(vase.samples);
    return vase;
}

Point at(const Vase& vase, double t)
{
    const Point sum = bernsteinSum(vase.rows.data(), static_cast<int>(vase.rows.size()), t);
    return {sum.radius * vase.scale, (sum.height - vase.lowest) * vase.scale};
}

Point velocity(const Vase& vase, double t)
{
    // The derivative is the curve of the points' differences, times the degree.
    const int degree = static_cast<int>(vase.rows.size()) - 1;
    std::array<ProfileRow, MOST_POINTS> differences = {};
    for (int i = 0; i < degree; ++i) {
        differences[i] = {vase.rows[i + 1].radius - vase.rows[i].radius,
                          vase.rows[i + 1].height - vase.rows[i].height};
    }
    const Point sum = bernsteinSum(differences.data(), degree, t);
    return {sum.radius * degree * vase.scale, sum.height * degree * vase.scale};
}

double firstCrossing(const Vase& vase, double height)
{
    if (height <= 0.0) {
        return 0.0;
    }
    int k = 1;
    while (k < CURVE_SAMPLES && vase.samples[k].height < height) {
        ++k;
    }
    double low = static_cast<double>(k - 1) / CURVE_SAMPLES;
    double high = static_cast<double>(k) / CURVE_SAMPLES;
    for (int round = 0; round < GOLDEN_ROUNDS; ++round) {
        const double middle = 0.5 * (low + high);
        (at(vase, middle).height >= height ? high : low) = middle;
    }
    return high;
}

double distance(const Vase& vase, Point p)
{
    const std::size_t best = nearestSample(vase, p);
    double nearest =
        std::hypot(vase.samples[best].radius - p.radius, vase.samples[best].height - p.height);
    // The chords on either side of the nearest sample.
    for (const std::size_t other : {best - 1, best + 1}) {
        if (other >= vase.samples.size()) {
            continue;
        }
        const Point a = vase.samples[best];
        const Point b = vase.samples[other];
        const double dr = b.radius - a.radius;
        const double dh = b.height - a.height;
        const double length2 = dr * dr + dh * dh;
        if (length2 <= 0.0) {
            continue;
        }
        const double s = std::clamp(
            ((p.radius - a.radius) * dr + (p.height - a.height) * dh) / length2, 0.0, 1.0);
        nearest = std::min(nearest,
                           std::hypot(a.radius + s * dr - p.radius, a.height + s * dh - p.height));
    }
    return nearest;
}

double widestRadius(const Vase& vase, double cut)
{
    const double start = firstCrossing(vase, cut);
    return -leastOver([&](double t) { return -at(vase, start + (1.0 - start) * t).radius; });
}

double solidVolume(const Vase& vase, double cut)
{
    const double start = firstCrossing(vase, cut);
    double sum = 0.0;
    for (int k = 0; k <= FINE_SAMPLES; ++k) {
        const double t = start + (1.0 - start) * k / FINE_SAMPLES;
        // Simpson's weights: 1 at the ends, 4 and 2 between.
        double weight = k % 2 == 1 ? 4.0 : 2.0;
        if (k == 0 || k == FINE_SAMPLES) {
            weight = 1.0;
        }
        const double r = at(vase, t).radius;
        sum += weight * r * r * velocity(vase, t).height;
    }
    return std::numbers::pi * sum * (1.0 - start) / (3.0 * FINE_SAMPLES);
}

double cavityVolume(const Vase& vase, double cut, double wall, double floor)
{
    const std::vector<Point> walk = bandEdge(vase, wall);
    const std::vector<Point> solid = solidOutline(vase);
    std::vector<bool> kept(walk.size());
    for (std::size_t i = 0; i < walk.size(); ++i) {
        kept[i] = walk[i].radius >= 0.0 && insideSolid(solid, walk[i]) &&
                  distance(vase, walk[i]) >= wall * (1.0 - 1e-7);
    }
    const double mouth = vase.samples.back().height;
    double sum = 0.0;
    bool started = false;
    Point first = {};
    Point last = {};
    for (std::size_t i = 0; i + 1 < walk.size(); ++i) {
        Point a = walk[i];
        Point b = walk[i + 1];
        if (!kept[i] || !kept[i + 1] || !clipToHeights(a, b, cut + floor, mouth)) {
            continue;
        }
        if (!started) {
            first = a;
            started = true;
        } else if (std::hypot(a.radius - last.radius, a.height - last.height) < JOIN_MM) {
            sum += pappus(last, a);
        }
        sum += pappus(a, b);
        last = b;
    }
    if (started && std::hypot(first.radius - last.radius, first.height - last.height) < JOIN_MM) {
        sum += pappus(last, first);
    }
    return std::abs(sum);
}

Overhang steepestOverhang(const Vase& vase, double cut, double lowest)
{
    const double start = firstCrossing(vase, cut + lowest);
    Overhang steepest = {.degrees = -1.0, .height = 0.0};
    for (int k = 0; k <= FINE_SAMPLES; ++k) {
        const double t = start + (1.0 - start) * k / FINE_SAMPLES;
        const Point p = at(vase, t);
        const Point v = velocity(vase, t);
        if (p.height - cut < lowest || v.radius <= 0.0) {
            continue;
        }
        const double degrees =
            std::asin(v.radius / std::hypot(v.radius, v.height)) * 180.0 / std::numbers::pi;
        if (degrees > steepest.degrees) {
            steepest = {.degrees = degrees, .height = p.height - cut};
        }
    }
    return steepest;
}

}  // namespace print_oracle
