// How long the viewer takes, at a 200 x 200 mesh, to show the picture of the
// last of 2 000 motion events sent while it draws: the figure the end-to-end
// tests no longer time (they count frames instead). The viewer runs in the
// X server named by DISPLAY; input goes through XTest.
//
// Usage: burst_bench [--smoke | ROUNDS]   (default 5 rounds)
//   --smoke: one viewer at the default mesh and one bunch of events, the test
//   suite's check that the benchmark still runs; its figure means nothing.
#include <X11/extensions/XTest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_numbers.h"
#include "scene/vase_window.h"
#include "testkit/x11_capture.h"
#include "testkit/xtest_input.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* TITLE = VASE_TITLE;
constexpr int BUNCH_EVENTS = 100;
constexpr auto BUNCH_PAUSE = std::chrono::milliseconds(25);
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(3);
constexpr auto QUIET = std::chrono::milliseconds(1500);
constexpr auto TIMEOUT = std::chrono::seconds(60);
constexpr int DEFAULT_ROUNDS = 5;

// The mesh the viewer draws the burst at, and the burst.
struct Burst {
    int densityPresses;  // of q and of s, from the start mesh
    const char* mesh;
    int events;
};
constexpr Burst MEASURED_BURST = {180, "200 x 200", 2000};
constexpr Burst SMOKE_BURST = {0, "20 x 20", BUNCH_EVENTS};

struct Viewer {
    pid_t pid = -1;
    Window window = None;
    int x = 0;  // the window's origin on the screen
    int y = 0;
};

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool samePicture(const RgbImage& a, const RgbImage& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// The picture once it has stayed the same for QUIET: the viewer has drawn
// all it was asked to.
bool settledPicture(Display* display, const Viewer& viewer, RgbImage& picture)
{
    const Clock::time_point deadline = Clock::now() + TIMEOUT;
    RgbImage last;
    Clock::time_point since = Clock::now();
    while (Clock::now() < deadline) {
        RgbImage shot;
        if (captureWindow(display, viewer.window, shot)) {
            if (!samePicture(shot, last)) {
                last = shot;
                since = Clock::now();
            } else if (Clock::now() - since >= QUIET && hasContent(last)) {
                picture = last;
                return true;
            }
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    return false;
}

bool startViewer(Display* display, Viewer& viewer)
{
    viewer.pid = fork();
    if (viewer.pid == 0) {
        if (chdir(BUILD_DIR) == 0) {
            execl(VASE_EXECUTABLE, "vase", static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    const Clock::time_point deadline = Clock::now() + TIMEOUT;
    XWindowAttributes attributes{};
    while ((viewer.window = findWindowByTitle(display, TITLE)) == None ||
           XGetWindowAttributes(display, viewer.window, &attributes) == 0 ||
           attributes.map_state != IsViewable) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    Window child = None;
    XTranslateCoordinates(display, viewer.window, DefaultRootWindow(display), 0, 0, &viewer.x,
                          &viewer.y, &child);
    XSetInputFocus(display, viewer.window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    return true;
}

void stopViewer(Display* display, Viewer& viewer)
{
    kill(viewer.pid, SIGTERM);
    int status = 0;
    waitpid(viewer.pid, &status, 0);
    while (findWindowByTitle(display, TITLE) != None) {
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
}

// The burst the viewer must end in the one-motion drag's picture: the pointer
// wanders and ends 30 right and 10 down, in bunches while frames are drawn.
void sendBurst(Display* display, const Viewer& viewer, const Burst& burst)
{
    movePointer(display, viewer.x + 150, viewer.y + 150);
    pressModifiers(display, SHIFT);
    pressButton(display, LEFT_BUTTON);
    for (int i = 1; i < burst.events; ++i) {
        XTestFakeMotionEvent(display, -1, viewer.x + 150 + (i * 37) % 121 - 60,
                             viewer.y + 150 + (i * 53) % 91 - 45, CurrentTime);
        if (i % BUNCH_EVENTS == 0) {
            XSync(display, False);
            std::this_thread::sleep_for(BUNCH_PAUSE);
        }
    }
    XTestFakeMotionEvent(display, -1, viewer.x + 180, viewer.y + 160, CurrentTime);
    releaseButton(display, LEFT_BUTTON);
    releaseModifiers(display, SHIFT);
    XSync(display, False);
}

// One viewer: the dense mesh, the one-motion drag's picture and back, then
// the burst; the time from its last event to that picture on screen.
bool measureOnce(Display* display, const Burst& burst, double& ms)
{
    Viewer viewer;
    RgbImage dense;
    RgbImage final;
    bool measured = startViewer(display, viewer);
    if (measured) {
        typeText(display,
                 std::string(burst.densityPresses, 'q') + std::string(burst.densityPresses, 's'));
        XSync(display, False);
        dragPointer(display, SHIFT, viewer.x + 150, viewer.y + 150, viewer.x + 180, viewer.y + 160,
                    1);
        XSync(display, False);
        measured = settledPicture(display, viewer, final);
        dragPointer(display, SHIFT, viewer.x + 180, viewer.y + 160, viewer.x + 150, viewer.y + 150,
                    1);
        XSync(display, False);
        measured = measured && settledPicture(display, viewer, dense);
    }
    if (measured) {
        sendBurst(display, viewer, burst);
        const Clock::time_point sent = Clock::now();
        RgbImage shot;
        measured = false;
        while (!measured && Clock::now() - sent < TIMEOUT) {
            measured = captureWindow(display, viewer.window, shot) && samePicture(shot, final);
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
        ms = msSince(sent);
    }
    stopViewer(display, viewer);
    return measured;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const Burst& burst = smoke ? SMOKE_BURST : MEASURED_BURST;
    const int asked = argc > 1 ? bench::numberOr(argv[1], 0) : DEFAULT_ROUNDS;
    const int rounds = smoke ? 1 : asked;
    if (rounds < 1 || argc > 2) {
        std::fprintf(stderr, "usage: %s [--smoke | ROUNDS]\n", argv[0]);
        return 2;
    }
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "burst_bench: cannot open the display (DISPLAY unset?)\n");
        return 1;
    }
    std::vector<double> samples;
    for (int round = 0; round < rounds; ++round) {
        double ms = 0.0;
        if (!measureOnce(display, burst, ms)) {
            std::fprintf(stderr, "burst_bench: the burst's picture never came\n");
            XCloseDisplay(display);
            return 1;
        }
        samples.push_back(ms);
    }
    XCloseDisplay(display);
    std::vector<double> sorted = samples;
    std::ranges::sort(sorted);
    std::printf(
        "From the last of %d motion events to its picture (%s mesh, Xvfb), "
        "median of %d viewers: %.0f ms\n",
        burst.events, burst.mesh, rounds, sorted[sorted.size() / 2]);
    std::printf("  each:");
    for (const double ms : samples) {
        std::printf(" %.0f", ms);
    }
    std::printf("\n");
    return 0;
}
