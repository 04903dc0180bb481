// The picture loader's memory, measured in a process of its own that only
// loads (tests/probe/picture_probe.cpp: its peak resident memory after
// loading less its peak before), on pictures made here: the huge PNGs that
// deflate packs into little, the bombs that claim far more than they hold,
// and, under an address-space limit, what running out of memory gives.
// No display needed; no verdict by the clock.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "big_pictures.h"
#include "testkit/build_tree.h"
#include "testkit/child_process.h"
#include "testkit/picture_writer.h"
#include "testkit/temp_folder.h"

namespace {

constexpr long SIXTEEN_MIB_IN_KIB = 16L * 1024;
constexpr std::chrono::milliseconds EXIT_TIMEOUT{300000};

// A folder of the test's own, removed with everything in it.
class PictureBudget : public testing::Test {
protected:
    [[nodiscard]] std::string path(const std::string& name) const
    {
        return (folder_.path / name).string();
    }

    struct Probe {
        int status = -1;
        std::string word;  // "loaded" or "refused"
        long kib = -1;     // peak above the start, KiB
        std::string message;
        std::string stderrText;
    };

    // Runs the probe on `picture`, under `wrapper` (a command that runs the
    // rest of the line) when given.
    Probe probe(const std::string& picture, const std::vector<std::string>& wrapper = {})
    {
        std::vector<std::string> argv = wrapper;
        argv.emplace_back(build_tree::PICTURE_PROBE);
        argv.push_back(picture);
        ChildOptions options;
        options.stdoutPath = path("probe-out.txt");
        options.stderrPath = path("probe-err.txt");
        ChildProcess child;
        Probe result;
        if (!startChild(child, argv, options)) {
            ADD_FAILURE() << "cannot start the probe";
            return result;
        }
        if (!waitForExit(child, EXIT_TIMEOUT)) {
            stopChild(child, SIGKILL, std::chrono::milliseconds(1000));
            ADD_FAILURE() << "the probe did not end";
            return result;
        }
        result.status = WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1;
        std::ifstream out(path("probe-out.txt"));
        out >> result.word >> result.kib;
        std::getline(out >> std::ws, result.message);
        std::ifstream err(path("probe-err.txt"));
        std::ostringstream text;
        text << err.rdbuf();
        result.stderrText = text.str();
        return result;
    }

    TempFolder folder_;
};

// Pictures of any accepted size that need no whole image: within 16 MiB.
TEST_F(PictureBudget, HugeNonInterlacedPngsLoadWithinSixteenMiB)
{
    ASSERT_TRUE(makeHugeRgba16Png(path("rgba16.png")));
    ASSERT_TRUE(makeHugeGrey8Png(path("grey8.png")));
    for (const char* name : {"rgba16.png", "grey8.png"}) {
        const Probe run = probe(path(name));
        EXPECT_EQ(run.word, "loaded") << name << ": " << run.message;
        EXPECT_LE(run.kib, SIXTEEN_MIB_IN_KIB) << name;
        EXPECT_GE(run.kib, 0) << name;
    }
}

TEST_F(PictureBudget, TwelveMegapixelPicturesLoadWithinSixteenMiB)
{
    const JpegLayout jpeg = {4000, 3000, JPEG_COLOUR, 90, false, false, false, 0};
    ASSERT_TRUE(writeJpegPicture(path("photo.jpg").c_str(), jpeg, CONTENT_DETAIL));
    const PngLayout png = {4000, 3000, 8, PNG_COLOR_TYPE_RGB, false, false};
    ASSERT_TRUE(writePngPicture(path("photo.png").c_str(), png, CONTENT_GRADIENT));
    const JpegLayout largest = {16384, 16384, JPEG_GREY, 10, false, false, false, 0};
    ASSERT_TRUE(writeJpegPicture(path("largest.jpg").c_str(), largest, CONTENT_GRADIENT));
    for (const char* name : {"photo.jpg", "photo.png", "largest.jpg"}) {
        const Probe run = probe(path(name));
        EXPECT_EQ(run.word, "loaded") << name << ": " << run.message;
        EXPECT_LE(run.kib, SIXTEEN_MIB_IN_KIB) << name;
    }
}

// Refused before the memory is taken: the peak hardly moves.
TEST_F(PictureBudget, BombsAreRefusedBeforeTheMemoryIsTaken)
{
    ASSERT_TRUE(makeSparsePngSignatureFile(path("sparse.png")));
    ASSERT_TRUE(makeProgressiveJpegClaiming(path("bomb.jpg"), 16384, 16384));
    ASSERT_TRUE(makeInterlacedPngClaiming(path("bomb.png"), 16384, 16384));
    const std::vector<std::pair<const char*, const char*>> bombs = {
        {"sparse.png", "truncated or corrupt PNG"},
        {"bomb.jpg", "progressive JPEG needs 768 MiB to decode; the limit is 256 MiB"},
        {"bomb.png", "interlaced PNG needs 769 MiB to decode; the limit is 256 MiB"},
    };
    for (const auto& [name, message] : bombs) {
        const Probe run = probe(path(name));
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.word, "refused") << name;
        EXPECT_EQ(run.message, message) << name;
        EXPECT_LE(run.kib, SIXTEEN_MIB_IN_KIB) << name;
    }
}

// An interlaced picture within the budget is decoded whole.
TEST_F(PictureBudget, InterlacedPngWithinTheBudgetLoads)
{
    ASSERT_TRUE(makeFlatInterlacedPng(path("interlaced.png"), 4000, 3000));
    const Probe run = probe(path("interlaced.png"));
    EXPECT_EQ(run.word, "loaded") << run.message;
    constexpr long IMAGE_KIB = 4000L * 3000 * 3 / 1024;
    EXPECT_LE(run.kib, IMAGE_KIB + SIXTEEN_MIB_IN_KIB);
}

// Under an address-space limit that leaves the loader a few tens of MiB,
// pictures that need more, though within the budget, end in the one
// message, never in an abort; the bombs keep their own messages, and a
// photo still loads.
TEST_F(PictureBudget, OutOfMemoryIsAMessage)
{
    if (build_tree::PROGRAM_SANITIZED) {
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space";
    }
    const std::vector<std::string> limited = {"prlimit", "--as=" + std::to_string(96 << 20), "--"};
    const JpegLayout photo = {4000, 3000, JPEG_COLOUR, 90, false, false, false, 0};
    ASSERT_TRUE(writeJpegPicture(path("photo.jpg").c_str(), photo, CONTENT_GRADIENT));
    ASSERT_TRUE(makeFlatInterlacedPng(path("interlaced.png"), 8000, 8000));
    ASSERT_TRUE(makeProgressiveJpegClaiming(path("progressive.jpg"), 8000, 8000));
    ASSERT_TRUE(makeSparsePngSignatureFile(path("sparse.png")));
    ASSERT_TRUE(makeProgressiveJpegClaiming(path("bomb.jpg"), 16384, 16384));

    const Probe loads = probe(path("photo.jpg"), limited);
    EXPECT_EQ(loads.word, "loaded") << loads.message << loads.stderrText;
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"interlaced.png", "not enough memory to load this picture"},
        {"progressive.jpg", "not enough memory to load this picture"},
        {"sparse.png", "truncated or corrupt PNG"},
        {"bomb.jpg", "progressive JPEG needs 768 MiB to decode; the limit is 256 MiB"},
    };
    for (const auto& [name, message] : cases) {
        const Probe run = probe(path(name), limited);
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.message, message) << name;
        EXPECT_EQ(run.stderrText, "") << name;
    }
}

}  // namespace
