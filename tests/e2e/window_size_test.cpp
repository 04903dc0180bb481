// The window system's resizes: the projection keeps the vase's proportions.
#include "vase_session.h"

using WindowSizeTest = DefaultVase;

// A window twice as wide shows the same vase, same size, in its middle: the
// height still spans -7..7 and the width widens to -14..14.
TEST_F(WindowSizeTest, WideWindowKeepsProportionsAndHeight)
{
    resizeWindow(600, 300);
    RgbImage wide;
    const bool resized = expectUntil(
        [&](const RgbImage& shot) {
            return shot.width == 600 && shot.height == 300 && isDrawn(shot, 300, 150, background_);
        },
        "a 600 x 300 picture", "resizing to 600 x 300", &wide);
    ASSERT_TRUE(resized);
    const Box box = outlineBox(wide, background_);
    const Box original = outlineBox(start_, background_);
    EXPECT_EQ(boxHeight(box), boxHeight(original));
    EXPECT_EQ(boxWidth(box), boxWidth(original));
    EXPECT_EQ(box.left, original.left + 150);
    const RgbImage middle = cropPicture(wide, 150, 0, 300, 300);
    const int differing = countDifferences(middle, start_, 24);
    EXPECT_LE(differing, 100) << "the middle of the wide window should show the start picture; "
                              << saveTestPicture(wide, "600x300") << " against "
                              << saveTestPicture(start_, "300x300");
    for (int y = 0; y < wide.height; ++y) {
        EXPECT_FALSE(isDrawn(wide, 10, y, background_) || isDrawn(wide, 589, y, background_))
            << "the sides should be background at row " << y;
    }
}

// X refuses a zero-size window, so 1 x 1 is the smallest; the program lives
// through it and draws the vase as before once the size comes back.
TEST_F(WindowSizeTest, TinyWindowAndBackDrawsVaseAgain)
{
    resizeWindow(1, 1);
    expectUntil([](const RgbImage& shot) { return shot.width == 1 && shot.height == 1; },
                "a 1 x 1 picture", "resizing to 1 x 1");
    resizeWindow(WINDOW_SIZE, WINDOW_SIZE);
    expectPicture(start_, "resizing to 1 x 1 and back to 300 x 300");
    EXPECT_TRUE(isRunning(vase_)) << "the program ended: " << describeExit(vase_);
}
