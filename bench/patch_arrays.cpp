#include "patch_arrays.h"

#include <array>
#include <cmath>

namespace bench {

namespace {

using Vec3 = std::array<double, 3>;

constexpr int U_ORDER = ARC_POINTS;
// The vase's own profile, which the benchmarks draw.
constexpr int V_ORDER = static_cast<int>(vaseProfile.size());

Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The Bernstein polynomials of the given degree at t.
template <int N>
std::array<double, N> bernstein(double t)
{
    std::array<double, N> b{};
    b[0] = 1.0;
    for (int degree = 1; degree < N; ++degree) {
        double carried = 0.0;
        for (int i = 0; i < degree; ++i) {
            const double previous = b[i];
            b[i] = carried + (1.0 - t) * previous;
            carried = t * previous;
        }
        b[degree] = carried;
    }
    return b;
}

// A Bézier curve and its derivative at t. The derivative is taken from the
// differences of successive points, so it is exactly zero where the points
// coincide, as at the centre of the base.
template <int N>
void bezier(const std::array<Vec3, N>& points, double t, Vec3& point, Vec3& derivative)
{
    const std::array<double, N> b = bernstein<N>(t);
    const std::array<double, N - 1> d = bernstein<N - 1>(t);
    point = {};
    derivative = {};
    for (int i = 0; i < N; ++i) {
        for (int k = 0; k < 3; ++k) {
            point[k] += b[i] * points[i][k];
        }
    }
    for (int i = 0; i + 1 < N; ++i) {
        const Vec3 step = sub(points[i + 1], points[i]);
        for (int k = 0; k < 3; ++k) {
            derivative[k] += (N - 1) * d[i] * step[k];
        }
    }
}

// The grid parameters as glEvalMesh2 steps through them: a float step added
// to a float running value.
std::vector<float> gridParameters(int steps)
{
    std::vector<float> values;
    const float step = 1.0F / static_cast<float>(steps);
    float value = 0.0F;
    for (int i = 0; i <= steps; ++i) {
        values.push_back(value);
        value += step;
    }
    return values;
}

void appendPoint(PatchArrays& arrays, const ControlNet& net, double u, double v)
{
    // Along u within each row, then along v across the rows' points and derivatives.
    std::array<Vec3, V_ORDER> rowPoints{};
    std::array<Vec3, V_ORDER> rowDerivatives{};
    for (int row = 0; row < V_ORDER; ++row) {
        std::array<Vec3, U_ORDER> arc{};
        for (int i = 0; i < U_ORDER; ++i) {
            arc[i] = {net[row][i][0], net[row][i][1], net[row][i][2]};
        }
        bezier<U_ORDER>(arc, u, rowPoints[row], rowDerivatives[row]);
    }
    Vec3 point{};
    Vec3 dv{};
    bezier<V_ORDER>(rowPoints, v, point, dv);
    const std::array<double, V_ORDER> b = bernstein<V_ORDER>(v);
    Vec3 du{};
    for (int row = 0; row < V_ORDER; ++row) {
        for (int k = 0; k < 3; ++k) {
            du[k] += b[row] * rowDerivatives[row][k];
        }
    }
    Vec3 normal = cross(du, dv);
    const double length =
        std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    for (int k = 0; k < 3; ++k) {
        arrays.positions.push_back(static_cast<float>(point[k]));
        arrays.normals.push_back(length > 0.0 ? static_cast<float>(normal[k] / length) : 0.0F);
    }
    // The texture-coordinate map puts s along v and t along u.
    arrays.texCoords.push_back(static_cast<float>(v));
    arrays.texCoords.push_back(static_cast<float>(u));
}

}  // namespace

PatchArrays evaluatePatch(const ControlNet& net, int steps)
{
    PatchArrays arrays;
    const std::vector<float> grid = gridParameters(steps);
    for (const float v : grid) {
        for (const float u : grid) {
            appendPoint(arrays, net, u, v);
        }
    }
    // glEvalMesh2 draws one triangle strip per row of quads, alternating the
    // lower and upper edge; these are the strip's triangles with its winding.
    const auto at = [steps](int i, int j) {
        return static_cast<std::uint32_t>(j * (steps + 1) + i);
    };
    for (int j = 0; j < steps; ++j) {
        for (int i = 0; i < steps; ++i) {
            arrays.indices.insert(arrays.indices.end(),
                                  {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j), at(i, j + 1),
                                   at(i + 1, j + 1)});
        }
    }
    return arrays;
}

}  // namespace bench
