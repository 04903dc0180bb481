// Finding a top-level window by its title and reading what it shows.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "testkit/png_file.h"

// The first window below the root whose name is `title`, or None.
Window findWindowByTitle(Display* display, const char* title);

// Reads the window's current pixels; false when the window cannot be read.
bool captureWindow(Display* display, Window window, RgbImage& image);

// Memory shared with the X server (MIT-SHM) that a window's pixels are read
// into look after look, for the waits that look many times a second: the
// pixels then never pass through the socket, and no look takes a new block
// of the window's size, as XGetImage's reply does (under AddressSanitizer a
// fresh block faults in every page again: those looks cost the sanitizer
// run's end-to-end cases more than the program they watched). Made at the
// first look and again when the window's size changes; a server without
// the extension is read through XGetImage. Free it with releaseSharedLook.
struct SharedLook {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool unavailable = false;
};

// captureWindow through `look`, whose memory stays for the next look.
bool captureWindow(Display* display, Window window, RgbImage& image, SharedLook& look);
void releaseSharedLook(Display* display, SharedLook& look);

// True when the picture has more than one colour, i.e. something was drawn.
bool hasContent(const RgbImage& image);
