// The profile panel: the (radius, height) plane at the left of the window,
// with the axis, the control polygon, the curve and the numbered points.
// Its place in the window, the plane's scale in it, the point under a pixel
// and its drawing.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "profile/profile.h"
#include "scene/panel_labels.h"
#include "scene/vase_state.h"

// Window pixels, x from the left and y from the bottom, as OpenGL counts them.
struct PixelBox {
    int x;
    int y;
    int width;
    int height;
};

// The window split between the panel (absent when hidden: zero width) and
// the vase's view.
struct PanelLayout {
    PixelBox panel;
    PixelBox vase;
};

// The panel's sizes, which grow with the window's height.
struct PanelSizes {
    float pointSize;
    float selectedSize;
    float lineWidth;
    float curveWidth;
    int digitHeight;
    int pickRadius;  // how near the pointer must be to a point's centre, in pixels
    // The maker's figures: from one line's baseline to the next's, and the
    // band under the plane that holds them all.
    int figureStep;
    int figuresBand;
};

// The maker's figures are at most this many lines.
inline constexpr int PANEL_FIGURE_LINES = 5;

PanelLayout panelLayout(int windowWidth, int windowHeight, bool shown);
PanelSizes panelSizes(int windowHeight);
// The part of the panel above the figures' band, which the plane, its
// grid's labels and the points keep to, so that the figures cover none of
// them.
PixelBox panelGrid(const PixelBox& panel);
// The scale that shows the vase's own outline and every point of `profile`
// in the panel's grid, centred.
PanelPlane panelPlane(const PixelBox& panel, const Profile& profile);

// A window pixel's centre (x from the left, y from the top, as GLUT reports
// the pointer) in the plane (PlanePoint, with PanelPlane in scene/vase_state.h).
PlanePoint planeAtPointer(const PanelPlane& plane, const PanelLayout& layout, int x, int y);
// The profile point nearest the pointer within the pick radius, or -1.
int panelPointAt(const PanelPlane& plane, const PanelLayout& layout, const Profile& profile, int x,
                 int y);
// True when the pointer is over the panel.
bool pointerInPanel(const PanelLayout& layout, int x, int y);

struct PanelMarks {
    int selected;  // -1: none
    int hovered;   // -1: none
};

// Draws the panel into its part of the window and leaves every piece of
// OpenGL state as it found it, but the viewport, which it leaves at the
// whole window.
// With them, the maker's figures and the curve's overhangs in `figures`,
// each when it was worked out for `profile`.
void drawProfilePanel(const PanelLayout& layout, const PanelPlane& plane, const Profile& profile,
                      const PanelMarks& marks, const PanelFigures& figures);

struct LabelSize {
    float width;
    float height;
    float offset;  // from the point to the label's corner
};
// The first place beside the point (x, y) that none of `placed` covers: up
// and to the right by `offset`, else to the left, else a line lower each
// time.
LabelBox placeLabel(std::span<const LabelBox> placed, float x, float y, const LabelSize& size);

// A whole number, and a weight in hundredths, as the panel writes them.
using NumberText = std::array<char, 32>;
std::string_view wholeNumberText(long value, NumberText& text);
using WeightText = std::array<char, 16>;
std::string_view weightText(double weight, WeightText& text);

// Where the panel writes each point's number: up and to the right of the
// point, or wherever beside it no number placed before it lies (placeLabel),
// one box a point, as many as `boxes` holds.
void placePointNumbers(const PanelPlane& plane, const Profile& profile, const PanelSizes& sizes,
                       std::span<LabelBox> boxes);

// Where the panel writes the chosen point's radius and height: its top right.
LabelBox chosenPointBox(const PixelBox& box, const ProfilePoint& point, const PanelSizes& sizes);

// Window pixels over the panel, flat colour, nothing drawn outside it;
// leaveFlatDrawing goes back to what was before.
void enterPanelState(const PixelBox& panel);
// The window pixel a point of the plane falls in, at its centre.
std::array<float, 2> panelPixelOf(const PanelPlane& plane, double radius, double height);
