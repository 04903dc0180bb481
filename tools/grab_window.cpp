// Waits for a window with the given title to show a picture and saves it.
//
// Usage: grab_window TITLE OUTPUT.png [TIMEOUT_SECONDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "x11_capture.h"

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s TITLE OUTPUT.png [TIMEOUT_SECONDS]\n", argv[0]);
        return 2;
    }
    const double timeout = argc == 4 ? std::atof(argv[3]) : 20.0;
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "grab_window: cannot open the display\n");
        return 1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    RgbImage image;
    bool captured = false;
    while (!captured && std::chrono::steady_clock::now() < deadline) {
        const Window window = findWindowByTitle(display, argv[1]);
        captured = window != None && captureWindow(display, window, image) && hasContent(image);
        if (!captured) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    XCloseDisplay(display);
    if (!captured) {
        std::fprintf(stderr, "grab_window: no picture in a window titled \"%s\"\n", argv[1]);
        return 1;
    }
    if (!writePng(argv[2], image)) {
        std::fprintf(stderr, "grab_window: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
