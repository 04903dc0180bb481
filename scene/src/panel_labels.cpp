// Where the labels over the profile panel go. The points' numbers, the
// chosen point's figures and the grid's values have their places; each
// weight of the construction is then put beside its point where it covers
// no point, no label and no weight placed before it: under the point when
// that is free, else the first free place of a few rings of places around
// it, one that crosses no side of the control polygon first.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>

#include "panel_ticks.h"
#include "profile/de_casteljau.h"
#include "profile_editor.h"
#include "profile_panel.h"
#include "stroke_text.h"

namespace {

// The places tried around a point, ring by ring: under it first, as the
// weights read in a row below the points, then beside and above.
constexpr std::array<std::array<int, 2>, 8> DIRECTIONS = {
    {{0, -1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {0, 1}}};
// Rings a line apart, far enough to cross a crowded panel of the smallest
// window.
constexpr int RINGS = 16;
// Pixels kept free between a weight and whatever it must not cover, at
// the least: closer than a quarter of a label's height, two labels read as
// one.
constexpr float CLEARANCE = 1.0F;
constexpr float GAP_HEIGHTS = 0.25F;

bool intersects(const LabelBox& a, const LabelBox& b, float gap)
{
    return a.left < b.right + gap && b.left < a.right + gap && a.bottom < b.top + gap &&
           b.bottom < a.top + gap;
}

bool coversAny(const LabelBox& box, std::span<const LabelBox> others, float gap)
{
    return std::ranges::any_of(
        others, [&box, gap](const LabelBox& other) { return intersects(box, other, gap); });
}

// Whether the segment from a to b passes through the box (Liang and
// Barsky's clipping: the part of the segment within each pair of sides).
bool crosses(const LabelBox& box, const std::array<float, 2>& a, const std::array<float, 2>& b)
{
    const float dx = b[0] - a[0];
    const float dy = b[1] - a[1];
    float enter = 0.0F;
    float leave = 1.0F;
    const std::array<std::array<float, 2>, 4> sides = {{{-dx, a[0] - box.left},
                                                        {dx, box.right - a[0]},
                                                        {-dy, a[1] - box.bottom},
                                                        {dy, box.top - a[1]}}};
    for (const auto& [towards, room] : sides) {
        if (towards == 0.0F) {
            if (room < 0.0F) {
                return false;
            }
            continue;
        }
        const float at = room / towards;
        if (towards < 0.0F) {
            enter = std::max(enter, at);
        } else {
            leave = std::min(leave, at);
        }
    }
    return enter <= leave;
}

struct WeightPlacing {
    const PanelLabels& labels;
    std::span<const std::array<float, 2>> polygon;
    int placed;  // the weights placed so far
    float gap;
};

bool isFree(const WeightPlacing& placing, const LabelBox& box)
{
    const PanelLabels& labels = placing.labels;
    const auto points = static_cast<std::size_t>(labels.points);
    const LabelBox& panel = labels.panel;
    const bool inside = box.left >= panel.left && box.bottom >= panel.bottom &&
                        box.right <= panel.right && box.top <= panel.top;
    const float gap = placing.gap;
    return inside && !coversAny(box, std::span(labels.marks).first(points), CLEARANCE) &&
           !coversAny(box, std::span(labels.numbers).first(points), gap) &&
           !coversAny(box,
                      std::span(labels.weights).first(static_cast<std::size_t>(placing.placed)),
                      gap) &&
           (labels.chosenShown == 0 || !intersects(box, labels.chosen, gap)) &&
           !coversAny(box,
                      std::span(labels.tickLabels).first(static_cast<std::size_t>(labels.ticks)),
                      gap);
}

bool crossesPolygon(const WeightPlacing& placing, const LabelBox& box)
{
    for (std::size_t i = 1; i < placing.polygon.size(); ++i) {
        if (crosses(box, placing.polygon[i - 1], placing.polygon[i])) {
            return true;
        }
    }
    return false;
}

// The place of the ring and direction around the point at `at`, `away`
// pixels from the point's centre to the label's nearest side.
LabelBox placeAround(const std::array<float, 2>& at, float width, float height, float away,
                     int ring, const std::array<int, 2>& direction)
{
    const float reach = static_cast<float>(ring) * height;
    const auto dx = static_cast<float>(direction[0]);
    const auto dy = static_cast<float>(direction[1]);
    const float centreX = at[0] + dx * (width / 2.0F + away + reach);
    const float centreY = at[1] + dy * (height / 2.0F + away + reach);
    const float left = std::floor(centreX - width / 2.0F) + 0.5F;
    const float bottom = std::floor(centreY - height / 2.0F) + 0.5F;
    return {left, bottom, left + width, bottom + height};
}

LabelBox placeWeight(const WeightPlacing& placing, const std::array<float, 2>& at, float width,
                     float height, float away)
{
    for (const bool overLines : {false, true}) {
        for (int ring = 0; ring < RINGS; ++ring) {
            for (const std::array<int, 2>& direction : DIRECTIONS) {
                const LabelBox box = placeAround(at, width, height, away, ring, direction);
                if (isFree(placing, box) && (overLines || !crossesPolygon(placing, box))) {
                    return box;
                }
            }
        }
    }
    return placeAround(at, width, height, away, 0, DIRECTIONS[0]);
}

void placeWeights(const VaseState& state, const PanelPlane& plane, const PanelSizes& sizes,
                  PanelLabels& labels)
{
    DeCasteljau construction;
    buildDeCasteljau(state.editor.working, curveParameter(state.scene), construction);
    const auto points = static_cast<std::size_t>(labels.points);
    std::array<std::array<float, 2>, PROFILE_MAX_POINTS> polygon = {};
    for (std::size_t i = 0; i < points; ++i) {
        const ProfilePoint& point = state.editor.working.points.at(i);
        polygon.at(i) = panelPixelOf(plane, point.radius, point.height);
    }
    const auto height = static_cast<float>(sizes.digitHeight);
    const float away = sizes.selectedSize / 2.0F + sizes.lineWidth + CLEARANCE;
    WeightText text = {};
    for (std::size_t i = 0; i < points; ++i) {
        const WeightPlacing placing = {.labels = labels,
                                       .polygon = std::span(polygon).first(points),
                                       .placed = static_cast<int>(i),
                                       .gap = std::max(CLEARANCE, std::ceil(height * GAP_HEIGHTS))};
        const float width = strokeTextWidth(weightText(construction.weights.at(i), text), height);
        labels.weights.at(i) = placeWeight(placing, polygon.at(i), width, height, away);
    }
    labels.weightsShown = 1;
}

}  // namespace

std::string_view weightText(double weight, WeightText& text)
{
    const char* const end =
        std::to_chars(text.data(), text.data() + text.size(), weight, std::chars_format::fixed, 2)
            .ptr;
    return {text.data(), static_cast<std::size_t>(end - text.data())};
}

void panelLabels(const VaseState& state, PanelLabels& labels)
{
    labels = {};
    const PanelLayout layout = currentPanelLayout(state);
    const PanelPlane plane = currentPanelPlane(state);
    const PanelSizes sizes = panelSizes(layout.panel.height);
    const Profile& profile = state.editor.working;
    // The plane's part, above the maker's figures, which nothing else covers.
    const PixelBox grid = panelGrid(layout.panel);
    labels.panel = {static_cast<float>(grid.x), static_cast<float>(grid.y),
                    static_cast<float>(grid.x + grid.width),
                    static_cast<float>(grid.y + grid.height)};
    labels.points = profile.count;
    placePointNumbers(plane, profile, sizes, labels.numbers);
    const float half = sizes.selectedSize / 2.0F + sizes.lineWidth;
    const auto points = static_cast<std::size_t>(profile.count);
    for (std::size_t i = 0; i < points; ++i) {
        const std::array<float, 2> at =
            panelPixelOf(plane, profile.points.at(i).radius, profile.points.at(i).height);
        labels.marks.at(i) = {at[0] - half, at[1] - half, at[0] + half, at[1] + half};
    }
    const int selected = state.editor.selected;
    if (selected >= 0 && selected < profile.count) {
        labels.chosen = chosenPointBox(
            layout.panel, profile.points.at(static_cast<std::size_t>(selected)), sizes);
        labels.chosenShown = 1;
    }
    NumberText text = {};
    const auto digitHeight = static_cast<float>(sizes.digitHeight);
    eachTickLabel(grid, plane, digitHeight,
                  [&labels, &text, digitHeight](long value, float left, float bottom) {
                      if (static_cast<std::size_t>(labels.ticks) < labels.tickLabels.size()) {
                          const float width =
                              strokeTextWidth(wholeNumberText(value, text), digitHeight);
                          labels.tickLabels.at(static_cast<std::size_t>(labels.ticks++)) = {
                              left, bottom, left + width, bottom + digitHeight};
                      }
                  });
    if (overlayShown(state.scene, OVERLAY_CONSTRUCTION)) {
        placeWeights(state, plane, sizes, labels);
    }
}
