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

// The raw file the README's recipe makes from a picture, laid as the raw
// texture is, by the evaluator's parameters; the picture itself laid by
// length (the exports hold how), with the very same texels: both frames
// show its colours, in places that differ.
TEST_F(PictureArgument, RawRecipeAndPictureShowTheSameTexelsLaidTheirWays)
{
    const std::string picture = workPath("arrow.png");
    ASSERT_TRUE(convert(std::string(ARROW_AND_F) + picture));
    ASSERT_TRUE(convert(picture +
                        " -resize '256x256!' -flip -flop -depth 8 rgb:" + workPath(TEXTURE_NAME)));
    ASSERT_NO_FATAL_FAILURE(launch({"--wrap", "4"}));
    const RgbImage fromRaw = start_;
    ASSERT_NO_FATAL_FAILURE(quitAndAwaitWindowGone());

    // Without the raw file, nothing but the picture can colour the vase.
    std::filesystem::remove(workPath(TEXTURE_NAME));
    ASSERT_NO_FATAL_FAILURE(launch({"--wrap", "4", "arrow.png"}));
    EXPECT_GT(countDifferences(start_, fromRaw, 8), 0) << "laid the raw file's way";
    const Rgb background = pixelAt(fromRaw, 0, 0);
    const Box rawOutline = outlineBox(fromRaw, background);
    const Box pictureOutline = outlineBox(start_, background);
    EXPECT_EQ(describeBox(pictureOutline), describeBox(rawOutline)) << "the same vase";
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
