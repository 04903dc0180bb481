// Where the panel goes, how large the plane is drawn in it, and which point
// lies under the pointer.
#include <algorithm>
#include <cmath>

#include "profile_panel.h"

namespace {

// The panel takes two fifths of the window's width, but never more than
// half its height: the profile is about twice as tall as it is wide, and the
// vase keeps the rest.
constexpr int PANEL_WIDTH_FIFTHS = 2;
constexpr int PANEL_HEIGHT_HALVES = 1;

// The part of the plane the panel always shows: the vase's own profile with
// room around it, the axis included. Points beyond it widen the view.
constexpr double SHOWN_RADIUS_LOW = -0.6;
constexpr double SHOWN_RADIUS_HIGH = 5.8;
constexpr double SHOWN_HEIGHT_LOW = -5.6;
constexpr double SHOWN_HEIGHT_HIGH = 5.6;
// Room around the outermost points for their marks and numbers, in units of
// the digits' height.
constexpr double EDGE_DIGITS = 1.5;

// Sizes at the default 300-pixel height, and how they grow beyond it.
constexpr int BASE_HEIGHT = 300;
constexpr float POINT_SIZE = 5.0F;
constexpr float SELECTED_SIZE = 9.0F;
constexpr int DIGIT_HEIGHT = 7;
// Beyond the steps, the digits keep a fortieth of the window's height, so
// that a projector's room reads them.
constexpr int DIGIT_HEIGHT_DIVISOR = 40;
constexpr int PICK_RADIUS = 7;

}  // namespace

PanelLayout panelLayout(int windowWidth, int windowHeight, bool shown)
{
    const int width = std::max(windowWidth, 0);
    const int height = std::max(windowHeight, 0);
    const int panel =
        shown ? std::min(width * PANEL_WIDTH_FIFTHS / 5, height * PANEL_HEIGHT_HALVES / 2) : 0;
    return {.panel = {0, 0, panel, height}, .vase = {panel, 0, width - panel, height}};
}

PanelSizes panelSizes(int windowHeight)
{
    // Whole steps only: points and lines of fractional size would be
    // rounded differently by each rasteriser.
    const float grow = std::max(1.0F, std::floor(static_cast<float>(windowHeight) / BASE_HEIGHT));
    const int digits =
        std::max(DIGIT_HEIGHT * static_cast<int>(grow), windowHeight / DIGIT_HEIGHT_DIVISOR);
    // A quarter of the digits' height between lines, and half of it under
    // the last for the g's tail.
    const int lineGap = (digits + 3) / 4;
    const int step = digits + lineGap;
    return {.pointSize = POINT_SIZE * grow,
            .selectedSize = SELECTED_SIZE * grow,
            .lineWidth = grow,
            .curveWidth = 2.0F * grow,
            .digitHeight = digits,
            .pickRadius = PICK_RADIUS * static_cast<int>(grow),
            .figureStep = step,
            .figuresBand = PANEL_FIGURE_LINES * step + (digits + 1) / 2 + lineGap};
}

PixelBox panelGrid(const PixelBox& panel)
{
    const int band = std::min(panelSizes(panel.height).figuresBand, panel.height / 2);
    return {panel.x, panel.y + band, panel.width, panel.height - band};
}

PanelPlane panelPlane(const PixelBox& panel, const Profile& profile)
{
    double radiusLow = SHOWN_RADIUS_LOW;
    double radiusHigh = SHOWN_RADIUS_HIGH;
    double heightLow = SHOWN_HEIGHT_LOW;
    double heightHigh = SHOWN_HEIGHT_HIGH;
    for (const ProfilePoint& point : profilePoints(profile)) {
        radiusHigh = std::max(radiusHigh, static_cast<double>(point.radius));
        heightLow = std::min(heightLow, static_cast<double>(point.height));
        heightHigh = std::max(heightHigh, static_cast<double>(point.height));
    }
    const double edge = EDGE_DIGITS * panelSizes(panel.height).digitHeight;
    const PixelBox grid = panelGrid(panel);
    const double across = std::max(grid.width - 2.0 * edge, 1.0);
    const double up = std::max(grid.height - 2.0 * edge, 1.0);
    const double scale = std::min(across / (radiusHigh - radiusLow), up / (heightHigh - heightLow));
    return {.originX = grid.x + grid.width / 2.0 - scale * (radiusLow + radiusHigh) / 2.0,
            .originY = grid.y + grid.height / 2.0 - scale * (heightLow + heightHigh) / 2.0,
            .pixelsPerUnit = scale};
}

bool pointerInPanel(const PanelLayout& layout, int x, int y)
{
    const PixelBox& panel = layout.panel;
    const int fromBottom = panel.height - 1 - y;
    return x >= panel.x && x < panel.x + panel.width && fromBottom >= panel.y &&
           fromBottom < panel.y + panel.height;
}

PlanePoint planeAtPointer(const PanelPlane& plane, const PanelLayout& layout, int x, int y)
{
    const double centreX = x + 0.5;
    const double centreY = layout.panel.height - y - 0.5;
    return {(centreX - plane.originX) / plane.pixelsPerUnit,
            (centreY - plane.originY) / plane.pixelsPerUnit};
}

int panelPointAt(const PanelPlane& plane, const PanelLayout& layout, const Profile& profile, int x,
                 int y)
{
    if (!pointerInPanel(layout, x, y)) {
        return -1;
    }
    const PlanePoint at = planeAtPointer(plane, layout, x, y);
    const double reach = panelSizes(layout.panel.height).pickRadius / plane.pixelsPerUnit;
    int nearest = -1;
    double nearestDistance = reach * reach;
    // The last of points on top of each other is drawn over the others.
    for (int i = 0; i < profile.count; ++i) {
        const ProfilePoint& point = profile.points[static_cast<std::size_t>(i)];
        const double dr = point.radius - at.radius;
        const double dh = point.height - at.height;
        const double distance = dr * dr + dh * dh;
        if (distance <= nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}
