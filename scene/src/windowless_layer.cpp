// The layer of no window, as GLFW's null platform: what the keys ask of a
// window is quietly not done, and GLUT, which would need a display, is never
// called.
#include "scene/window_layer.h"

namespace {

void nothing(void* /*context*/) {}
void noTimer(void* /*context*/, unsigned /*delayMs*/, int /*timer*/) {}
void noGlyph(void* /*context*/, ListFont /*font*/, unsigned char /*character*/) {}
int noWidth(void* /*context*/, ListFont /*font*/, unsigned char /*character*/) { return 0; }

constexpr WindowLayer WINDOWLESS = {.context = nullptr,
                                    .postRedisplay = nothing,
                                    .toggleFullScreen = nothing,
                                    .armTimer = noTimer,
                                    .swapBuffers = nothing,
                                    .drawGlyph = noGlyph,
                                    .glyphWidth = noWidth,
                                    .createQuitMenu = nothing};

}  // namespace

const WindowLayer& windowlessLayer() { return WINDOWLESS; }
