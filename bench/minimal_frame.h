// The viewer's first frame in the least code, for the benchmarks' yardsticks.
#pragma once

// In a namespace of their own: the scene, whose headers the frame reads its
// constants from, has functions of the same names.
namespace minimal {

// The GL state the viewer sets up once, with VentPrairie.raw from the
// working folder as the texture.
void initState();
// The viewport and the square view volume.
void reshape(int width, int height);
// Clears and draws the four quarters; swaps nothing.
void drawVase();

}  // namespace minimal
