// Each level blends neighbours of the one before by (1 - t, t); the weights
// follow the same recurrence from a single 1, so that they are the
// Bernstein values without a binomial or a power in sight.
#include "profile/de_casteljau.h"

#include <array>
#include <charconv>
#include <cstddef>

namespace {

CurvePoint blend(const CurvePoint& a, const CurvePoint& b, double t)
{
    return {.radius = (1.0 - t) * a.radius + t * b.radius,
            .height = (1.0 - t) * a.height + t * b.height};
}

void fillWeights(int count, double t, std::array<double, PROFILE_MAX_POINTS>& weights)
{
    weights = {};
    weights[0] = 1.0;
    for (int degree = 1; degree < count; ++degree) {
        for (auto i = static_cast<std::size_t>(degree); i > 0; --i) {
            weights.at(i) = (1.0 - t) * weights.at(i) + t * weights.at(i - 1);
        }
        weights[0] *= 1.0 - t;
    }
}

}  // namespace

double decimalValue(float value)
{
    std::array<char, 32> digits = {};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    double decimal = value;
    std::from_chars(digits.data(), written.ptr, decimal);
    return decimal;
}

bool isCurveParameter(double t) { return t >= 0.0 && t <= 1.0; }

void buildDeCasteljau(const Profile& profile, double t, DeCasteljau& construction)
{
    const int count = profile.count;
    construction.count = count;
    construction.t = t;
    auto& levels = construction.levels;
    const auto points = static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < points; ++i) {
        const ProfilePoint& point = profile.points.at(i);
        levels[0].at(i) = {decimalValue(point.radius), decimalValue(point.height)};
    }
    for (std::size_t level = 1; level < points; ++level) {
        for (std::size_t i = 0; i + level < points; ++i) {
            levels.at(level).at(i) =
                blend(levels.at(level - 1).at(i), levels.at(level - 1).at(i + 1), t);
        }
    }
    const auto last = static_cast<std::size_t>(count - 1);
    construction.point = levels.at(last)[0];
    // C'(t) = n (Q1 - Q0), the two points of the level before the last.
    const CurvePoint& first = levels.at(last - 1)[0];
    const CurvePoint& second = levels.at(last - 1)[1];
    const auto degree = static_cast<double>(count - 1);
    construction.tangent = {degree * (second.radius - first.radius),
                            degree * (second.height - first.height)};
    fillWeights(count, t, construction.weights);
}
