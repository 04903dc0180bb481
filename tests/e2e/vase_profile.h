// The tests' own model of the vase's silhouette, computed in double
// precision from the profile's Bézier control points, to compare with what
// the program draws.
#pragma once

#include <array>

#include "picture.h"

// The world spans -7..7 across the 300-pixel window.
constexpr double PIXELS_PER_UNIT = 300.0 / 14.0;

// The profile curve (radius, height) at parameter v in 0..1.
std::array<double, 2> profileAt(double v);

// The drawn silhouette's radius at height y: the mesh of `steps` pieces
// along the profile joins its points at v = k / steps by straight lines.
double meshRadiusAtHeight(double y, int steps = 20);

// The largest radius of the profile.
double widestRadius();

// The pixels the upright vase covers in the 300 x 300 window: a pixel is
// drawn when its centre lies inside the silhouette.
Box expectedUprightOutline();
// The same in a picture of any size: the shorter side spans -7..7 and the
// longer one is widened in proportion, the view centred.
Box expectedUprightOutline(int width, int height);
// Pixels per world unit in a picture of that size.
double pixelsPerUnit(int width, int height);
