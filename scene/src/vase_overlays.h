// The overlays that show how the vase is made (keys 1 to 6, a bit each in
// the scene's settings): on every quarter, its control net, the evaluator's
// grid lines, the normals and the circle of latitude at t; over the vase's
// view, the net's point numbers and the quarter arc against the circle; in
// the panel, the de Casteljau construction at t. Each leaves the GL state
// as it found it, and none draws anything while its overlay is off.
#pragma once

#include <array>

#include "profile_panel.h"
#include "scene/vase_state.h"

// Under the vase's matrix, after its four quarters, while the evaluator
// still holds their net: the net, the grid's lines, the normals and the
// circle of latitude on each quarter.
void drawSurfaceOverlays(const VaseState& state);
// Under the vase's matrix, after the four quarters: the profile points'
// numbers beside the net.
void drawNetNumbers(const VaseState& state);
// In the vase's part of the window, after the vase.
void drawArcOverlay(const VaseState& state, const PixelBox& view);
// Over the panel, after it.
void drawPanelConstruction(const VaseState& state, const PanelLayout& layout,
                           const PanelPlane& plane);

// The unit quarter arc of handle ARC_HANDLE at u, from +X to +Z, and its
// derivative.
struct ArcAt {
    double x;
    double z;
    double tangentX;
    double tangentZ;
};
ArcAt arcAt(double u);

// The label's height in pixels: about a thirtieth of the window's height,
// so that the numbers read from the back of a room on a projector.
int labelHeight(int windowHeight);

// The window's pixel sizes for labels and lines, growing with its height.
float overlayScale(int windowHeight);
