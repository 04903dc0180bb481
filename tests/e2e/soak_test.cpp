// A long run of random input: the program stays alive, holds no more memory
// than before and still answers a key at once, with one frame and no
// backlog.
#include "testkit/live_heap.h"
#include "testkit/x_server.h"
#include "vase_session.h"

// After GoogleTest, through vase_session.h: Xlib's macros clash with it.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "frame_counter.h"
#include "testkit/build_tree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

constexpr int SOAK_EVENTS = 20000;
// Every state the soak reaches (window sizes, densities, modes) has been
// seen once before the count starts: what the libraries keep for a state
// they met (llvmpipe's compiled shaders) is no leak. A quarter of the soak
// meets them all: after 4000 events, the soak's held memory grew by 0.4 to
// 2 KiB beyond libXi's blocks, as after 20 000 (the heap's own size, which
// took that long to settle, is no longer the measure).
constexpr int WARM_UP_EVENTS = 5000;
constexpr unsigned SOAK_SEED = 20240601U;
constexpr unsigned WARM_UP_SEED = 7U;
// What the program holds from malloc, settled, before and after the soak,
// is the measure of a leak. The resident size is not: under the suite's
// parallel run the same soak grew the C library's heap by 0.5 to 2.5 MiB
// and its mapped blocks by -1 to +1 MiB (the order of the frees and of the
// window's buffers of every size follows the load), threads' stacks, arenas
// and the libraries' pages unchanged, while what it held grew by the same
// bytes in every run. A leak of 4 bytes an event is 80 KiB here.
constexpr long long HELD_SLACK_BYTES = 64LL * 1024;
// The libraries' own leak: each time the pointer crosses the window's edge
// while a button is held (the pointer grabbed), libXi makes a block of 188
// bytes (200 usable) for the crossing's event, queued while glXSwapBuffers
// waits on the server, and nothing frees it (valgrind names it definitely
// lost, under glutSwapBuffers). The soak counts those crossings, one block
// each to the block in every run; what the program holds may grow by that
// much for each, and no more.
constexpr long long LIBRARY_BYTES_PER_GRABBED_CROSSING = 200;
// A key once the program is quiet: its own frame, and one more at most.
constexpr double MOST_FRAMES_FOR_A_KEY = 2.0;
// Every so many events the soak lets the program catch up, so that input
// does not pile up faster than a user could give it.
constexpr int EVENTS_PER_BREATH = 40;
constexpr std::chrono::milliseconds BREATH_QUIET{20};
// Only pacing: a breath that runs out lets the soak go on.
constexpr std::chrono::milliseconds BREATH_TIMEOUT = PICTURE_TIMEOUT;

// AddressSanitizer keeps freed memory in quarantine and maps shadow memory
// as it goes: resident memory then says nothing about the program's own.
const bool MEMORY_IS_MEANINGFUL = !build_tree::PROGRAM_SANITIZED;

constexpr std::array<KeySym, 9> TURN_KEYS = {XK_Left, XK_Right, XK_Up,  XK_Down, XK_Prior,
                                             XK_Next, XK_Home,  XK_End, XK_F1};
constexpr std::array<KeySym, 4> LETTER_KEYS = {XK_x, XK_y, XK_z, XK_b};
constexpr std::array<KeySym, 3> MODIFIER_KEYS = {XK_Shift_L, XK_Control_L, XK_Alt_L};

// The soak's own account of what it did, to keep the density near where it
// started and to end where it began.
struct SoakState {
    // The same events every run, so that a failure can be replayed.
    std::mt19937 random{SOAK_SEED};  // NOLINT(bugprone-random-generator-seed)
    int events = 0;
    int uSteps = 0;  // offsets from the start density
    int vSteps = 0;
    int wireframe = 0;
    int points = 0;
    int width = WINDOW_SIZE;
    int height = WINDOW_SIZE;
    // Where the pointer is, whether a button holds it, and how often it
    // crossed the window's edge (by moving, or by the edge moving under it)
    // while one did.
    int pointerX = 0;
    int pointerY = 0;
    bool pointerInside = true;
    bool buttonHeld = false;
    int grabbedCrossings = 0;
};

// Notes whether the pointer is in the window, at `originX`, `originY` and
// the soak's size, and counts a crossing made with a button held.
void noteCrossing(SoakState& soak, int originX, int originY)
{
    const bool inside = soak.pointerX >= originX && soak.pointerX < originX + soak.width &&
                        soak.pointerY >= originY && soak.pointerY < originY + soak.height;
    soak.grabbedCrossings += inside != soak.pointerInside && soak.buttonHeld ? 1 : 0;
    soak.pointerInside = inside;
}

void movePointerTo(Display* display, SoakState& soak, int originX, int originY, int x, int y)
{
    movePointer(display, x, y);
    soak.pointerX = x;
    soak.pointerY = y;
    noteCrossing(soak, originX, originY);
}

int pick(SoakState& soak, int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(soak.random);
}

// Sends one key with a random modifier set; two events, or more with
// modifiers.
void randomKey(Display* display, SoakState& soak, KeySym key)
{
    const auto modifiers = static_cast<unsigned>(pick(soak, 8));
    tapKey(display, key, modifiers);
    soak.events += 2 + 2 * std::popcount(modifiers);
}

// Moves the density one step, towards the start when it has strayed.
void densityKey(Display* display, SoakState& soak)
{
    int& steps = pick(soak, 2) == 0 ? soak.uSteps : soak.vSteps;
    const KeySym key = &steps == &soak.uSteps ? XK_q : XK_s;
    // Within three steps of the start either way; a coin toss in between.
    bool raise = steps <= -3;
    if (steps > -3 && steps < 3) {
        raise = pick(soak, 2) == 0;
    }
    tapKey(display, key, raise ? NO_MODIFIERS : SHIFT);
    steps += raise ? 1 : -1;
    soak.events += raise ? 2 : 4;
}

// A drag with a random modifier set and button (left mostly, middle
// sometimes), starting inside the window and staying on the screen. Pans and
// zooms end where they began, so that the vase stays in view whatever the
// window's size was when they started.
void randomDrag(Display* display, SoakState& soak, int originX, int originY)
{
    const auto modifiers = static_cast<unsigned>(pick(soak, 8));
    const int button = pick(soak, 10) == 0 ? MIDDLE_BUTTON : LEFT_BUTTON;
    const int startX = originX + pick(soak, soak.width);
    const int startY = originY + pick(soak, soak.height);
    movePointerTo(display, soak, originX, originY, startX, startY);
    pressModifiers(display, modifiers);
    pressButton(display, button);
    soak.buttonHeld = true;
    int x = startX;
    int y = startY;
    const int moves = 1 + pick(soak, 6);
    for (int i = 0; i < moves; ++i) {
        x = std::clamp(x + pick(soak, 81) - 40, 0, SCREEN_WIDTH - 1);
        y = std::clamp(y + pick(soak, 81) - 40, 0, SCREEN_HEIGHT - 1);
        movePointerTo(display, soak, originX, originY, x, y);
    }
    const bool returns = button == LEFT_BUTTON && (modifiers == ALT || modifiers == CTRL);
    if (returns) {
        movePointerTo(display, soak, originX, originY, startX, startY);
    }
    releaseButton(display, button);
    soak.buttonHeld = false;
    releaseModifiers(display, modifiers);
    soak.events += 3 + moves + (returns ? 1 : 0) + 2 * std::popcount(modifiers);
}

void randomResize(Display* display, Window window, SoakState& soak, int originX, int originY)
{
    const bool square = pick(soak, 4) == 0;
    soak.width = square ? WINDOW_SIZE : 20 + pick(soak, 481);
    soak.height = square ? WINDOW_SIZE : 20 + pick(soak, 381);
    XResizeWindow(display, window, static_cast<unsigned>(soak.width),
                  static_cast<unsigned>(soak.height));
    noteCrossing(soak, originX, originY);
    soak.events += 1;
}

// One random action of a user: a key, a drag, a lone modifier or a resize.
void randomAction(Display* display, Window window, SoakState& soak, int originX, int originY)
{
    const int roll = pick(soak, 100);
    if (roll < 25) {
        randomKey(display, soak, LETTER_KEYS.at(static_cast<std::size_t>(pick(soak, 4))));
    } else if (roll < 45) {
        randomKey(display, soak, TURN_KEYS.at(static_cast<std::size_t>(pick(soak, 9))));
    } else if (roll < 55) {
        densityKey(display, soak);
    } else if (roll < 57) {
        const bool wire = pick(soak, 2) == 0;
        tapKey(display, wire ? XK_a : XK_p);
        (wire ? soak.wireframe : soak.points) ^= 1;
        soak.events += 2;
    } else if (roll < 60) {
        const KeySym modifier = MODIFIER_KEYS.at(static_cast<std::size_t>(pick(soak, 3)));
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, CurrentTime);
        soak.events += 2;
    } else if (roll < 95) {
        randomDrag(display, soak, originX, originY);
    } else {
        randomResize(display, window, soak, originX, originY);
    }
}

}  // namespace

class SoakTest : public VaseSession {
protected:
    // The default vase, started with the count of what it holds from
    // malloc, unless a sanitizer's allocator stands in for the C library's.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VaseSession::SetUp());
        copyDefaultTexture();
        heldFile_ = workPath("held-by-malloc");
        ASSERT_NO_FATAL_FAILURE(
            launch({}, PICTURE_TIMEOUT,
                   MEMORY_IS_MEANINGFUL ? liveHeapWrapper(build_tree::LIVE_HEAP_LIBRARY, heldFile_)
                                        : std::vector<std::string>{}));
    }

    // Sends about `events` random events, letting the program catch up now
    // and then, and brings back the start's window size, density and modes.
    // Returns its account of what it sent.
    SoakState soak(unsigned seed, int events)
    {
        SoakState state;
        state.random.seed(seed);
        Window root = None;
        Window child = None;
        int windowX = 0;
        int windowY = 0;
        unsigned buttons = 0;
        XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &state.pointerX,
                      &state.pointerY, &windowX, &windowY, &buttons);
        noteCrossing(state, origin_x_, origin_y_);
        int breath = EVENTS_PER_BREATH;
        while (state.events < events) {
            randomAction(display_, window_, state, origin_x_, origin_y_);
            if (state.events >= breath) {
                XSync(display_, False);
                waitForSettled(display_, window_, vase_.pid, BREATH_QUIET, BREATH_TIMEOUT);
                breath += EVENTS_PER_BREATH;
            }
        }
        resizeWindow(WINDOW_SIZE, WINDOW_SIZE);
        type(std::string(static_cast<std::size_t>(std::max(0, -state.uSteps)), 'q') +
             std::string(static_cast<std::size_t>(std::max(0, state.uSteps)), 'Q') +
             std::string(static_cast<std::size_t>(std::max(0, -state.vSteps)), 's') +
             std::string(static_cast<std::size_t>(std::max(0, state.vSteps)), 'S') +
             (state.wireframe != 0 ? "a" : "") + (state.points != 0 ? "p" : ""));
        key(XK_Left, CTRL);
        return state;
    }

    struct Memory {
        long residentKiB;
        LiveHeap held;
    };

    // Resident memory and what the program holds from malloc, once it has
    // settled.
    Memory settledMemory()
    {
        const PictureWait settled =
            waitForSettled(display_, window_, vase_.pid, SETTLE_QUIET, PICTURE_TIMEOUT);
        EXPECT_TRUE(settled.met) << "the program did not settle";
        return {residentKiB(vase_.pid), readLiveHeap(heldFile_)};
    }

    std::string heldFile_;
};

TEST_F(SoakTest, RandomEventsLeaveProgramAliveLeanAndResponsive)
{
    using Clock = std::chrono::steady_clock;
    // The warm-up only makes the memory before and after comparable.
    if (MEMORY_IS_MEANINGFUL) {
        soak(WARM_UP_SEED, WARM_UP_EVENTS);
    }
    const Memory before = settledMemory();
    ASSERT_TRUE(isRunning(vase_)) << "the warm-up ended the program: " << describeExit(vase_);

    const Clock::time_point begin = Clock::now();
    const SoakState sent = soak(SOAK_SEED, SOAK_EVENTS);
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    ASSERT_TRUE(isRunning(vase_)) << "the soak ended the program: " << describeExit(vase_);
    const Memory after = settledMemory();

    const RgbImage quiet = capture();
    ASSERT_EQ(quiet.width, WINDOW_SIZE);
    FrameCounter frames;
    ASSERT_TRUE(startCountingFrames(display_, window_, frames)) << "no Damage extension";
    type("x");
    RgbImage turned;
    const bool answered =
        expectUntil([&](const RgbImage& shot) { return countDifferences(shot, quiet) > 0; },
                    "x to turn the vase", "after-soak", &turned);
    const double drawn = framesDrawn(frames);
    stopCountingFrames(frames);

    const long long heldGrowth = after.held.bytes - before.held.bytes;
    std::printf(
        "[ soak   ] %d events, %d crossings of the window's edge with a button held, in %.1f s; "
        "resident memory %ld "
        "KiB "
        "before, %ld KiB after (%+ld KiB); held from malloc %lld bytes in %lld blocks before, "
        "%lld bytes in %lld blocks after (%+lld bytes, %+lld blocks); a key answered in %.2f "
        "frames\n",
        sent.events, sent.grabbedCrossings, seconds, before.residentKiB, after.residentKiB,
        after.residentKiB - before.residentKiB, before.held.bytes, before.held.blocks,
        after.held.bytes, after.held.blocks, heldGrowth, after.held.blocks - before.held.blocks,
        drawn);
    RecordProperty("rss_before_kib", static_cast<int>(before.residentKiB));
    RecordProperty("rss_after_kib", static_cast<int>(after.residentKiB));
    EXPECT_GT(before.residentKiB, 0);
    if (MEMORY_IS_MEANINGFUL) {
        ASSERT_GT(before.held.blocks, 0) << "no count of what the program holds in " << heldFile_;
        RecordProperty("held_before_bytes", std::to_string(before.held.bytes));
        RecordProperty("held_after_bytes", std::to_string(after.held.bytes));
        EXPECT_LE(heldGrowth,
                  HELD_SLACK_BYTES + (LIBRARY_BYTES_PER_GRABBED_CROSSING * sent.grabbedCrossings))
            << "the program held " << before.held.bytes << " bytes from malloc before the soak and "
            << after.held.bytes << " after, with " << sent.grabbedCrossings
            << " crossings of the window's edge with a button held";
    } else {
        std::printf(
            "[ note   ] resident memory not compared: AddressSanitizer holds freed "
            "memory in quarantine\n");
    }
    if (answered) {
        EXPECT_TRUE(drawn >= 1.0 && drawn <= MOST_FRAMES_FOR_A_KEY)
            << "x after the soak took " << drawn << " frames to show";
    }
}
