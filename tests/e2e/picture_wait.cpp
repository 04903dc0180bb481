#include "picture_wait.h"

#include <fstream>
#include <string>
#include <thread>

#include "x11_capture.h"

namespace {

constexpr std::chrono::milliseconds POLL_INTERVAL{3};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool samePixels(const RgbImage& a, const RgbImage& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// True when the program's main thread is blocked, waiting for events, rather
// than running; a process that cannot be read counts as waiting.
bool programWaits(pid_t program)
{
    if (program <= 0) {
        return true;
    }
    std::ifstream stat("/proc/" + std::to_string(program) + "/task/" + std::to_string(program) +
                       "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() || text[close + 2] != 'R';
}

}  // namespace

PictureWait waitForSettledPicture(Display* display, Window window, pid_t program,
                                  const PicturePredicate& wanted, std::chrono::milliseconds quiet,
                                  std::chrono::milliseconds timeout)
{
    const Clock::time_point begin = Clock::now();
    const Clock::time_point deadline = begin + timeout;
    PictureWait result;
    RgbImage candidate;
    bool haveCandidate = false;
    Clock::time_point candidateSince = begin;
    while (Clock::now() < deadline) {
        RgbImage shot;
        const bool asleep = programWaits(program);
        if (captureWindow(display, window, shot)) {
            result.last = shot;
            if (!haveCandidate || !samePixels(shot, candidate)) {
                haveCandidate = wanted(shot) && asleep;
                candidate = shot;
                candidateSince = Clock::now();
            } else if (Clock::now() - candidateSince >= quiet && asleep) {
                result.met = true;
                result.seconds = secondsSince(begin);
                return result;
            } else if (!asleep) {
                candidateSince = Clock::now();
            }
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    result.seconds = secondsSince(begin);
    return result;
}

PictureWait waitForPicture(Display* display, Window window, const PicturePredicate& wanted,
                           std::chrono::milliseconds timeout)
{
    const Clock::time_point begin = Clock::now();
    const Clock::time_point deadline = begin + timeout;
    PictureWait result;
    do {
        RgbImage shot;
        if (captureWindow(display, window, shot)) {
            result.last = shot;
            if (wanted(shot)) {
                result.met = true;
                break;
            }
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
    } while (Clock::now() < deadline);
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
