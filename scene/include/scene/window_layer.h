// What the program asks of its window, as a record of functions: GLUT's
// window (glut_window.cpp, which only the program links), a layer that opens
// none (frames drawn offscreen, --keys, --export), or one a test makes to
// watch what is asked and to draw glyphs without GLUT.
#pragma once

// The on-screen list's three sizes of type, from the smallest.
enum ListFont : int {
    LIST_FONT_SMALL = 0,
    LIST_FONT_MEDIUM = 1,
    LIST_FONT_LARGE = 2,
};

struct WindowLayer {
    void* context;  // handed back to every function, for a layer that keeps notes
    void (*postRedisplay)(void* context);
    void (*toggleFullScreen)(void* context);
    // Calls back, as a CONTROL_TIMER event numbered `timer`, after `delayMs`.
    void (*armTimer)(void* context, unsigned delayMs, int timer);
    void (*swapBuffers)(void* context);
    // One Latin-1 glyph at the raster position, which it advances; and its advance.
    void (*drawGlyph)(void* context, ListFont font, unsigned char character);
    int (*glyphWidth)(void* context, ListFont font, unsigned char character);
    // The right button's menu, whose choices come back as CONTROL_MENU events.
    void (*createQuitMenu)(void* context);
};

// The layer of no window: nothing to redraw, swap or arm, no menu, no glyphs.
const WindowLayer& windowlessLayer();
