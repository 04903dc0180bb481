// Finding a top-level window by its title and reading what it shows.
#pragma once

#include <X11/Xlib.h>

#include "testkit/png_file.h"

// The first window below the root whose name is `title`, or None.
Window findWindowByTitle(Display* display, const char* title);

// Reads the window's current pixels; false when the window cannot be read.
bool captureWindow(Display* display, Window window, RgbImage& image);

// True when the picture has more than one colour, i.e. something was drawn.
bool hasContent(const RgbImage& image);
