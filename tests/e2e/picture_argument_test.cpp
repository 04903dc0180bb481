// `vase PICTURE` as a user runs it: the picture stands on the vase exactly
// as the README's raw recipe puts it there, and a bad picture or command
// line ends the program before its window, as without a display.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "argument_cases.h"
#include "vase_session.h"

using test_files::convert;

class PictureArgument : public VaseSession {};

// The frame with `vase picture.png` is the frame with the raw file the
// README's recipe makes from the same picture, pixel for pixel.
TEST_F(PictureArgument, FrameIsTheRawRecipesFrame)
{
    const std::string picture = workPath("arrow.png");
    ASSERT_TRUE(convert(std::string(ARROW_AND_F) + picture));
    ASSERT_TRUE(convert(picture +
                        " -resize '256x256!' -flip -flop -depth 8 rgb:" + workPath(TEXTURE_NAME)));
    ASSERT_NO_FATAL_FAILURE(launch());
    const RgbImage fromRaw = start_;
    ASSERT_NO_FATAL_FAILURE(quitAndAwaitWindowGone());

    // Without the raw file, nothing but the picture can colour the vase.
    std::filesystem::remove(workPath(TEXTURE_NAME));
    ASSERT_NO_FATAL_FAILURE(launch({"arrow.png"}));
    EXPECT_EQ(countDifferences(start_, fromRaw), 0)
        << "the raw recipe's frame is " << saveTestPicture(fromRaw, "from-raw")
        << "; the picture's is " << saveTestPicture(start_, "from-picture");
    EXPECT_EQ(programOutput(), "");
    quitAndAwaitWindowGone();
}

// After "--", a picture named like one of GLUT's options is the picture:
// GLUT never sees it, and the vase wears it in a window as usual.
TEST_F(PictureArgument, DashNameAfterEndOfOptionsIsThePicture)
{
    const std::string picture = workPath("arrow.png");
    ASSERT_TRUE(convert(std::string(ARROW_AND_F) + picture));
    std::filesystem::copy_file(picture, workPath("-iconic"));
    ASSERT_NO_FATAL_FAILURE(launch({"arrow.png"}));
    const RgbImage fromArrow = start_;
    ASSERT_NO_FATAL_FAILURE(quitAndAwaitWindowGone());

    ASSERT_NO_FATAL_FAILURE(launch({"--", "-iconic"}));
    EXPECT_EQ(countDifferences(start_, fromArrow), 0)
        << "arrow.png's frame is " << saveTestPicture(fromArrow, "arrow") << "; -iconic's is "
        << saveTestPicture(start_, "dash-iconic");
    EXPECT_EQ(programOutput(), "");
    quitAndAwaitWindowGone();
}

class BadPictureTest : public VaseSession, public testing::WithParamInterface<ArgumentCase> {
protected:
    // Whether any top-level window was created since the root's structure
    // was first watched.
    bool anyWindowCreated()
    {
        XSync(display_, False);
        bool created = false;
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            created = created || event.type == CreateNotify || event.type == MapNotify;
        }
        return created;
    }
};

// The program ends before any window exists, with the status and the one
// line the case expects, and nothing on standard output.
TEST_P(BadPictureTest, EndsWithOneLineAndNoWindow)
{
    const ArgumentCase& bad = GetParam();
    if (bad.lay == Lay::UNREADABLE) {
        runUnprivileged();
    }
    ASSERT_TRUE(layArgumentFile(bad, workPath(".")));
    const Window root = DefaultRootWindow(display_);
    XSelectInput(display_, root, SubstructureNotifyMask);
    anyWindowCreated();  // drops what happened before

    ASSERT_TRUE(startProgram(bad.arguments));
    ASSERT_TRUE(waitForExit(vase_, PICTURE_TIMEOUT))
        << "the program still runs after " << PICTURE_TIMEOUT.count() << " ms";
    EXPECT_EQ(describeExit(vase_), "exit status " + std::to_string(bad.status));
    EXPECT_EQ(programStderr(), expectedStderr(bad));
    EXPECT_EQ(programStdout(), "");
    EXPECT_FALSE(anyWindowCreated()) << "a window was created";
    XSelectInput(display_, root, NoEventMask);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BadPictureTest, testing::ValuesIn(argumentCases()),
                         [](const testing::TestParamInfo<ArgumentCase>& info) {
                             return std::string(info.param.name);
                         });
