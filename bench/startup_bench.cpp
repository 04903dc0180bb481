// Start-up time and peak memory of the viewer against a minimal GLUT program
// that draws the same first frame with the same quit menu, in the X server
// named by DISPLAY. Also measured, to tell the costs apart: the minimal
// program without the menu, a window that only clears and, when given, the
// viewer wearing a JPEG and a PNG picture in place of its raw texture. The
// programs start in turn, round after round; each start is timed from fork
// to the first frame seen in the window's pixels, and its CPU time and peak
// resident memory are read from /proc before it is ended.
//
// With the pictures, start-up with each is judged against the raw start-up
// plus what decoding the picture alone costs (the baseline decode of
// bench/picture_baseline.h, timed here, in this process, on the same file),
// and the peak memory with each against the raw start-up's. A 16384 x 16384
// PNG, when given, is started a few times after the rounds, for its memory.
//
// Usage: startup_bench [--smoke] [ROUNDS [JPEG PNG [HUGE_PNG]]]   (default 15
// rounds; the targets need at least 9)
//   --smoke: no untimed first starts, and one start with the huge PNG: the
//   test suite's check that the benchmark still runs.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_numbers.h"
#include "picture_baseline.h"
#include "scene/vase_window.h"
#include "testkit/x11_capture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* TITLE = VASE_TITLE;
constexpr double START_TARGET = 1.10;
// Start-up with a picture: at most the raw start-up plus this times the
// baseline decode of the same picture.
constexpr double DECODE_TARGET = 1.10;
constexpr long MEMORY_TARGET_KIB = 1024;
// Peak memory with a picture above the raw start-up's.
constexpr long PICTURE_MEMORY_TARGET_KIB = 16 * 1024L;
constexpr int DECODE_TIMINGS = 21;
constexpr int HUGE_STARTS = 3;
constexpr int MIN_ROUNDS = 9;
constexpr int DEFAULT_ROUNDS = 15;
// The programs before the two picture runs, which come last when given.
constexpr std::size_t PICTURE_PROGRAMS = 4;
constexpr auto POLL_INTERVAL = std::chrono::milliseconds(2);
constexpr auto TIMEOUT = std::chrono::seconds(300);

struct Sample {
    double wallMs;
    double cpuMs;
    long peakKib;
};

struct Program {
    const char* name;
    std::string path;
    const char* argument;  // nullptr: none
    bool drawsVase;        // false: the window only shows the clear colour
    std::vector<Sample> samples;
};

// The frame is on screen when the corner shows the clear grey (nothing else
// paints it) and, for the vase, something else is drawn too. A double-buffered
// swap shows the whole frame at once, so the grey corner means all of it.
bool showsFirstFrame(const RgbImage& image, bool drawsVase)
{
    constexpr int CLEAR_GREY = 128;
    constexpr int TOLERANCE = 1;
    if (image.width < 2 || image.height < 2) {
        return false;
    }
    for (int c = 0; c < 3; ++c) {
        if (std::abs(image.rgb[c] - CLEAR_GREY) > TOLERANCE) {
            return false;
        }
    }
    return !drawsVase || hasContent(image);
}

long peakResidentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            std::istringstream fields(line.substr(6));
            long kib = -1;
            fields >> kib;
            return kib;
        }
    }
    return -1;
}

// Time on a CPU of all the process's threads, llvmpipe's included, so far:
// unlike the wall time, it does not grow while other processes hold the CPUs.
double cpuMs(pid_t pid)
{
    std::error_code error;
    double nanoseconds = 0.0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double running = 0.0;
        if (schedstat >> running) {
            nanoseconds += running;
        }
    }
    return nanoseconds / 1.0e6;
}

// The next start must not find the window of the previous one.
void waitForNoWindow(Display* display)
{
    const auto deadline = Clock::now() + TIMEOUT;
    while (findWindowByTitle(display, TITLE) != None && Clock::now() < deadline) {
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
}

pid_t start(const Program& program)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The viewer reads its texture from the working folder.
        if (chdir(BUILD_DIR) == 0) {
            execl(program.path.c_str(), program.path.c_str(), program.argument,
                  static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    return pid;
}

// One start, from fork to the first frame on screen; false if none came.
bool measureOnce(Display* display, const Program& program, Sample& sample)
{
    waitForNoWindow(display);
    const Clock::time_point started = Clock::now();
    const pid_t pid = start(program);
    if (pid < 0) {
        std::perror("fork");
        return false;
    }
    bool shown = false;
    RgbImage image;
    while (!shown && Clock::now() - started < TIMEOUT) {
        const Window window = findWindowByTitle(display, TITLE);
        shown = window != None && captureWindow(display, window, image) &&
                showsFirstFrame(image, program.drawsVase);
        if (!shown) {
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
    }
    sample.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    sample.cpuMs = cpuMs(pid);
    sample.peakKib = peakResidentKib(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!shown) {
        std::fprintf(stderr, "startup_bench: %s showed no frame in %lld s\n", program.name,
                     static_cast<long long>(TIMEOUT.count()));
    }
    return shown && sample.peakKib > 0;
}

template <typename Field>
double median(const std::vector<Sample>& samples, Field field)
{
    std::vector<double> values(samples.size());
    std::transform(samples.begin(), samples.end(), values.begin(),
                   [field](const Sample& sample) { return static_cast<double>(sample.*field); });
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void printSamples(const Program& program)
{
    std::printf("  %-13s ms:", program.name);
    for (const Sample& sample : program.samples) {
        std::printf(" %.0f", sample.wallMs);
    }
    std::printf("\n");
}

// All programs once, untimed (when `warm`), so that each finds its libraries
// and the texture in the page cache; then round after round in an order that
// turns each round, so that no program always follows the same one.
bool measureAll(Display* display, std::vector<Program>& programs, int rounds, bool warm)
{
    for (const Program& program : programs) {
        Sample ignored{};
        if (warm && !measureOnce(display, program, ignored)) {
            return false;
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[(k + static_cast<std::size_t>(round)) % programs.size()];
            Sample sample{};
            if (!measureOnce(display, program, sample)) {
                return false;
            }
            program.samples.push_back(sample);
        }
    }
    return true;
}

// Each round's ratio of two programs' wall times, the median over rounds:
// programs started in the same round saw the same load on the machine.
double pairedWallRatio(const Program& measured, const Program& reference)
{
    std::vector<Sample> ratios(measured.samples.size());
    for (std::size_t round = 0; round < ratios.size(); ++round) {
        ratios[round].wallMs = measured.samples[round].wallMs / reference.samples[round].wallMs;
    }
    return median(ratios, &Sample::wallMs);
}

void printStartTarget(const char* what, const Program& measured, const Program& reference,
                      double target, const char* judged)
{
    const double wallRatio =
        median(measured.samples, &Sample::wallMs) / median(reference.samples, &Sample::wallMs);
    const double cpuRatio =
        median(measured.samples, &Sample::cpuMs) / median(reference.samples, &Sample::cpuMs);
    std::printf("Target start-up %s <= %.2f: %s (%.3f; paired %.3f; cpu %.3f)%s\n", what, target,
                wallRatio <= target ? "met" : "MISSED", wallRatio,
                pairedWallRatio(measured, reference), cpuRatio, judged);
}

double extraPeakKib(const Program& measured, const Program& reference)
{
    return median(measured.samples, &Sample::peakKib) - median(reference.samples, &Sample::peakKib);
}

// The viewer is judged against the minimal program with the same quit menu:
// freeglut makes the menu's window and GL context when the menu is created,
// a cost the job requires. The gap to the program without it is shown too.
void printResults(const std::vector<Program>& programs, int rounds)
{
    std::printf(
        "Start-up to the first frame on screen (Xvfb, llvmpipe), median of %d starts "
        "each, programs alternating\n",
        rounds);
    std::printf("%-14s %10s %10s %14s\n", "program", "wall ms", "cpu ms", "peak RSS KiB");
    for (const Program& program : programs) {
        std::printf(
            "%-14s %10.1f %10.1f %14.0f\n", program.name, median(program.samples, &Sample::wallMs),
            median(program.samples, &Sample::cpuMs), median(program.samples, &Sample::peakKib));
    }
    std::printf("Wall time of each start:\n");
    for (const Program& program : programs) {
        printSamples(program);
    }
    const Program& vase = programs[0];
    const Program& minimal = programs[1];
    const Program& minimalMenu = programs[2];
    const char* const judged = rounds >= MIN_ROUNDS ? "" : " (too few starts to judge)";
    printStartTarget("vase/minimal+menu", vase, minimalMenu, START_TARGET, judged);
    const double extraKib = extraPeakKib(vase, minimalMenu);
    std::printf("Target peak memory vase - minimal+menu <= %ld KiB: %s (%+.0f KiB)%s\n",
                MEMORY_TARGET_KIB, extraKib <= MEMORY_TARGET_KIB ? "met" : "MISSED", extraKib,
                judged);
    std::printf(
        "For information, against the program without the menu: start-up %.3f, "
        "peak memory %+.0f KiB\n",
        median(vase.samples, &Sample::wallMs) / median(minimal.samples, &Sample::wallMs),
        extraPeakKib(vase, minimal));
}

// Start-up with a picture against the raw start-up plus the picture's
// baseline decode: the median of each round's extra time over the raw start
// of the same round, against 1.1 times the decode.
void printPictureTarget(const char* what, const Program& picture, const Program& vase,
                        double decodeMs, bool judge)
{
    std::vector<Sample> extra(picture.samples.size());
    for (std::size_t round = 0; round < extra.size(); ++round) {
        extra[round].wallMs = picture.samples[round].wallMs - vase.samples[round].wallMs;
        extra[round].cpuMs = picture.samples[round].cpuMs - vase.samples[round].cpuMs;
    }
    const double extraMs = median(extra, &Sample::wallMs);
    const double allowed = DECODE_TARGET * decodeMs;
    std::printf(
        "%s start-up %.1f ms = raw %.1f ms + %.1f ms (paired; cpu +%.1f ms); baseline decode "
        "%.1f ms\n",
        what, median(picture.samples, &Sample::wallMs), median(vase.samples, &Sample::wallMs),
        extraMs, median(extra, &Sample::cpuMs), decodeMs);
    if (judge) {
        std::printf(
            "Target start-up %s <= raw + %.2f x baseline decode (+%.1f ms): %s (+%.1f ms)\n", what,
            DECODE_TARGET, allowed, extraMs <= allowed ? "met" : "MISSED", extraMs);
    }
}

void printMemoryTarget(const char* what, double extraKib)
{
    std::printf("Target peak memory %s - raw <= %ld KiB: %s (%+.0f KiB)\n", what,
                PICTURE_MEMORY_TARGET_KIB, extraKib <= PICTURE_MEMORY_TARGET_KIB ? "met" : "MISSED",
                extraKib);
}

// The baseline decode of a picture, in this process, warm: the median of a
// few timings.
double baselineDecodeMs(void (*decode)(const char*, PictureTexels&), const char* path)
{
    static PictureTexels texels{};
    std::vector<Sample> timings(DECODE_TIMINGS);
    decode(path, texels);
    for (Sample& timing : timings) {
        const Clock::time_point started = Clock::now();
        decode(path, texels);
        timing.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }
    return median(timings, &Sample::wallMs);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    std::vector<char*> arguments(argv, argv + argc);
    if (smoke) {
        arguments.erase(arguments.begin() + 1);
    }
    const std::size_t given = arguments.size();
    const int hugeStarts = smoke ? 1 : HUGE_STARTS;
    const int rounds = given > 1 ? bench::numberOr(arguments[1], 0) : DEFAULT_ROUNDS;
    if (rounds < 1 || given == 3 || given > 5) {
        std::fprintf(stderr, "usage: %s [--smoke] [ROUNDS [JPEG PNG [HUGE_PNG]]]\n", argv[0]);
        return 2;
    }
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_bench: cannot open the display (DISPLAY unset?)\n");
        return 1;
    }
    const std::string build = BUILD_DIR;
    const std::string vasePath = VASE_EXECUTABLE;
    std::vector<Program> programs = {
        {"vase", vasePath, nullptr, true, {}},
        {"minimal_vase", build + "/bench/minimal_vase", nullptr, true, {}},
        {"minimal+menu", build + "/bench/minimal_vase", "--quit-menu", true, {}},
        {"clear_window", build + "/bench/clear_window", nullptr, false, {}},
    };
    if (given >= 4) {
        programs.push_back({"vase JPEG", vasePath, arguments[2], true, {}});
        programs.push_back({"vase PNG", vasePath, arguments[3], true, {}});
    }
    bool measured = measureAll(display, programs, rounds, !smoke);
    Program huge = {"vase 16384² PNG", vasePath, given == 5 ? arguments[4] : nullptr, true, {}};
    for (int start = 0; measured && given == 5 && start < hugeStarts; ++start) {
        Sample sample{};
        measured = measureOnce(display, huge, sample);
        huge.samples.push_back(sample);
    }
    XCloseDisplay(display);
    if (!measured) {
        return 1;
    }
    printResults(programs, rounds);
    if (given >= 4) {
        const Program& vase = programs[0];
        const bool judge = rounds >= MIN_ROUNDS;
        const double jpegDecode = baselineDecodeMs(bench::baselineJpeg, arguments[2]);
        const double pngDecode = baselineDecodeMs(bench::baselinePng, arguments[3]);
        printPictureTarget("JPEG", programs[PICTURE_PROGRAMS], vase, jpegDecode, judge);
        printPictureTarget("PNG", programs[PICTURE_PROGRAMS + 1], vase, pngDecode, false);
        printMemoryTarget("JPEG", extraPeakKib(programs[PICTURE_PROGRAMS], vase));
        printMemoryTarget("PNG", extraPeakKib(programs[PICTURE_PROGRAMS + 1], vase));
        if (given == 5) {
            std::printf("16384² PNG: %d starts, median %.1f ms, cpu %.1f ms\n", hugeStarts,
                        median(huge.samples, &Sample::wallMs),
                        median(huge.samples, &Sample::cpuMs));
            printMemoryTarget("16384² PNG", extraPeakKib(huge, vase));
        }
    }
    return 0;
}
