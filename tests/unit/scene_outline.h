// The vase as the tests expect to see it, worked out here from the Bézier
// maths in double precision and independently of the renderer: the surface's
// points, their place in the 300 x 300 frame, and the outline of the evaluated
// mesh on every scanline. Also the outline the renderer actually drew, read
// from a frame, and the comparison of the two.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "testkit/offscreen.h"
#include "testkit/vase_bezier.h"

namespace scene_outline {

constexpr int FRAME_SIZE = offscreen::WINDOW_SIZE;
// The program's view volume spans -7..7 on both axes of a square window.
constexpr double VIEW_HALF_EXTENT = 7.0;
constexpr double PIXELS_PER_UNIT = FRAME_SIZE / (2.0 * VIEW_HALF_EXTENT);
constexpr offscreen::Rgb BACKGROUND = {128, 128, 128};
constexpr int DEFAULT_STEPS = 20;

using vase_bezier::arcX;
using vase_bezier::arcZ;
using vase_bezier::HANDLE;
using vase_bezier::PROFILE;
using vase_bezier::profileHeight;
using vase_bezier::profileRadius;
using vase_bezier::ProfileRow;
using vase_bezier::ProfileRows;

struct Vec3 {
    double x;
    double y;
    double z;
};

// The point (u, v) of the first quarter, in object space.
inline Vec3 quarterPoint(double u, double v, ProfileRows rows = PROFILE)
{
    const double radius = profileRadius(rows, v);
    return {radius * arcX(u), profileHeight(rows, v), radius * arcZ(u)};
}

// Turns about +Y, as glRotatef(degrees, 0, 1, 0) does.
inline Vec3 turnY(const Vec3& p, double degrees)
{
    const double angle = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {c * p.x + s * p.z, p.y, -s * p.x + c * p.z};
}

// Turns about +X, as glRotatef(degrees, 1, 0, 0) does.
inline Vec3 turnX(const Vec3& p, double degrees)
{
    const double angle = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {p.x, c * p.y - s * p.z, s * p.y + c * p.z};
}

// What the view adds to the object: a key turn about X and the zoom scale.
struct View {
    double keyRotX = 0.0;
    double scale = 1.0;
};

// Object space to window pixels: x from the left edge, y from the bottom
// edge (both continuous), z towards the viewer in world units.
inline Vec3 toWindow(const Vec3& object, const View& view = {})
{
    const Vec3 turned = turnX(object, view.keyRotX);
    return {(turned.x * view.scale + VIEW_HALF_EXTENT) * PIXELS_PER_UNIT,
            (turned.y * view.scale + VIEW_HALF_EXTENT) * PIXELS_PER_UNIT, turned.z * view.scale};
}

// Frame row (top first) and column of the pixel that holds a window point.
inline int frameColumn(const Vec3& window) { return static_cast<int>(std::floor(window.x)); }
// Its row, counted from the top.
inline int frameRow(const Vec3& window)
{
    return FRAME_SIZE - 1 - static_cast<int>(std::floor(window.y));
}

// The frame row's centre height in window pixels from the bottom edge.
inline double rowCentre(int row) { return FRAME_SIZE - row - 0.5; }

// One scanline of an outline: the first and last pixel columns covered.
struct Span {
    bool covered = false;
    int first = 0;
    int last = 0;
};
using Outline = std::array<Span, FRAME_SIZE>;

// The outline of the mesh glEvalMesh2 draws for uSteps x vSteps over the
// four quarters of the profile's surface: the grid points joined by straight
// edges. Every quad is taken as the hull of its corners, so the diagonal the
// rasteriser splits it along does not matter. A pixel is covered when its
// centre is inside.
inline Outline meshOutline(int uSteps, int vSteps, const View& view = {},
                           ProfileRows rows = PROFILE)
{
    std::array<double, FRAME_SIZE> left{};
    std::array<double, FRAME_SIZE> right{};
    left.fill(std::numeric_limits<double>::infinity());
    right.fill(-std::numeric_limits<double>::infinity());
    const auto cross = [&](const Vec3& a, const Vec3& b) {
        const double low = std::min(a.y, b.y);
        const double high = std::max(a.y, b.y);
        const int firstRow = std::max(0, static_cast<int>(std::ceil(FRAME_SIZE - 0.5 - high)));
        const int lastRow =
            std::min(FRAME_SIZE - 1, static_cast<int>(std::floor(FRAME_SIZE - 0.5 - low)));
        for (int row = firstRow; row <= lastRow; ++row) {
            const double y = rowCentre(row);
            const double x = high == low ? a.x : a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
            left[row] = std::min({left[row], x, high == low ? b.x : x});
            right[row] = std::max({right[row], x, high == low ? b.x : x});
        }
    };
    for (int quarter = 0; quarter < 4; ++quarter) {
        std::vector<Vec3> grid;
        for (int k = 0; k <= vSteps; ++k) {
            for (int i = 0; i <= uSteps; ++i) {
                const Vec3 point = quarterPoint(static_cast<double>(i) / uSteps,
                                                static_cast<double>(k) / vSteps, rows);
                grid.push_back(toWindow(turnY(point, 90.0 * quarter), view));
            }
        }
        const auto at = [&](int i, int k) {
            return grid[static_cast<std::size_t>(k) * (uSteps + 1) + i];
        };
        for (int k = 0; k < vSteps; ++k) {
            for (int i = 0; i < uSteps; ++i) {
                const std::array<Vec3, 4> corners = {at(i, k), at(i + 1, k), at(i + 1, k + 1),
                                                     at(i, k + 1)};
                for (int a = 0; a < 4; ++a) {
                    for (int b = a + 1; b < 4; ++b) {
                        cross(corners[a], corners[b]);
                    }
                }
            }
        }
    }
    Outline outline;
    for (int row = 0; row < FRAME_SIZE; ++row) {
        // A row no edge crosses keeps its infinite bounds, which no int holds.
        if (left[row] > right[row]) {
            continue;
        }
        const int first = static_cast<int>(std::ceil(left[row] - 0.5));
        const int last = static_cast<int>(std::floor(right[row] - 0.5));
        if (first <= last) {
            outline[row] = {true, std::max(first, 0), std::min(last, FRAME_SIZE - 1)};
        }
    }
    return outline;
}

// True for the clear grey the frame starts from.
inline bool isBackground(const offscreen::Rgb& colour)
{
    return offscreen::near(colour, BACKGROUND, 1);
}

// The outline the renderer drew: the first and last pixel on each row that
// is not the clear grey.
inline Outline frameOutline(const RgbImage& frame)
{
    Outline outline;
    for (int row = 0; row < frame.height; ++row) {
        for (int column = 0; column < frame.width; ++column) {
            if (!isBackground(offscreen::pixelAt(frame, column, row))) {
                Span& span = outline[row];
                span.first = span.covered ? span.first : column;
                span.last = column;
                span.covered = true;
            }
        }
    }
    return outline;
}

// The first and last frame rows an outline covers, or -1 when it covers none.
inline int topRow(const Outline& outline)
{
    for (int row = 0; row < FRAME_SIZE; ++row) {
        if (outline[row].covered) {
            return row;
        }
    }
    return -1;
}

inline int bottomRow(const Outline& outline)
{
    for (int row = FRAME_SIZE - 1; row >= 0; --row) {
        if (outline[row].covered) {
            return row;
        }
    }
    return -1;
}

// Where the drawn outline strays from the expected one by more than
// `tolerance` pixels: top and bottom rows, then each row's first and last
// pixel. Rows within `tolerance` of the expected top or bottom may be covered
// on one side only. Empty when they agree.
inline std::vector<std::string> outlineDifferences(const Outline& expected, const Outline& drawn,
                                                   int tolerance)
{
    std::vector<std::string> differences;
    const int top = topRow(expected);
    const int bottom = bottomRow(expected);
    const auto note = [&](int row, const std::string& what) {
        std::ostringstream text;
        text << "row " << row << ": " << what;
        differences.push_back(text.str());
    };
    if (std::abs(topRow(drawn) - top) > tolerance) {
        note(topRow(drawn), "drawn top row, expected " + std::to_string(top));
    }
    if (std::abs(bottomRow(drawn) - bottom) > tolerance) {
        note(bottomRow(drawn), "drawn bottom row, expected " + std::to_string(bottom));
    }
    for (int row = 0; row < FRAME_SIZE; ++row) {
        const Span& want = expected[row];
        const Span& seen = drawn[row];
        if (want.covered && seen.covered) {
            if (std::abs(want.first - seen.first) > tolerance ||
                std::abs(want.last - seen.last) > tolerance) {
                note(row, "expected columns " + std::to_string(want.first) + ".." +
                              std::to_string(want.last) + ", drawn " + std::to_string(seen.first) +
                              ".." + std::to_string(seen.last));
            }
        } else if (want.covered != seen.covered && row > top + tolerance &&
                   row < bottom - tolerance) {
            note(row, want.covered ? "expected covered, drawn empty" : "expected empty, drawn");
        }
    }
    return differences;
}

// The differences as one message, at most a screenful of them.
inline std::string describeDifferences(const std::vector<std::string>& differences)
{
    std::string text;
    for (std::size_t i = 0; i < differences.size() && i < 20; ++i) {
        text += differences[i] + "\n";
    }
    if (differences.size() > 20) {
        text += "... and " + std::to_string(differences.size() - 20) + " more\n";
    }
    return text;
}

// True when the pixel lies inside the expected outline with at least
// `margin` pixels to spare in every direction.
inline bool insideBy(const Outline& outline, int column, int row, int margin)
{
    for (int r = row - margin; r <= row + margin; ++r) {
        if (r < 0 || r >= FRAME_SIZE || !outline[r].covered) {
            return false;
        }
        if (column < outline[r].first + margin || column > outline[r].last - margin) {
            return false;
        }
    }
    return true;
}

}  // namespace scene_outline
