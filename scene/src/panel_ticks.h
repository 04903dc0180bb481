// The panel's grid steps and the values written along its edges: where
// each tick label goes, for the panel that writes them and for the labels
// drawn over the panel, which keep clear of them.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "profile_panel.h"
#include "stroke_text.h"

// Grid lines never closer than this many pixels.
inline constexpr double GRID_SPACING_PIXELS = 14.0;
// Tick labels never closer than this many digits' heights.
inline constexpr double TICK_SPACING_DIGITS = 4.0;
// A height's label no nearer the radius's labels than this many digits'
// heights, across or up: nearer, it reads as one more of their row.
inline constexpr float TICK_CLEARANCE_DIGITS = 1.5F;

// 1, 2, 5, 10, 20, 50 ... units: the first whose lines are `spacing` pixels
// apart or more.
inline double gridStep(double pixelsPerUnit, double spacing = GRID_SPACING_PIXELS)
{
    double step = 1.0;
    for (int i = 0; i < 12 && step * pixelsPerUnit < spacing; ++i) {
        step *= (i % 3 == 1) ? 2.5 : 2.0;
    }
    return step;
}

// Calls visit(value, left, bottom) for each grid value written, every few
// lines: the radius along the bottom, then the height along the left edge,
// `height` pixels tall, but for a height too near the radius's first label.
template <typename Visit>
void eachTickLabel(const PixelBox& box, const PanelPlane& plane, float height, Visit visit)
{
    const double unit = plane.pixelsPerUnit;
    const double step = gridStep(unit, TICK_SPACING_DIGITS * height);
    const float gap = std::ceil(height / 4.0F);
    const auto first = [&](double low) { return static_cast<long>(std::ceil(low / step)); };
    const auto last = [&](double high) { return static_cast<long>(std::floor(high / step)); };
    const float rowBottom = static_cast<float>(box.y) + gap + 0.5F;
    // The radius's first label from the left, the one a height's can crowd.
    float firstRadius = std::numeric_limits<float>::infinity();
    for (long column = first((box.x - plane.originX) / unit);
         column <= last((box.x + box.width - plane.originX) / unit); ++column) {
        const double value = static_cast<double>(column) * step;
        const auto x = static_cast<float>(std::floor(plane.originX + value * unit) + 0.5);
        firstRadius = std::min(firstRadius, x + gap);
        visit(std::lround(value), x + gap, rowBottom);
    }
    const float clearance = TICK_CLEARANCE_DIGITS * height;
    const float left = static_cast<float>(box.x) + gap + 0.5F;
    NumberText text = {};
    for (long row = first((box.y - plane.originY) / unit);
         row <= last((box.y + box.height - static_cast<double>(height) - plane.originY) / unit);
         ++row) {
        const double value = static_cast<double>(row) * step;
        const auto y = static_cast<float>(std::floor(plane.originY + value * unit) + 0.5);
        // Only a label near the radius's row is measured.
        const bool crowded =
            y + gap < rowBottom + height + clearance &&
            left + strokeTextWidth(wholeNumberText(std::lround(value), text), height) + clearance >
                firstRadius;
        if (!crowded) {
            visit(std::lround(value), left, y + gap);
        }
    }
}
