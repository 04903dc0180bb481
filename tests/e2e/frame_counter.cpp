/*
 * Counts frames by adding up the areas of Damage reports on one window and dividing by that
 * window's area at the start. startCountingFrames resets the shared FrameCounter, creates the
 * Damage object and zeroes the count after draining; framesDrawn drains again before dividing;
 * stopCountingFrames destroys the Damage object and resets.
 */
#include "frame_counter.h"

namespace {

// Takes every event that has come in; adds up the Damage reports on the
// counted window and drops the rest (the test connection selects nothing
// else it needs).
void drainEvents(FrameCounter& counter)
{
    // Syncing first puts every event the server has sent so far into the queue before XPending
    // counts it.
    XSync(counter.display, False);
    while (XPending(counter.display) > 0) {
        XEvent event{};
        XNextEvent(counter.display, &event);
        if (event.type != counter.eventBase + XDamageNotify) {
            continue;
        }
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (notify.damage == counter.damage) {
            // A 300 x 300 report adds 90,000, one frame of a 300 x 300 window.
            counter.pixels += static_cast<long long>(notify.area.width) * notify.area.height;
        }
    }
}

}  // namespace

bool startCountingFrames(Display* display, Window window, FrameCounter& counter)
{
    counter = FrameCounter{};
    int errorBase = 0;
    XWindowAttributes attributes{};
    if (XDamageQueryExtension(display, &counter.eventBase, &errorBase) == 0 ||
        XGetWindowAttributes(display, window, &attributes) == 0) {
        return false;
    }
    counter.display = display;
    counter.window = window;
    counter.framePixels = static_cast<long long>(attributes.width) * attributes.height;
    counter.damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    drainEvents(counter);
    // Drawing reported before counting began is drained, then dropped here.
    counter.pixels = 0;
    return counter.framePixels > 0;
}

double framesDrawn(FrameCounter& counter)
{
    if (counter.display == nullptr || counter.framePixels <= 0) {
        return 0.0;
    }
    drainEvents(counter);
    return static_cast<double>(counter.pixels) / static_cast<double>(counter.framePixels);
}

void stopCountingFrames(FrameCounter& counter)
{
    if (counter.display != nullptr && counter.damage != 0) {
        XDamageDestroy(counter.display, counter.damage);
        // Draining after the destroy empties the queue of this counter's reports.
        drainEvents(counter);
    }
    counter = FrameCounter{};
}
