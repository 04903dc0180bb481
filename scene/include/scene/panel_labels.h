// The labels written over the profile panel, as boxes in window pixels: the
// construction's weights are placed where they cover none of the others,
// and the boxes tell whether they do.
#pragma once

#include <array>
#include <cstddef>

#include "profile/profile.h"

struct VaseState;

// A label's rectangle in window pixels.
struct LabelBox {
    float left;
    float bottom;
    float right;
    float top;
};

// The tick labels kept, at most: a panel as tall as the largest window,
// 8192 pixels, writes fewer than a hundred along each edge.
inline constexpr std::size_t PANEL_TICK_LABELS_MAX = 256;

struct PanelLabels {
    LabelBox panel;  // the panel's plane, above its figures, in the window
    int points;
    // Each point's mark, as large as the chosen one's with its ring; each
    // point's number; with the construction (4), its weight at t.
    std::array<LabelBox, PROFILE_MAX_POINTS> marks;
    std::array<LabelBox, PROFILE_MAX_POINTS> numbers;
    std::array<LabelBox, PROFILE_MAX_POINTS> weights;
    int weightsShown;
    // The chosen point's radius and height, at the panel's top right.
    LabelBox chosen;
    int chosenShown;
    int ticks;
    std::array<LabelBox, PANEL_TICK_LABELS_MAX> tickLabels;
};

// The panel's labels as the frame draws them, the panel shown or not.
void panelLabels(const VaseState& state, PanelLabels& labels);
