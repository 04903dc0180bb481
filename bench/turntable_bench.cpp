// The turntable's frames against --output's, each in one process: a turn
// of N frames into WebP and into GIF, as vase --turntable draws and encodes
// it, against N --output frames drawn in one offscreen context (turned as
// the turn turns them, read back, not encoded), with the encoders' own
// time taken apart, on the turn's own frames read back from its WebP.
// Prints the medians over the rounds, in processor seconds, and the
// drawing's ratio, which must stay within 1.3.
//
// Usage: turntable_bench FOLDER FRAMES WxH ROUNDS, in a folder holding the
// default texture; FOLDER takes the files.
#include <webp/demux.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "scene/controls.h"
#include "scene/frame_output.h"
#include "scene/vase_scene.h"
#include "scene/vase_state.h"
#include "shell/animation_file.h"
#include "shell/command_line.h"

namespace {

constexpr double MOST_RATIO = 1.3;

// Processor time, every thread's (Mesa's rasteriser's among them), which
// the other work on a shared machine changes far less than the clock's.
struct Clock {
    using time_point = double;
    static double now()
    {
        timespec at = {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &at);
        return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) * 1e-9;
    }
};

double secondsSince(Clock::time_point start) { return Clock::now() - start; }

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

struct Run {
    std::string folder;
    std::string frames;
    std::string size;
};

// The command line of `vase --turntable FILE --size WxH --frames N`, read by
// the program's own reader; it points into `words`, which the caller holds.
CommandLine turntableCommand(const Run& run, std::vector<std::string>& words,
                             const std::string& file)
{
    words = {"vase", "--turntable", file, "--size", run.size, "--frames", run.frames};
    std::vector<char*> argv;
    argv.reserve(words.size());
    std::ranges::transform(words, std::back_inserter(argv),
                           [](std::string& word) { return word.data(); });
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), programControls());
}

void startState(VaseState& state)
{
    startVaseState(state, defaultProfile(), windowlessLayer());
    loadSceneTexels(state, nullptr);
}

// N --output frames in the context runOffscreen opens, turned as the turn's.
bool drawFrames(const CommandLine& command, VaseState& state)
{
    const FrameBytes frame = takeFrameBytes(command);
    if (frame.rgb == nullptr) {
        return false;
    }
    for (int at = 0; at < command.frames; ++at) {
        turnForFrame(state, 0.0F, at, command.frames);
        drawAndRead(command, state, frame);
    }
    return drewWithoutError(command);
}

double timeOutputFrames(const Run& run)
{
    std::vector<std::string> words;
    const CommandLine command = turntableCommand(run, words, run.folder + "/unused.webp");
    VaseState state;
    startState(state);
    const Clock::time_point start = Clock::now();
    if (runOffscreen(command, state, drawFrames) != 0) {
        std::fprintf(stderr, "turntable_bench: the frames were not drawn\n");
        std::exit(1);
    }
    return secondsSince(start);
}

double timeTurntable(const Run& run, const std::string& file)
{
    std::vector<std::string> words;
    const CommandLine command = turntableCommand(run, words, file);
    VaseState state;
    startState(state);
    const Clock::time_point start = Clock::now();
    if (writeTurntableOutput(command, state) != 0) {
        std::exit(1);
    }
    return secondsSince(start);
}

// The turn's frames as the encoder takes them: RGB, the bottom row first.
std::vector<std::vector<std::uint8_t>> readTurn(const std::string& path)
{
    std::FILE* const file = std::fopen(path.c_str(), "rb");
    std::vector<std::uint8_t> bytes;
    if (file != nullptr) {
        int c = 0;
        while ((c = std::fgetc(file)) != EOF) {
            bytes.push_back(static_cast<std::uint8_t>(c));
        }
        std::fclose(file);
    }
    const WebPData data = {bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* const decoder = WebPAnimDecoderNew(&data, &options);
    std::vector<std::vector<std::uint8_t>> frames;
    if (decoder == nullptr) {
        return frames;
    }
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    const auto width = static_cast<std::size_t>(info.canvas_width);
    const auto height = static_cast<std::size_t>(info.canvas_height);
    std::uint8_t* rgba = nullptr;
    int end = 0;
    while (WebPAnimDecoderGetNext(decoder, &rgba, &end) != 0) {
        std::vector<std::uint8_t> rgb(width * height * 3);
        for (std::size_t y = 0; y < height; ++y) {
            for (std::size_t x = 0; x < width; ++x) {
                const std::uint8_t* const from = &rgba[((height - 1 - y) * width + x) * 4];
                std::copy_n(from, 3, &rgb[(y * width + x) * 3]);
            }
        }
        frames.push_back(std::move(rgb));
    }
    WebPAnimDecoderDelete(decoder);
    return frames;
}

// The encoder alone on those frames, into `file`, whose ending says which.
double timeEncoder(const Run& run, std::vector<std::vector<std::uint8_t>> frames,
                   const std::string& file)
{
    std::vector<std::string> words;
    const CommandLine command = turntableCommand(run, words, file);
    const Clock::time_point start = Clock::now();
    AnimationFile animation = {};
    if (!openOutputFile(file.c_str(), animation.file, {}) ||
        !startAnimation(animation, {.width = command.width,
                                    .height = command.height,
                                    .frames = static_cast<int>(frames.size()),
                                    .rate = command.rate,
                                    .format = command.animationFormat})) {
        std::exit(1);
    }
    // cppcheck-suppress constVariable ; the encoder turns each frame's rows over in place
    for (std::vector<std::uint8_t>& frame : frames) {
        addAnimationFrame(animation, frame);
    }
    if (!finishAnimation(animation)) {
        std::exit(1);
    }
    return secondsSince(start);
}

struct Figures {
    std::vector<double> turn;
    std::vector<double> encoder;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FOLDER FRAMES WxH ROUNDS\n", argv[0]);
        return 2;
    }
    const Run run = {.folder = argv[1], .frames = argv[2], .size = argv[3]};
    char* end = nullptr;
    const long rounds = std::strtol(argv[4], &end, 10);
    if (*end != '\0' || rounds < 1 || rounds > 100) {
        std::fprintf(stderr, "%s: ROUNDS must be 1 to 100\n", argv[0]);
        return 2;
    }
    // The first context of the process loads the driver: not a frame's cost.
    timeOutputFrames(run);
    std::vector<double> output;
    Figures webp;
    Figures gif;
    for (long round = 0; round < rounds; ++round) {
        output.push_back(timeOutputFrames(run));
        const std::string turn = run.folder + "/bench-turn.webp";
        webp.turn.push_back(timeTurntable(run, turn));
        gif.turn.push_back(timeTurntable(run, run.folder + "/bench-turn.gif"));
        const std::vector<std::vector<std::uint8_t>> frames = readTurn(turn);
        if (frames.empty()) {
            std::fprintf(stderr, "turntable_bench: the turn's WebP does not read back\n");
            return 1;
        }
        webp.encoder.push_back(timeEncoder(run, frames, run.folder + "/bench-encoded.webp"));
        gif.encoder.push_back(timeEncoder(run, frames, run.folder + "/bench-encoded.gif"));
    }
    for (const char* name :
         {"bench-turn.webp", "bench-turn.gif", "bench-encoded.webp", "bench-encoded.gif"}) {
        std::remove((run.folder + "/" + name).c_str());
    }
    const double frames = median(output);
    std::printf("  %s --output frames of %s in one process: %.3f processor s (median of %ld)\n",
                run.frames.c_str(), run.size.c_str(), frames, rounds);
    bool within = true;
    for (const auto& [format, figures] : {std::pair{"webp", &webp}, std::pair{"gif", &gif}}) {
        const double turn = median(figures->turn);
        const double encoder = median(figures->encoder);
        const double ratio = (turn - encoder) / frames;
        std::printf(
            "  the turn into .%s: %.3f s, its encoder alone %.3f s; drawing %.3f s, "
            "%.2f times the --output frames' (at most %.1f)\n",
            format, turn, encoder, turn - encoder, ratio, MOST_RATIO);
        within = within && ratio <= MOST_RATIO;
    }
    return within ? 0 : 3;
}
