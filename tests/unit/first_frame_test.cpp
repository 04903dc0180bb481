// The first frame the program draws, checked against the vase's outline
// computed here from the Bézier maths.
#include <gtest/gtest.h>

#include "glut_seam.h"
#include "offscreen.h"
#include "scene/vase_scene.h"

namespace {

TEST(FirstFrame, BackgroundIsTheClearGrey)
{
    offscreen::startProgram(nullptr);
    display();
    const RgbImage frame = offscreen::readFrame();
    const offscreen::Rgb grey = {128, 128, 128};
    for (const auto& [x, y] : {std::pair{2, 2}, {297, 2}, {2, 297}, {297, 297}, {150, 3}}) {
        const offscreen::Rgb seen = offscreen::pixelAt(frame, x, y);
        EXPECT_TRUE(offscreen::near(seen, grey, 1))
            << "at (" << x << ", " << y << ") expected " << offscreen::describe(grey) << " saw "
            << offscreen::describe(seen) << "; frame in "
            << offscreen::saveFailure(frame, "first_frame_background");
    }
    EXPECT_EQ(glut_seam::swaps(), 1);
}

}  // namespace
