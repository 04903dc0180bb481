// The screenshot key's file: the frame as drawn without the list of controls,
// under the first free name, never over an existing file, and never left
// half-written.
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scene/vase_scene.h"
#include "shell/frame_file.h"
#include "testkit/offscreen.h"
#include "testkit/png_file.h"
#include "testkit/temp_folder.h"
#include "vase_fixture.h"

namespace {

namespace fs = std::filesystem;

class FrameFile : public VaseFixture {
protected:
    void SetUp() override
    {
        const std::vector<std::uint8_t> texture = offscreen::uniformTextureFile({30, 160, 90});
        start(&texture);
        previous_ = fs::current_path();
        fs::current_path(folder_.path);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        VaseFixture::TearDown();
    }

    // The frame display shows with the list hidden.
    RgbImage plainFrame()
    {
        const int shown = test.vase.controlsShown;
        test.vase.controlsShown = 0;
        display();
        test.vase.controlsShown = shown;
        return offscreen::readFrame();
    }

    // F12's save: the frame drawn into the back buffer, then written.
    bool saveFrame() { return saveShownFrame(test.vase); }

    static RgbImage saved(const std::string& name)
    {
        RgbImage image;
        EXPECT_TRUE(readPng(name, image)) << name;
        return image;
    }

    fs::path previous_;
    const TempFolder folder_;
};

// F12 twice, the list shown the second time and the vase turned: two files
// in turn, each the frame without the list, and a line on stdout for each.
TEST_F(FrameFile, SavesTheFrameWithoutTheListUnderTheNextFreeNames)
{
    const RgbImage first = plainFrame();
    testing::internal::CaptureStdout();
    sceneSpecial(GLUT_KEY_F12);
    sceneKeyboard('h');
    sceneKeyboard('y');
    display();
    const RgbImage second = plainFrame();
    sceneSpecial(GLUT_KEY_F12);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "saved vase-001.png\nsaved vase-002.png\n");
    EXPECT_EQ(saved("vase-001.png").rgb, first.rgb);
    EXPECT_EQ(saved("vase-002.png").rgb, second.rgb);
    EXPECT_NE(first.rgb, second.rgb);
    EXPECT_EQ(redisplayRequests(), 2) << "h and y only: F12 redraws nothing on screen";
}

// Names already taken, by a file or a folder, are skipped and left as they were.
TEST_F(FrameFile, NeverOverwritesAnExistingFile)
{
    std::ofstream("vase-001.png") << "mine";
    fs::create_directory("vase-002.png");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(saveFrame());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "saved vase-003.png\n");
    std::ifstream mine("vase-001.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mine), {}), "mine");
    EXPECT_EQ(saved("vase-003.png").width, offscreen::WINDOW_SIZE);
}

struct Failure {
    const char* name;
    void (*arrange)(const fs::path& folder);
    void (*restore)();
};

void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

class FrameFileFailure : public FrameFile, public ::testing::WithParamInterface<Failure> {};

// One line on stderr naming the file, nothing on stdout, no file left
// behind, and the next save works again.
TEST_P(FrameFileFailure, SaysSoOnceAndLeavesNoFile)
{
    GetParam().arrange(folder_.path);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(saveFrame());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    GetParam().restore();
    EXPECT_EQ(err.rfind("vase: cannot save vase-001.png: ", 0), 0U) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    fs::create_directories(folder_.path);
    fs::current_path(folder_.path);
    EXPECT_FALSE(fs::exists(folder_.path / "vase-001.png"));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(saveFrame());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "saved vase-001.png\n");
}

// A file size limit cuts the PNG off mid-way, as a full disk would.
void limitFileSize(const fs::path& /*folder*/)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {1000, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
}

void liftFileSizeLimit()
{
    const rlimit limit = {RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}

void removeFolder(const fs::path& folder) { fs::remove_all(folder); }

void nothing() {}

INSTANTIATE_TEST_SUITE_P(Causes, FrameFileFailure,
                         ::testing::Values(Failure{"DiskFullMidWay", limitFileSize,
                                                   liftFileSizeLimit},
                                           Failure{"WorkingFolderRemoved", removeFolder, nothing}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
