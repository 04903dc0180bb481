// Waits for a window with the given title (the program's own by default) to
// show a picture and saves it.
//
// Usage: grab_window OUTPUT.png [TIMEOUT_SECONDS [TITLE]]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "scene/vase_window.h"
#include "testkit/x11_capture.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [TIMEOUT_SECONDS [TITLE]]\n", argv[0]);
        return 2;
    }
    const char* const output = argv[1];
    char* end = nullptr;
    // With no second argument the wait is 20 seconds; strtod sets `end` to where it stopped
    // reading.
    const double timeout = argc >= 3 ? std::strtod(argv[2], &end) : 20.0;
    // Refuses text with no number, anything after the number, zero, negatives and NaN, for which
    // the comparison is false.
    if (argc >= 3 && (end == argv[2] || *end != '\0' || !(timeout > 0.0))) {
        std::fprintf(stderr, "grab_window: the timeout is a number of seconds above 0\n");
        return 2;
    }
    const char* const title = argc == 4 ? argv[3] : VASE_TITLE;
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "grab_window: cannot open the display\n");
        return 1;
    }
    // The steady clock is not moved by changes to the wall clock, so the wait lasts the full
    // timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    RgbImage image;
    bool captured = false;
    while (!captured && std::chrono::steady_clock::now() < deadline) {
        // The window is looked up again on each pass, since it may not exist yet; a capture counts
        // only once hasContent finds a picture in it.
        const Window window = findWindowByTitle(display, title);
        captured = window != None && captureWindow(display, window, image) && hasContent(image);
        if (!captured) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // The display is closed before the file is written, since the picture is already held in
    // `image`.
    XCloseDisplay(display);
    if (!captured) {
        std::fprintf(stderr, "grab_window: no picture in a window titled \"%s\"\n", title);
        return 1;
    }
    if (!writePng(output, image)) {
        std::fprintf(stderr, "grab_window: cannot write %s\n", output);
        return 1;
    }
    return 0;
}
