// A window layer of the tests' own: it notes what the program asks of its
// window (redraws, swaps, full screen, timers, the menu), draws the list's
// glyphs with real OpenGL as solid blocks (the small type's 6 x 9, 7 pixels
// apart; the medium's 9 x 13, 10 apart; the large's 12 x 18, 13 apart), and
// holds the modifiers and the clock a real window would report. Events go to
// applyControl as GLUT's callbacks hand them on, and what it answers is
// carried out through this layer.
#pragma once

#include <vector>

#include "scene/vase_state.h"
#include "scene/window_layer.h"

struct StandInWindow {
    int modifiers = 0;  // GLUT_ACTIVE_* held with the next key or button
    int elapsedMs = 0;  // the clock the next event carries
    int redisplays = 0;
    int swaps = 0;
    int glyphs = 0;
    int glyphHeight = 0;  // the last glyph's, which tells the type
    int fullScreenToggles = 0;
    int menus = 0;
    std::vector<int> timers;  // armed and not yet fired, by number
};

// The layer that notes into `window`, which must outlive it.
WindowLayer standInLayer(StandInWindow& window);

// A record with its stand-in window, as a test holds them: `vase.window`
// points at `layer`, whose notes go to `window`. Made in place (a fixture's
// member), never copied.
struct TestVase {
    StandInWindow window;
    WindowLayer layer = standInLayer(window);
    VaseState vase;
};

namespace stand_in {

// The event as GLUT's callback hands it on: applied to the record and what
// follows carried out. Returns what applyControl said.
ControlEffects deliver(TestVase& test, const ControlEvent& event);
// Keys and buttons with the modifiers held and the clock.
ControlEffects keyboard(TestVase& test, unsigned char key);
ControlEffects special(TestVase& test, int key);
ControlEffects mouse(TestVase& test, int button, int state, int x, int y);
ControlEffects motion(TestVase& test, int x, int y);
ControlEffects passiveMotion(TestVase& test, int x, int y);
ControlEffects wheel(TestVase& test, int wheel, int direction, int x, int y);
// Every character of `keys` in turn, with the modifiers held.
void type(TestVase& test, const char* keys);
// Fires every armed timer once at the clock (the ones they arm stay armed);
// returns how many fired.
int fireTimers(TestVase& test);

}  // namespace stand_in
