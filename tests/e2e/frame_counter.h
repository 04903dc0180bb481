// Counting the frames the program draws, through the X Damage extension:
// every buffer swap puts the whole picture into the window, and the server
// reports each rectangle drawn there. Nothing in the program changes for it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

struct FrameCounter {
    Display* display = nullptr;
    Window window = 0;
    Damage damage = 0;
    int eventBase = 0;
    long long pixels = 0;       // drawn into the window since the counting began
    long long framePixels = 0;  // the window's area when the counting began
};

// Starts counting what is drawn into `window` from now on; false when the
// server has no Damage extension or the window cannot be read.
bool startCountingFrames(Display* display, Window window, FrameCounter& counter);

// The whole-window pictures drawn since the start: the area drawn divided by
// the window's, so that a swap the server splits into strips counts once.
double framesDrawn(FrameCounter& counter);

// Stops counting; safe on a counter that never started.
void stopCountingFrames(FrameCounter& counter);
