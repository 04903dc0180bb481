// The box filter that shrinks the first frame to icon sizes: block means,
// colours weighted by alpha so the transparent background never darkens the
// vase's edge, and refusal of factors that do not divide the picture.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "icon_scale.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

struct ShrinkCase {
    const char* name;
    int width;
    int height;
    Pixels source;  // RGBA, rows from the top
    int factor;
    Pixels expected;
};

void PrintTo(const ShrinkCase& c, std::ostream* out) { *out << c.name; }

const ShrinkCase SHRINK_CASES[] = {
    {"FactorOneKeepsEveryPixel",
     2,
     1,
     {10, 20, 30, 255, 40, 50, 60, 7},
     1,
     {10, 20, 30, 255, 40, 50, 60, 7}},
    {"UniformOpaqueBlockKeepsItsColour",
     2,
     2,
     {9, 99, 199, 255, 9, 99, 199, 255, 9, 99, 199, 255, 9, 99, 199, 255},
     2,
     {9, 99, 199, 255}},
    // (0 + 255) / 2 and (10 + 11 + 12 + 13) / 4 round half up.
    {"OpaqueColoursAreAveragedAndRounded",
     2,
     2,
     {0, 10, 255, 255, 255, 11, 255, 255, 0, 12, 0, 255, 255, 13, 0, 255},
     2,
     {128, 12, 128, 255}},
    // Half the block is vase, half background: the colour stays the vase's,
    // only the coverage halves (510 / 4 = 127.5).
    {"TransparentBackgroundDoesNotDarkenTheEdge",
     2,
     2,
     {200, 100, 50, 255, 0, 0, 0, 0, 200, 100, 50, 255, 0, 0, 0, 0},
     2,
     {200, 100, 50, 128}},
    // Colours weigh by their alpha: (255 * 255 + 0 * 85) / 340 = 191.25.
    {"ColoursWeighByAlpha",
     2,
     2,
     {255, 255, 255, 255, 0, 0, 0, 85, 255, 255, 255, 255, 0, 0, 0, 85},
     2,
     {191, 191, 191, 170}},
    {"FullyTransparentBlockStaysTransparent",
     2,
     2,
     {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0},
     2,
     {0, 0, 0, 0}},
    // Each block is taken on its own, in place: left then right, top then bottom.
    {"BlocksKeepTheirPlaces",
     4,
     2,
     {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255,
      255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255},
     2,
     {255, 0, 0, 255, 0, 0, 255, 255}},
};

class ShrinkRgba : public testing::TestWithParam<ShrinkCase> {};

TEST_P(ShrinkRgba, AveragesEachBlock)
{
    const ShrinkCase& c = GetParam();
    const RgbaImage source = {.width = c.width, .height = c.height, .rgba = c.source};
    RgbaImage result;
    ASSERT_TRUE(shrinkRgba(source, c.factor, result));
    EXPECT_EQ(result.width, c.width / c.factor);
    EXPECT_EQ(result.height, c.height / c.factor);
    EXPECT_EQ(result.rgba, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShrinkRgba, testing::ValuesIn(SHRINK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShrinkRgbaRefuses, FactorsThatDoNotDivideThePicture)
{
    const RgbaImage source = {.width = 6, .height = 4, .rgba = Pixels(std::size_t{6} * 4 * 4, 255)};
    RgbaImage result;
    EXPECT_FALSE(shrinkRgba(source, 4, result));  // divides neither side
    EXPECT_FALSE(shrinkRgba(source, 3, result));  // divides the width only
    EXPECT_FALSE(shrinkRgba(source, 0, result));
    EXPECT_FALSE(shrinkRgba(source, -2, result));
    EXPECT_TRUE(shrinkRgba(source, 2, result));
}

}  // namespace
