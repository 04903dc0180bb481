// The colours that more than one drawing shares, so that what reads as one
// thing on screen is one colour: the control net's lines and its numbers,
// and the dark that sets the panel and the arc's inset off the vase.
#pragma once

#include <array>

// Red, green and blue, 0 to 1, as glColor3fv takes them.
using Colour = std::array<float, 3>;

// The control net on the vase (1) and the profile points' numbers at it.
inline constexpr Colour NET_COLOUR = {0.35F, 0.95F, 1.0F};
// The profile panel's edge and the backing of the arc's inset (5).
inline constexpr Colour EDGE_DARK = {0.12F, 0.13F, 0.15F};
