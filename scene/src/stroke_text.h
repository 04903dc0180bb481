// Short lines of text drawn as line segments: the panel's figures, its tick
// labels and point numbers, and the overlays' labels. No font, so that they
// look the same in the window, offscreen and in the tests, and grow with the
// height asked, which grows with the window.
#pragma once

#include <string_view>

// Draws `text` with its baseline's left end at (x, y), in pixels of the
// current projection, the digits and capitals' height `height` pixels: the
// digits, '-', '.', ' ', the lower-case letters the figures use, the degree
// sign and the cube (UTF-8). Anything else is left out.
void drawStrokeText(std::string_view text, float x, float y, float height);
// How far the drawn text reaches to the right of x, in pixels.
float strokeTextWidth(std::string_view text, float height);
