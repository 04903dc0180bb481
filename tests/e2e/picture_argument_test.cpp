// `vase PICTURE` as a user runs it: the picture stands on the vase exactly
// as the README's raw recipe puts it there. A bad picture or command line
// is argument_table_test.cpp's.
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
