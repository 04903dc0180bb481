// -geometry as X programs take it: WIDTHxHEIGHT+X+Y, each part optional,
// a negative offset counting from the right or bottom of the screen. The
// program reads it before any display opens, so that a bad one is a usage
// error like any other, and places the window itself once the screen's
// size is known.
#pragma once

// The largest side and offset: X's coordinates are 16-bit.
inline constexpr int WINDOW_GEOMETRY_LIMIT = 32767;

struct WindowPlacement {
    int width;
    int height;
    int x;
    int y;
};

// What the user's -geometry gave; a part it left out keeps the window's own.
struct WindowGeometry {
    bool hasWidth;
    bool hasHeight;
    bool hasX;
    bool hasY;
    // The offset is from the screen's right (bottom) edge to the window's
    // right (bottom) edge: X's -X (-Y).
    bool xFromRight;
    bool yFromBottom;
    WindowPlacement given;  // the parts the flags mark as given
};

// No part given: the window as the program places it.
inline constexpr WindowGeometry NO_WINDOW_GEOMETRY = {.hasWidth = false,
                                                      .hasHeight = false,
                                                      .hasX = false,
                                                      .hasY = false,
                                                      .xFromRight = false,
                                                      .yFromBottom = false,
                                                      .given = {0, 0, 0, 0}};

// Reads `text` with Xlib's XParseGeometry. False for what it does not parse,
// for nothing at all, for a side below 1 and for a number beyond
// WINDOW_GEOMETRY_LIMIT; `geometry` is then NO_WINDOW_GEOMETRY.
bool readWindowGeometry(const char* text, WindowGeometry& geometry);

// The window's size and place on a screen of that size: the geometry's parts
// over `placement`. A place left of or above the screen becomes its edge
// (GLUT drops a negative place and leaves the window wherever it falls), and
// one beyond X's coordinates their end.
WindowPlacement placeWindow(const WindowGeometry& geometry, const WindowPlacement& placement,
                            int screenWidth, int screenHeight);
