// A mesh read back from a file, drawn with vertex arrays under the window's
// view and light: the program's own start-up on offscreen Mesa, the file's
// triangles in place of the evaluated surface.
#pragma once

#include <array>

#include "mesh_readers.h"
#include "testkit/png_file.h"

// How a file's coordinates map back to the vase's own units: a scale and
// the height of the lowest row, and whether the file stands on +Z.
struct FileFrame {
    double unitsPerModelUnit;  // 0.02 m or 20 mm for the default 200 mm vase of height 10
    double lowest;             // the profile's lowest height in the vase's units
    bool zUp;
};

// The colour an STL, which has no texture, is drawn in: pure red, whose
// shades never come near the clear grey, so that the outline shows where the
// surface is, not where its shading passes through grey.
inline constexpr std::array<unsigned char, 3> PLAIN_COLOUR = {255, 0, 0};

// Draws the mesh in a fresh 300 x 300 context after the view's keys, typed
// as in the window, and returns the frame, top row first. Textured with the
// file's picture when it has one; otherwise in PLAIN_COLOUR, as the window
// draws a texture file of that colour.
// `sampling` says how: the nearest texel, or trilinearly through mipmaps.
RgbImage drawReadMesh(const ReadMesh& mesh, const FileFrame& frame, const char* viewKeys,
                      Sampling sampling = Sampling::NEAREST);
