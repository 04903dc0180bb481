// -geometry as the program reads it and where the window then goes, on a
// 1024 x 768 screen, worked out by hand from X's rules: WxH+X+Y, each part
// optional, -X and -Y measured from the right and bottom edges.
#include <gtest/gtest.h>

#include <string>

#include "shell/window_geometry.h"

namespace {

constexpr int SCREEN_W = 1024;
constexpr int SCREEN_H = 768;
// The place the program chooses for itself; each part a geometry leaves out falls back to it, so
// "200x100" keeps x and y at 50.
constexpr WindowPlacement OWN_PLACE = {.width = 300, .height = 300, .x = 50, .y = 50};

struct GeometryPlaceCase {
    const char* name;
    const char* text;
    WindowPlacement expected;
};

// Googletest calls this overload when it prints a parameter, so a failing case shows its name and
// text rather than raw bytes.
void PrintTo(const GeometryPlaceCase& c, std::ostream* out) { *out << c.name << " " << c.text; }

// Expected values are width, height, x, y. An offset from the right or bottom also subtracts the
// window's side: "-100-100" gives 1024 - 300 - 100 = 624 and 768 - 300 - 100 = 368, and
// "320x240+5-5" gives 768 - 240 - 5 = 523.
const GeometryPlaceCase GEOMETRY_PLACES[] = {
    {"WholeForm", "640x480+10+10", {640, 480, 10, 10}},
    {"SizeOnly", "200x100", {200, 100, 50, 50}},
    {"PlaceOnlyKeepsTheSize", "+100+100", {300, 300, 100, 100}},
    {"TopLeftCorner", "+0+0", {300, 300, 0, 0}},
    {"FromTheRightAndBottom", "-100-100", {300, 300, 624, 368}},
    {"FlushWithTheBottomRight", "-0-0", {300, 300, 724, 468}},
    {"SizedFromTheRight", "200x100-0+0", {200, 100, 824, 0}},
    {"FromTheBottomOnly", "320x240+5-5", {320, 240, 5, 523}},
    {"LeadingEqualsSign", "=320x240+5+6", {320, 240, 5, 6}},
    {"CapitalX", "320X240", {320, 240, 50, 50}},
    {"WidthAlone", "400", {400, 300, 50, 50}},
    {"HeightAlone", "x200", {300, 200, 50, 50}},
    {"XOffsetAlone", "+100", {300, 300, 100, 50}},
    {"RightOffsetAlone", "-10", {300, 300, 714, 50}},
    {"LargestSide", "32767x1", {32767, 1, 50, 50}},
    // Left of or above the screen: the edge, which GLUT takes.
    {"NegativeOffsetAfterPlus", "+-20+30", {300, 300, 0, 30}},
    {"WiderThanTheScreenFromTheRight", "2000x100-0+0", {2000, 100, 0, 0}},
};

class GeometryPlace : public testing::TestWithParam<GeometryPlaceCase> {};

TEST_P(GeometryPlace, PutsTheWindowWhereXWould)
{
    const GeometryPlaceCase& c = GetParam();
    // Each case reads into a fresh empty geometry, so nothing from an earlier case takes part.
    WindowGeometry geometry = NO_WINDOW_GEOMETRY;
    // ASSERT ends the case here, since placing a geometry that was refused would test nothing.
    ASSERT_TRUE(readWindowGeometry(c.text, geometry)) << c.text;
    const WindowPlacement placed = placeWindow(geometry, OWN_PLACE, SCREEN_W, SCREEN_H);
    EXPECT_EQ(placed.width, c.expected.width);
    EXPECT_EQ(placed.height, c.expected.height);
    EXPECT_EQ(placed.x, c.expected.x);
    EXPECT_EQ(placed.y, c.expected.y);
}

// The generator makes each case's name the test's name; googletest wants these unique and made of
// letters, digits and underscores, as all the names here are.
INSTANTIATE_TEST_SUITE_P(Forms, GeometryPlace, testing::ValuesIn(GEOMETRY_PLACES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GeometryPlaceWithout, KeepsTheProgramsOwnPlace)
{
    const WindowPlacement placed = placeWindow(NO_WINDOW_GEOMETRY, OWN_PLACE, SCREEN_W, SCREEN_H);
    EXPECT_EQ(placed.width, 300);
    EXPECT_EQ(placed.height, 300);
    EXPECT_EQ(placed.x, 50);
    EXPECT_EQ(placed.y, 50);
}

struct RefusedGeometryCase {
    const char* name;
    const char* text;
};

void PrintTo(const RefusedGeometryCase& c, std::ostream* out) { *out << c.name; }

// Each text must be refused whole; "32768x300" goes one past 32767, the largest side the accepted
// table takes.
const RefusedGeometryCase REFUSED_GEOMETRIES[] = {
    {"Word", "banana"},
    {"Empty", ""},
    {"EqualsSignAlone", "="},
    {"ZeroByZero", "0x0"},
    {"ZeroWidth", "0x100"},
    {"ZeroHeight", "100x0"},
    {"ZeroWidthAlone", "0"},
    {"SignWithoutHeight", "300x+"},
    {"NegativeHeight", "300x-5"},
    {"SignWithoutOffset", "+"},
    {"ThirdOffset", "+100+100+"},
    {"TrailingWord", "300x300+10+10px"},
    {"SideBeyondX", "32768x300"},
    {"OffsetBeyondX", "+32768+0"},
    // More digits than an int holds: refused before they are added up.
    {"Overflowing", "4294967597x300"},
    {"LongRunOfZeros", "000000300x300"},
    {"Spaces", " 300x300"},
};

class RefusedGeometry : public testing::TestWithParam<RefusedGeometryCase> {};

TEST_P(RefusedGeometry, IsNoWindowsSizeAndPlace)
{
    // Every part is filled in first, so a refusal that returned false but left this geometry as it
    // was would place a window of width 1 and x away from 50, and the checks below would fail.
    WindowGeometry geometry = {.hasWidth = true,
                               .hasHeight = true,
                               .hasX = true,
                               .hasY = true,
                               .xFromRight = true,
                               .yFromBottom = true,
                               .given = {1, 1, 1, 1}};
    // EXPECT rather than ASSERT lets the placement below still be checked when a text is wrongly
    // accepted.
    EXPECT_FALSE(readWindowGeometry(GetParam().text, geometry)) << GetParam().text;
    const WindowPlacement placed = placeWindow(geometry, OWN_PLACE, SCREEN_W, SCREEN_H);
    EXPECT_EQ(placed.width, 300) << "a refused geometry must leave no part behind";
    EXPECT_EQ(placed.x, 50);
}

INSTANTIATE_TEST_SUITE_P(Forms, RefusedGeometry, testing::ValuesIn(REFUSED_GEOMETRIES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
