// The program's OpenGL context and start-up, offscreen: Mesa draws into
// memory and the window is a layer of the benchmark's own.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/vase_state.h"
#include "scene/vase_window.h"

namespace bench {

constexpr int WINDOW_SIZE = VASE_WINDOW.width;

// Creates the one OSMesa context of the run, WINDOW_SIZE square with a depth buffer.
bool createContext();
void releaseContext();

// The run's one record, as main holds the program's: its window is a layer
// whose swap finishes the frame, as a window's would.
VaseState& benchVase();

// Everything the program's main does once its window exists, with the
// default texture, and the reshape GLUT sends before the first frame.
void startProgram();

// A key through applyControl, as the window's callback hands it on.
void pressKey(unsigned char key);

// Sets both grid densities through the scene's own keys, as a user would.
void setGridByKeys(int steps);

// The pixels as they are now, RGBA bottom-up, after a glFinish.
std::vector<std::uint8_t> readPixels();

}  // namespace bench
