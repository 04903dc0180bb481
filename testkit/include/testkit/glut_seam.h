// The test side of the GLUT calls the modules make from inside callbacks:
// modifiers, window size and the elapsed time are set here; redisplay
// requests, buffer swaps, bitmap glyphs, full-screen toggles, timers and the
// menu are recorded here. Glyphs are drawn with real OpenGL as solid blocks:
// Helvetica 12's 6 x 9, 7 pixels apart; Helvetica 18's 9 x 13, 10 apart;
// Times Roman 24's 12 x 18, 13 apart.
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
// What glutGet(GLUT_ELAPSED_TIME) answers.
void setElapsedMs(int elapsedMs);
int redisplayRequests();
int swaps();
int glyphs();
// The height of the last glyph drawn, which tells the font.
int lastGlyphHeight();
int fullScreenToggles();
// Timers asked for with glutTimerFunc and not yet fired.
int pendingTimers();
// Fires every pending timer once, whatever its delay (the ones they arm stay
// pending); returns how many fired.
int fireTimers();
const Menu& menu();

}  // namespace glut_seam
