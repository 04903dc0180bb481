// The test side of the GLUT calls the modules make from inside callbacks:
// modifiers and window size are set here, redisplay requests, buffer swaps,
// bitmap glyphs and the menu are recorded here. Glyphs are drawn with real
// OpenGL as solid 6 x 9 blocks, 7 pixels apart.
#pragma once

#include <string>

namespace glut_seam {

struct Menu {
    int created = 0;
    void (*callback)(int) = nullptr;
    std::string entry;
    int entryValue = -1;
    int attachedButton = -1;
};

void reset();
void setModifiers(int modifiers);
void setWindowSize(int width, int height);
int redisplayRequests();
int swaps();
int glyphs();
const Menu& menu();

}  // namespace glut_seam
