// vase --turntable: one turn of the vase as an animated WebP or GIF, read
// back by the formats' own decoders and tools. Frame k is the --output frame
// turned by 360k/N degrees: pixel for pixel in the lossless WebP, within its
// palette's error in the GIF. The file loops for ever at the rate asked,
// and a file that cannot be written leaves what was there.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "animation_files.h"
#include "testkit/build_tree.h"
#include "testkit/test_files.h"
#include "vase_session.h"

namespace {

constexpr std::chrono::milliseconds TURNTABLE_TIMEOUT{120000};
constexpr int TURN_FRAMES = 12;
constexpr const char* TURN_SIZE = "64x64";
constexpr int TURN_SIDE = 64;
// A palette made by median cut over bins of 5 bits a channel: a pixel is
// off by at most the width of the box it falls in, which a frame of smooth
// shading keeps to a few bins.
constexpr int GIF_LARGEST_ERROR = 40;
constexpr double GIF_MEAN_ERROR = 3.0;

// The largest difference of any channel, and the mean over every channel.
struct PictureError {
    int largest = 0;
    double mean = 0.0;
};

PictureError pictureError(const RgbImage& a, const RgbImage& b)
{
    PictureError error;
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) {
        return {.largest = 255, .mean = 255.0};
    }
    double total = 0.0;
    for (std::size_t at = 0; at < a.rgb.size(); ++at) {
        const int difference = std::abs(a.rgb[at] - b.rgb[at]);
        error.largest = std::max(error.largest, difference);
        total += difference;
    }
    error.mean = total / static_cast<double>(a.rgb.size());
    return error;
}

}  // namespace

class TurntableRun : public VaseSession {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VaseSession::SetUp());
        copyDefaultTexture();
    }

    FinishedRun runInFolder(const std::vector<std::string>& argv)
    {
        ChildOptions options;
        options.workDir = workPath("");
        options.stdoutPath = workPath("../turntable-stdout.txt");
        options.stderrPath = workPath("../turntable-stderr.txt");
        FinishedRun run = runWithoutDisplay(argv, options, TURNTABLE_TIMEOUT);
        EXPECT_TRUE(run.started && run.ended) << argv[0] << " did not run to its end";
        return run;
    }

    // The program with these arguments, which must succeed silently.
    void runQuietly(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv = {build_tree::PROGRAM_ALONE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const FinishedRun run = runInFolder(argv);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out + run.err, "") << "the program should say nothing";
    }

    // --output's frame at the turntable's size, turned by `degrees`.
    RgbImage turnedFrame(const std::string& degrees)
    {
        runQuietly({"--output", "turned.png", "--size", TURN_SIZE, "--turn", degrees});
        RgbImage frame;
        EXPECT_TRUE(readPng(workPath("turned.png"), frame)) << "no frame turned by " << degrees;
        return frame;
    }
};

// libwebp's own tool sees an animation of all the frames that loops for
// ever; its decoder gives frame k as --output --turn 30k draws it, pixel for
// pixel, each shown for a thirtieth of a second.
TEST_F(TurntableRun, WebpFramesAreTheTurnedFramesLoopingForEver)
{
    runQuietly(
        {"--turntable", "turn.webp", "--frames", std::to_string(TURN_FRAMES), "--size", TURN_SIZE});
    const FinishedRun info = runInFolder({WEBPMUX_PROGRAM, "-info", "turn.webp"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Number of frames: *12\\b"))) << info.out;
    EXPECT_TRUE(std::regex_search(info.out, std::regex("[Ll]oop [Cc]ount *: *0\\b"))) << info.out;

    DecodedAnimation animation;
    std::string why;
    ASSERT_TRUE(readWebpAnimation(workPath("turn.webp"), animation, why)) << why;
    EXPECT_EQ(animation.width, TURN_SIDE);
    EXPECT_EQ(animation.height, TURN_SIDE);
    EXPECT_EQ(animation.loopCount, 0);
    ASSERT_EQ(animation.frames.size(), std::size_t{TURN_FRAMES});
    for (std::size_t frame = 0; frame < animation.times.size(); ++frame) {
        EXPECT_EQ(animation.times[frame], std::lround((frame + 1) * 1000.0 / 30.0))
            << "frame " << frame << " ends at the wrong time";
    }
    for (const int frame : {0, 1, 7}) {
        const RgbImage expected = turnedFrame(std::to_string(30 * frame));
        const RgbImage& drawn = animation.frames[static_cast<std::size_t>(frame)];
        EXPECT_EQ(countDifferences(drawn, expected), 0)
            << "frame " << frame << " " << saveTestPicture(drawn, "webp-frame") << " is not "
            << saveTestPicture(expected, "turned");
    }
}

// giflib reads every frame whole, with its own palette, the loop and the
// delay of the rate; each frame is the turned frame within the error of a
// palette of 256 colours, with no dithering.
TEST_F(TurntableRun, GifFramesAreTheTurnedFramesInTheirPalettes)
{
    runQuietly({"--turntable", "turn.gif", "--frames", std::to_string(TURN_FRAMES), "--size",
                TURN_SIZE, "--fps", "25"});
    DecodedAnimation animation;
    std::string why;
    ASSERT_TRUE(readGifAnimation(workPath("turn.gif"), animation, why)) << why;
    EXPECT_EQ(animation.width, TURN_SIDE);
    EXPECT_EQ(animation.height, TURN_SIDE);
    EXPECT_EQ(animation.loopCount, 0);
    ASSERT_EQ(animation.frames.size(), std::size_t{TURN_FRAMES});
    EXPECT_EQ(animation.times, std::vector<int>(TURN_FRAMES, 4)) << "25 frames a second";
    for (const int frame : {0, 3}) {
        const RgbImage expected = turnedFrame(std::to_string(30 * frame));
        const RgbImage& drawn = animation.frames[static_cast<std::size_t>(frame)];
        const PictureError error = pictureError(drawn, expected);
        EXPECT_LE(error.largest, GIF_LARGEST_ERROR)
            << "frame " << frame << " " << saveTestPicture(drawn, "gif-frame");
        EXPECT_LE(error.mean, GIF_MEAN_ERROR) << "frame " << frame;
        EXPECT_GT(countDifferences(drawn, turnedFrame(std::to_string(30 * frame + 30)), 16), 0)
            << "frame " << frame << " does not show its own turn";
    }
}

// A write that fails half-way leaves the file already there as it was, and
// nothing beside it; a file that is the picture read is never written.
TEST_F(TurntableRun, FailedWriteKeepsTheFileAndThePicture)
{
    const std::string before(100000, 'k');
    std::ofstream(workPath("turn.gif"), std::ios::binary) << before;
    const FinishedRun full = runInFolder(
        {"/bin/sh", "-c",
         "trap '' XFSZ; ulimit -f 8; exec \"$0\" --turntable turn.gif --frames 4 --size 64x64",
         build_tree::PROGRAM_ALONE});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "vase: cannot write turn.gif: File too large\n");
    EXPECT_TRUE(test_files::readText(workPath("turn.gif")) == before) << "the file was changed";

    ASSERT_TRUE(
        test_files::convert("-size 64x48 xc:'#1838a0' -depth 8 png:" + workPath("picture.webp")));
    const std::string picture = test_files::readText(workPath("picture.webp"));
    const FinishedRun over = runInFolder({build_tree::PROGRAM_ALONE, "--turntable", "picture.webp",
                                          "--frames", "2", "picture.webp"});
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.err, "vase: picture.webp: would replace the picture it reads, picture.webp\n");
    EXPECT_TRUE(test_files::readText(workPath("picture.webp")) == picture)
        << "the picture was written over";
    std::vector<std::string> names;
    std::ranges::transform(std::filesystem::directory_iterator(workPath("")),
                           std::back_inserter(names),
                           [](const std::filesystem::directory_entry& entry) {
                               return entry.path().filename().string();
                           });
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{TEXTURE_NAME, "picture.webp", "turn.gif"}));
}

// --turn turns the vase about its own axis as y does: 15 presses, 30
// degrees, the very same bytes; --turn 0 is the plain frame.
TEST_F(TurntableRun, TurnIsWhatTheYKeyTurns)
{
    runQuietly({"--output", "keys.png", "--keys", std::string(15, 'y'), "--size", TURN_SIZE});
    runQuietly({"--output", "turn.png", "--turn", "30", "--size", TURN_SIZE});
    EXPECT_TRUE(test_files::readText(workPath("turn.png")) ==
                test_files::readText(workPath("keys.png")));
    runQuietly({"--output", "plain.png", "--size", TURN_SIZE});
    runQuietly({"--output", "zero.png", "--turn", "0", "--size", TURN_SIZE});
    EXPECT_TRUE(test_files::readText(workPath("zero.png")) ==
                test_files::readText(workPath("plain.png")));
    EXPECT_FALSE(test_files::readText(workPath("turn.png")) ==
                 test_files::readText(workPath("plain.png")));
}
