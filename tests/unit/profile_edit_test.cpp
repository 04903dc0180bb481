// The profile's edits against the Bézier maths done here in double
// precision: degree elevation leaves the curve where it was, to within the
// rounding of the new points to floats; a move keeps the radius at 0 or
// more and every coordinate within the file's limits; a removal is the
// control polygon without the point; a refused edit changes nothing.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "profile/profile.h"
#include "profile/profile_edit.h"
#include "profile_test_support.h"
#include "testkit/vase_bezier.h"

namespace {

using profile_test::curveAt;
using profile_test::largestMagnitude;
using profile_test::randomProfile;
using profile_test::sameBytes;

// A float's rounding: at most this fraction of its magnitude.
constexpr double FLOAT_ROUNDING = 0x1p-24;
// What double-precision evaluation may add, far below a float's rounding,
// as a fraction of the largest coordinate.
constexpr double DOUBLE_NOISE = 1e-13;
constexpr int PARAMETERS = 1000;

// The profile with every coordinate made positive: its curve at t is the
// blend of the magnitudes, what the rounding of each point scales with.
Profile magnitudes(const Profile& profile)
{
    Profile result = profile;
    for (ProfilePoint& point : result.points) {
        point = {std::fabs(point.radius), std::fabs(point.height)};
    }
    return result;
}

// How far the curve of `after` strays from that of `before`, at
// PARAMETERS + 1 parameters from 0 to 1, beyond what rounding points the
// size of `scale`'s to floats, `roundings` times over, can move it: 0 when
// never.
double strayBeyondRounding(const Profile& before, const Profile& after, const Profile& scale,
                           int roundings)
{
    const Profile sizes = magnitudes(scale);
    const double noise = largestMagnitude(before) * DOUBLE_NOISE;
    double stray = 0.0;
    for (int step = 0; step <= PARAMETERS; ++step) {
        const double t = static_cast<double>(step) / PARAMETERS;
        const profile_test::CurvePoint p = curveAt(before, t);
        const profile_test::CurvePoint q = curveAt(after, t);
        const profile_test::CurvePoint size = curveAt(sizes, t);
        const double radiusAllowed = (roundings * FLOAT_ROUNDING * size.radius) + noise;
        const double heightAllowed = (roundings * FLOAT_ROUNDING * size.height) + noise;
        stray = std::max({stray, std::fabs(p.radius - q.radius) - radiusAllowed,
                          std::fabs(p.height - q.height) - heightAllowed});
    }
    return stray;
}

bool samePoint(const ProfilePoint& a, const ProfilePoint& b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

Profile profileOf(std::initializer_list<ProfilePoint> points)
{
    Profile profile = {};
    for (const ProfilePoint& point : points) {
        profile.points[static_cast<std::size_t>(profile.count++)] = point;
    }
    return profile;
}

TEST(DefaultProfile, IsTheVasesTenPoints)
{
    const Profile profile = defaultProfile();
    ASSERT_EQ(profile.count, static_cast<int>(vase_bezier::PROFILE.size()));
    for (std::size_t i = 0; i < vase_bezier::PROFILE.size(); ++i) {
        EXPECT_EQ(profile.points[i].radius, static_cast<float>(vase_bezier::PROFILE[i].radius))
            << i;
        EXPECT_EQ(profile.points[i].height, static_cast<float>(vase_bezier::PROFILE[i].height))
            << i;
    }
    for (std::size_t i = vase_bezier::PROFILE.size(); i < profile.points.size(); ++i) {
        EXPECT_EQ(profile.points[i].radius, 0.0F);
        EXPECT_EQ(profile.points[i].height, 0.0F);
    }
}

// One elevation of every size it takes, on the vase, on the smallest
// profiles and on random ones spanning the whole range of coordinates.
TEST(DegreeElevation, KeepsTheCurveToWithinTheNewPointsRounding)
{
    std::vector<Profile> profiles = {
        defaultProfile(), profileOf({{0.0F, -1.0F}, {1.0F, 1.0F}}),
        profileOf({{0.0F, 0.0F}, {1000.0F, -1000.0F}, {0.1F, 1000.0F}})};
    std::mt19937 random = profile_test::seededRandom(20240521);
    for (int count = PROFILE_MIN_POINTS; count < PROFILE_MAX_POINTS; ++count) {
        profiles.push_back(randomProfile(random, count));
    }
    for (const Profile& before : profiles) {
        Profile after = before;
        ASSERT_TRUE(elevateProfileDegree(after)) << before.count;
        ASSERT_EQ(after.count, before.count + 1);
        // The curve still starts and ends on the same points, exactly.
        EXPECT_TRUE(samePoint(after.points.front(), before.points.front()));
        EXPECT_TRUE(samePoint(after.points[static_cast<std::size_t>(before.count)],
                              before.points[static_cast<std::size_t>(before.count - 1)]));
        EXPECT_LE(strayBeyondRounding(before, after, after, 1), 0.0) << before.count << " points";
        // The new points are averages of neighbours: inside the old bounds.
        EXPECT_LE(largestMagnitude(after), largestMagnitude(before));
    }
}

// From the vase's ten points to thirty: each step's rounding adds up, and
// no more than that. Each step's points are averages of the last's, so the
// first points' magnitudes bound every step's.
TEST(DegreeElevation, RepeatedUpToTheLargestProfileKeepsTheCurve)
{
    const Profile start = defaultProfile();
    Profile profile = start;
    int steps = 0;
    while (elevateProfileDegree(profile)) {
        ++steps;
    }
    EXPECT_EQ(profile.count, PROFILE_MAX_POINTS);
    EXPECT_EQ(steps, PROFILE_MAX_POINTS - start.count);
    EXPECT_LE(strayBeyondRounding(start, profile, start, steps), 0.0);
}

TEST(DegreeElevation, IsRefusedAtTheLargestProfile)
{
    std::mt19937 random = profile_test::seededRandom(7);
    const Profile full = randomProfile(random, PROFILE_MAX_POINTS);
    Profile profile = full;
    EXPECT_FALSE(elevateProfileDegree(profile));
    EXPECT_TRUE(sameBytes(profile, full));
}

struct MoveCase {
    const char* name;
    int index;
    float radius;
    float height;
    bool accepted;
    ProfilePoint expected;  // where the point ends when accepted
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

const MoveCase MOVE_CASES[] = {
    {"Inside", 3, 2.5F, -1.25F, true, {2.5F, -1.25F}},
    {"FirstPoint", 0, 0.75F, -6.0F, true, {0.75F, -6.0F}},
    {"LastPoint", 9, 0.0F, 7.0F, true, {0.0F, 7.0F}},
    {"RadiusBelowTheAxis", 4, -0.1F, 0.0F, true, {0.0F, 0.0F}},
    {"RadiusFarBelowTheAxis", 4, -5000.0F, 1.0F, true, {0.0F, 1.0F}},
    {"AtTheLimits", 2, 1000.0F, -1000.0F, true, {1000.0F, -1000.0F}},
    {"BeyondTheLimits", 2, 1000.5F, -1e9F, true, {1000.0F, -1000.0F}},
    {"HeightAboveTheLimit", 5, 1.0F, 4096.0F, true, {1.0F, 1000.0F}},
    {"Infinite", 6, INF, -INF, true, {1000.0F, -1000.0F}},
    {"RadiusNotANumber", 1, NOT_A_NUMBER, 0.0F, false, {}},
    {"HeightNotANumber", 1, 1.0F, NOT_A_NUMBER, false, {}},
    {"IndexBelowZero", -1, 1.0F, 1.0F, false, {}},
    {"IndexPastTheLast", 10, 1.0F, 1.0F, false, {}},
    {"IndexInTheUnusedPoints", 29, 1.0F, 1.0F, false, {}},
};

class ProfileMove : public testing::TestWithParam<MoveCase> {};

TEST_P(ProfileMove, MovesOnlyThatPointWithinTheLimits)
{
    const MoveCase& c = GetParam();
    const Profile before = defaultProfile();
    Profile profile = before;
    EXPECT_EQ(moveProfilePoint(profile, c.index, c.radius, c.height), c.accepted);
    if (!c.accepted) {
        EXPECT_TRUE(sameBytes(profile, before));
        return;
    }
    Profile expected = before;
    expected.points[static_cast<std::size_t>(c.index)] = c.expected;
    EXPECT_TRUE(sameBytes(profile, expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileMove, testing::ValuesIn(MOVE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Moves on the decimal grid -------------------------------------------------

// The float a decimal of `tenths` tenths reads as: strtof of its text, the
// C library's correctly rounded reading, independent of the code's.
float decimalFloat(long long tenths)
{
    const long long whole = (tenths < 0 ? -tenths : tenths) / 10;
    const std::string text = (tenths < 0 ? "-" : "") + std::to_string(whole) + "." +
                             std::to_string((tenths < 0 ? -tenths : tenths) % 10);
    return std::strtof(text.c_str(), nullptr);
}

bool sameFloat(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Tenth by tenth over the whole range of the file and back, each step lands
// on the float of its decimal, however many came before: adding 0.1F would
// be off by the eleventh step.
TEST(DecimalGrid, StepsByTenthsLandOnEachDecimal)
{
    constexpr long long LIMIT = 10000;  // 1000 in tenths
    float value = decimalFloat(-LIMIT);
    for (long long tenths = -LIMIT + 1; tenths <= LIMIT; ++tenths) {
        value = moveOnDecimalGrid(value, 1, 1);
        ASSERT_TRUE(sameFloat(value, decimalFloat(tenths))) << tenths << " tenths: " << value;
    }
    for (long long tenths = LIMIT - 10; tenths >= -LIMIT; tenths -= 10) {
        value = moveOnDecimalGrid(value, -1, 10);
        ASSERT_TRUE(sameFloat(value, decimalFloat(tenths))) << tenths << " tenths: " << value;
    }
}

struct GridCase {
    const char* name;
    float value;
    int steps;
    int unitTenths;
    long long expectedTenths;
};

void PrintTo(const GridCase& c, std::ostream* out) { *out << c.name; }

const GridCase GRID_CASES[] = {
    {"DownATenth", -4.0F, -1, 1, -41},
    {"ThreeTenthsAtOnce", -4.0F, -3, 1, -43},
    // The float that three additions of 0.1F once left is -4.3, one off.
    {"FromTheDriftedFloatDown", -4.2999997F, -1, 1, -44},
    {"FromTheDriftedFloatUp", -4.2999997F, 1, 1, -42},
    // Dragged between two tenths: the next one that way.
    {"FromBetweenDown", -4.03F, -1, 1, -41},
    {"FromBetweenUp", -4.03F, 1, 1, -40},
    {"FromNearlyTheNextDown", -4.07F, -1, 1, -41},
    {"FromBetweenTwoDown", -4.03F, -2, 1, -42},
    {"UnitUp", -4.0F, 1, 10, -30},
    {"UnitFromATenthDown", -4.3F, -1, 10, -50},
    {"UnitFromATenthUp", -4.3F, 1, 10, -40},
    {"UnitFromAHalfUp", 2.5F, 1, 10, 30},
    {"ToZero", 0.05F, -1, 1, 0},
    {"ToTheLimit", 999.95F, 1, 1, 10000},
};

class DecimalGridMove : public testing::TestWithParam<GridCase> {};

TEST_P(DecimalGridMove, LandsOnTheFloatOfItsDecimal)
{
    const GridCase& c = GetParam();
    const float moved = moveOnDecimalGrid(c.value, c.steps, c.unitTenths);
    EXPECT_TRUE(sameFloat(moved, decimalFloat(c.expectedTenths)))
        << moved << " for " << c.expectedTenths << " tenths";
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalGridMove, testing::ValuesIn(GRID_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// No step, or no number, leaves the coordinate as it was, bit for bit.
TEST(DecimalGrid, NothingToMoveStaysAsItWas)
{
    for (const float value : {-4.03F, -0.0F, INF, -INF, NOT_A_NUMBER}) {
        EXPECT_TRUE(sameFloat(moveOnDecimalGrid(value, 0, 1), value)) << value;
    }
    for (const float value : {INF, -INF, NOT_A_NUMBER}) {
        EXPECT_TRUE(sameFloat(moveOnDecimalGrid(value, 1, 10), value)) << value;
    }
}

TEST(ProfileRemoval, LeavesTheControlPolygonWithoutThePoint)
{
    std::mt19937 random = profile_test::seededRandom(11);
    for (int count = PROFILE_MIN_POINTS + 1; count <= PROFILE_MAX_POINTS; ++count) {
        const Profile before = randomProfile(random, count);
        for (int index = 0; index < count; ++index) {
            Profile profile = before;
            ASSERT_TRUE(removeProfilePoint(profile, index));
            std::vector<ProfilePoint> expected(before.points.begin(),
                                               before.points.begin() + count);
            expected.erase(expected.begin() + index);
            ASSERT_EQ(profile.count, count - 1);
            ASSERT_EQ(std::memcmp(profile.points.data(), expected.data(),
                                  expected.size() * sizeof(ProfilePoint)),
                      0)
                << count << " points, removing " << index;
            // What is no longer used is zero again, as in a fresh profile.
            for (std::size_t i = expected.size(); i < profile.points.size(); ++i) {
                ASSERT_EQ(profile.points[i].radius, 0.0F);
                ASSERT_EQ(profile.points[i].height, 0.0F);
            }
        }
    }
}

TEST(ProfileRemoval, IsRefusedAtTwoPointsOrOutsideTheProfile)
{
    const Profile two = profileOf({{0.0F, -1.0F}, {1.0F, 1.0F}});
    const Profile ten = defaultProfile();
    const std::array<std::pair<Profile, int>, 5> refused = {{
        {two, 0},
        {two, 1},
        {ten, -1},
        {ten, 10},
        {ten, PROFILE_MAX_POINTS},
    }};
    for (const auto& [before, index] : refused) {
        Profile profile = before;
        EXPECT_FALSE(removeProfilePoint(profile, index)) << before.count << " points, " << index;
        EXPECT_TRUE(sameBytes(profile, before));
    }
}

TEST(SameProfile, ComparesTheUsedPointsBitForBit)
{
    const Profile a = defaultProfile();
    Profile b = a;
    EXPECT_TRUE(sameProfile(a, b));
    b.points[3].height = -b.points[3].height;
    EXPECT_FALSE(sameProfile(a, b));
    b = a;
    b.count = 9;
    EXPECT_FALSE(sameProfile(a, b));
    b = a;
    b.points[0].radius = -0.0F;  // equal to 0 as a number, not as a point written to a file
    EXPECT_FALSE(sameProfile(a, b));
}

}  // namespace
