#include "vase_profile.h"

#include <algorithm>
#include <cmath>

#include "testkit/vase_bezier.h"

namespace {

// First and last pixel whose centres lie within [low, high] world units,
// along an axis where pixel p's centre is at `origin` + (p + 0.5) * step.
std::array<int, 2> coveredPixels(double low, double high, double origin, double step)
{
    return {static_cast<int>(std::ceil((low - origin) / step - 0.5)),
            static_cast<int>(std::floor((high - origin) / step - 0.5))};
}

}  // namespace

std::array<double, 2> profileAt(double v)
{
    return {vase_bezier::profileRadius(v), vase_bezier::profileHeight(v)};
}

double meshRadiusAtHeight(double y, int steps)
{
    std::array<double, 2> below = profileAt(0.0);
    for (int k = 1; k <= steps; ++k) {
        const std::array<double, 2> above = profileAt(static_cast<double>(k) / steps);
        if (above[1] >= y) {
            const double t = above[1] > below[1] ? (y - below[1]) / (above[1] - below[1]) : 1.0;
            return below[0] + t * (above[0] - below[0]);
        }
        below = above;
    }
    return below[0];
}

double widestRadius()
{
    double widest = 0.0;
    for (int i = 0; i <= 10000; ++i) {
        widest = std::max(widest, profileAt(i / 10000.0)[0]);
    }
    return widest;
}

Box expectedUprightOutline() { return expectedUprightOutline(300, 300); }

double pixelsPerUnit(int width, int height) { return std::min(width, height) / 14.0; }

Box expectedUprightOutline(int width, int height)
{
    const double step = 1.0 / pixelsPerUnit(width, height);
    const double radius = widestRadius();
    const auto columns = coveredPixels(-radius, radius, -0.5 * width * step, step);
    // Rows run downwards: row p's centre is at height top - (p + 0.5) * step,
    // so its negated height follows the rule of the columns; the vase's
    // height span -5..5 is its own negation.
    const auto rows = coveredPixels(-5.0, 5.0, -0.5 * height * step, step);
    return Box{columns[0], rows[0], columns[1], rows[1]};
}
