// -geometry read by Xlib's own parser, the same as every X program's, and
// bounded before GLUT and the server see any of it.
#include "shell/window_geometry.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace {

// XParseGeometry adds digits up in an int without a bound: longer runs than
// the limit's five digits are refused before it reads them.
constexpr int MOST_DIGITS = 5;

bool digitRunsAreShort(const char* text)
{
    int run = 0;
    for (; *text != '\0'; ++text) {
        run = *text >= '0' && *text <= '9' ? run + 1 : 0;
        if (run > MOST_DIGITS) {
            return false;
        }
    }
    return true;
}

bool isSide(unsigned int side) { return side >= 1 && side <= WINDOW_GEOMETRY_LIMIT; }

bool isOffset(int offset)
{
    return offset >= -WINDOW_GEOMETRY_LIMIT && offset <= WINDOW_GEOMETRY_LIMIT;
}

// X's offset from the far edge: the window's far edge that far inside it
// (-0 puts it flush with the edge).
int fromFarEdge(int screenSide, int windowSide, int offset)
{
    return screenSide - windowSide + offset;
}

}  // namespace

bool readWindowGeometry(const char* text, WindowGeometry& geometry)
{
    geometry = NO_WINDOW_GEOMETRY;
    if (!digitRunsAreShort(text)) {
        return false;
    }
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    const auto mask = static_cast<unsigned int>(XParseGeometry(text, &x, &y, &width, &height));
    const bool hasWidth = (mask & WidthValue) != 0;
    const bool hasHeight = (mask & HeightValue) != 0;
    const bool hasX = (mask & XValue) != 0;
    const bool hasY = (mask & YValue) != 0;
    const bool sized = (!hasWidth || isSide(width)) && (!hasHeight || isSide(height));
    const bool placed = (!hasX || isOffset(x)) && (!hasY || isOffset(y));
    if (mask == NoValue || !sized || !placed) {
        return false;
    }
    geometry = {.hasWidth = hasWidth,
                .hasHeight = hasHeight,
                .hasX = hasX,
                .hasY = hasY,
                .xFromRight = (mask & XNegative) != 0,
                .yFromBottom = (mask & YNegative) != 0,
                .given = {.width = hasWidth ? static_cast<int>(width) : 0,
                          .height = hasHeight ? static_cast<int>(height) : 0,
                          .x = hasX ? x : 0,
                          .y = hasY ? y : 0}};
    return true;
}

WindowPlacement placeWindow(const WindowGeometry& geometry, const WindowPlacement& placement,
                            int screenWidth, int screenHeight)
{
    const WindowGeometry& g = geometry;
    WindowPlacement placed = placement;
    placed.width = g.hasWidth ? g.given.width : placement.width;
    placed.height = g.hasHeight ? g.given.height : placement.height;
    if (g.hasX) {
        placed.x = g.xFromRight ? fromFarEdge(screenWidth, placed.width, g.given.x) : g.given.x;
    }
    if (g.hasY) {
        placed.y = g.yFromBottom ? fromFarEdge(screenHeight, placed.height, g.given.y) : g.given.y;
    }
    placed.x = std::clamp(placed.x, 0, WINDOW_GEOMETRY_LIMIT);
    placed.y = std::clamp(placed.y, 0, WINDOW_GEOMETRY_LIMIT);
    return placed;
}
