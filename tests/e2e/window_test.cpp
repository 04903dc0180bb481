// The window as the program opens it, and its first frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "vase_profile.h"
#include "vase_session.h"

using WindowTest = DefaultVase;

TEST_F(WindowTest, OpensTitledSquareWindowAtItsPlace)
{
    char* name = nullptr;
    ASSERT_NE(XFetchName(display_, window_, &name), 0);
    EXPECT_STREQ(name, WINDOW_TITLE);
    XFree(name);
    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(display_, window_, &attributes), 0);
    EXPECT_EQ(attributes.width, WINDOW_SIZE);
    EXPECT_EQ(attributes.height, WINDOW_SIZE);
    EXPECT_EQ(attributes.depth, 24);
    EXPECT_EQ(origin_x_, WINDOW_X);
    EXPECT_EQ(origin_y_, WINDOW_Y);
}

// Grey all round, and the vase's silhouette where the profile puts it: the
// rim at y = 5, the base at y = -5 and the widest part in the lower half.
TEST_F(WindowTest, FirstFrameShowsTexturedVaseBaseDown)
{
    const Rgb grey{128, 128, 128};
    for (const auto& [x, y] :
         std::array<std::array<int, 2>, 4>{{{0, 0}, {299, 0}, {0, 299}, {299, 299}}}) {
        EXPECT_TRUE(nearColour(pixelAt(start_, x, y), grey, 1))
            << "background at (" << x << ", " << y << "): expected " << describeColour(grey)
            << ", saw " << describeColour(pixelAt(start_, x, y))
            << "; screenshot: " << saveTestPicture(start_, "first-frame");
    }

    const Box outline = outlineBox(start_, background_);
    const Box expected = expectedUprightOutline();
    EXPECT_NEAR(outline.left, expected.left, 1);
    EXPECT_NEAR(outline.right, expected.right, 1);
    EXPECT_NEAR(outline.top, expected.top, 1);
    EXPECT_NEAR(outline.bottom, expected.bottom, 1);
    if (HasFailure()) {
        ADD_FAILURE() << "expected outline " << describeBox(expected) << ", saw "
                      << describeBox(outline)
                      << "; screenshot: " << saveTestPicture(start_, "first-frame");
    }

    // Up the profile, the drawn width follows twice the mesh's radius at the
    // height of the row's centre.
    for (const double height : {-4.5, -3.0, -1.5, 0.0, 1.5, 3.0, 4.5}) {
        const int row = static_cast<int>((7.0 - height) * PIXELS_PER_UNIT);
        const double centre = 7.0 - (row + 0.5) / PIXELS_PER_UNIT;
        const double width = 2.0 * meshRadiusAtHeight(centre) * PIXELS_PER_UNIT;
        EXPECT_NEAR(drawnInRow(start_, row, background_), width, 1.5)
            << "drawn width at height " << height << " (row " << row << ")";
    }
    EXPECT_GT(drawnInRow(start_, 214, background_), 3 * drawnInRow(start_, 86, background_))
        << "the base should be at the bottom; screenshot: "
        << saveTestPicture(start_, "first-frame");

    // Textured: the default picture is a colourful meadow, not one lit colour.
    std::set<int> colours;
    int colourful = 0;
    int drawn = 0;
    for (int y = outline.top; y <= outline.bottom; ++y) {
        for (int x = outline.left; x <= outline.right; ++x) {
            if (isDrawn(start_, x, y, background_)) {
                const Rgb c = pixelAt(start_, x, y);
                colours.insert((c.r << 16) | (c.g << 8) | c.b);
                colourful += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 40 ? 1 : 0;
                ++drawn;
            }
        }
    }
    EXPECT_GT(colours.size(), 500U) << "screenshot: " << saveTestPicture(start_, "first-frame");
    EXPECT_GT(colourful, drawn / 2) << "screenshot: " << saveTestPicture(start_, "first-frame");
}
