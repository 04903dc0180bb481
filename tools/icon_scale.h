// Shrinking the program's rendered frame to icon sizes.
#pragma once

#include "testkit/png_file.h"

// Shrinks `source` by a whole `factor`: each result pixel is the mean of a
// factor x factor block (a box filter, exact for whole factors). Colours are
// weighted by their alpha, so that the transparent background's colour does
// not darken the vase's edge; alpha is the plain mean. False when the
// picture's sides are not multiples of `factor` or `factor` is below 1.
bool shrinkRgba(const RgbaImage& source, int factor, RgbaImage& result);
