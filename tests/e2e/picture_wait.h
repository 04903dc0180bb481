// Waiting for the program's picture by polling the window with a bounded
// timeout: the tests never sleep a fixed time and hope a frame was drawn.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>

#include "testkit/png_file.h"

using PicturePredicate = std::function<bool(const RgbImage&)>;

struct PictureWait {
    bool met = false;
    RgbImage last;       // the last picture captured, met or not
    double seconds = 0;  // from the call until the condition was met or gave up
};

// Asks `condition` until it holds or `timeout` passes, and says whether it
// did, taking no picture: for what the server tells without one (a
// window's title, the window manager's mark). A picture of the whole
// screen at every look cost more than the program's start.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// Captures until `wanted` holds for a picture or `timeout` passes.
PictureWait waitForPicture(Display* display, Window window, const PicturePredicate& wanted,
                           std::chrono::milliseconds timeout);

// Captures until `wanted` holds for a picture that then stays unchanged for
// `quiet` while no thread of the program runs, i.e. the program has drawn
// everything it was asked to and waits for events; a picture that only
// passes by on the way to another does not count.
PictureWait waitForSettledPicture(Display* display, Window window, pid_t program,
                                  const PicturePredicate& wanted, std::chrono::milliseconds quiet,
                                  std::chrono::milliseconds timeout);

// Waits for a settled picture that differs from `before`.
PictureWait waitForSettledChange(Display* display, Window window, pid_t program,
                                 const RgbImage& before, std::chrono::milliseconds quiet,
                                 std::chrono::milliseconds timeout);

// Waits for a settled picture, whether or not it changed.
PictureWait waitForSettled(Display* display, Window window, pid_t program,
                           std::chrono::milliseconds quiet, std::chrono::milliseconds timeout);
