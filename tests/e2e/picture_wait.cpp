#include "picture_wait.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "testkit/x11_capture.h"

namespace {

// Every look takes the window's pixels from the server and the program's
// threads from /proc, which cost the suite's end-to-end cases more processor
// time than the program: looks are spaced as far as a wait allows. A
// settled picture is looked at five times over its quiet spell.
constexpr std::chrono::milliseconds POLL_INTERVAL{20};
constexpr std::chrono::milliseconds SHORTEST_POLL_INTERVAL{3};
constexpr int LOOKS_PER_QUIET_SPELL = 5;

std::chrono::milliseconds pollInterval(std::chrono::milliseconds quiet)
{
    return std::clamp(quiet / LOOKS_PER_QUIET_SPELL, SHORTEST_POLL_INTERVAL, POLL_INTERVAL);
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool samePixels(const RgbImage& a, const RgbImage& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// The state letter of one of the program's threads, from its stat line
// (after the name, which may hold spaces and parentheses); ' ' if unreadable.
char threadState(const std::filesystem::path& stat)
{
    std::ifstream file(stat);
    std::string text;
    std::getline(file, text);
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? ' ' : text[close + 2];
}

// True when no thread of the program runs or waits for a processor: its main
// thread waits for events and no renderer thread is still drawing (Mesa's
// llvmpipe rasterises on threads of its own while the main thread sleeps
// until they finish). A process that cannot be read counts as waiting.
bool programWaits(pid_t program)
{
    if (program <= 0) {
        return true;
    }
    std::error_code error;
    const std::filesystem::directory_iterator tasks("/proc/" + std::to_string(program) + "/task",
                                                    error);
    if (error) {
        return true;
    }
    return std::none_of(begin(tasks), end(tasks), [](const std::filesystem::directory_entry& task) {
        return threadState(task.path() / "stat") == 'R';
    });
}

// A shared look for one wait, let go of however the wait ends.
struct LookScope {
    explicit LookScope(Display* display) : display(display) {}
    LookScope(const LookScope&) = delete;
    LookScope& operator=(const LookScope&) = delete;
    ~LookScope() { releaseSharedLook(display, look); }
    Display* display;
    SharedLook look;
};

}  // namespace

PictureWait waitForSettledPicture(Display* display, Window window, pid_t program,
                                  const PicturePredicate& wanted, std::chrono::milliseconds quiet,
                                  std::chrono::milliseconds timeout)
{
    const Clock::time_point begin = Clock::now();
    const Clock::time_point deadline = begin + timeout;
    PictureWait result;
    // The look's memory and the two pictures are reused from look to look.
    LookScope look(display);
    RgbImage shot;
    RgbImage candidate;
    bool haveCandidate = false;
    Clock::time_point candidateSince = begin;
    while (Clock::now() < deadline) {
        const bool asleep = programWaits(program);
        if (captureWindow(display, window, shot, look.look)) {
            if (!haveCandidate || !samePixels(shot, candidate)) {
                haveCandidate = wanted(shot) && asleep;
                std::swap(candidate, shot);
                candidateSince = Clock::now();
            } else if (Clock::now() - candidateSince >= quiet && asleep) {
                result.met = true;
                break;
            } else if (!asleep) {
                candidateSince = Clock::now();
            }
        }
        std::this_thread::sleep_for(pollInterval(quiet));
    }
    // The last picture taken is the candidate, or one of the same pixels.
    result.last = std::move(candidate);
    result.seconds = secondsSince(begin);
    return result;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    do {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    } while (Clock::now() < deadline);
    return false;
}

PictureWait waitForPicture(Display* display, Window window, const PicturePredicate& wanted,
                           std::chrono::milliseconds timeout)
{
    const Clock::time_point begin = Clock::now();
    PictureWait result;
    LookScope look(display);
    result.met = waitUntil(
        [&] {
            return captureWindow(display, window, result.last, look.look) && wanted(result.last);
        },
        timeout);
    result.seconds = secondsSince(begin);
    return result;
}

PictureWait waitForSettledChange(Display* display, Window window, pid_t program,
                                 const RgbImage& before, std::chrono::milliseconds quiet,
                                 std::chrono::milliseconds timeout)
{
    return waitForSettledPicture(
        display, window, program,
        [&before](const RgbImage& shot) { return !samePixels(shot, before); }, quiet, timeout);
}

PictureWait waitForSettled(Display* display, Window window, pid_t program,
                           std::chrono::milliseconds quiet, std::chrono::milliseconds timeout)
{
    return waitForSettledPicture(
        display, window, program, [](const RgbImage& /*shot*/) { return true; }, quiet, timeout);
}
