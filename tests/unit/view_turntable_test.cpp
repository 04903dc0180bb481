// The turntable: its angle follows the clock, not the frames; a timer lives
// only while it turns; and it turns the vase about its own axis of
// revolution, however the keys have tilted and rolled it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/vase_scene.h"
#include "view_fixture.h"

namespace {

struct Clock {
    const char* name;
    float startAngle;
    int elapsedMs;
    float angle;
};

void PrintTo(const Clock& clock, std::ostream* out) { *out << clock.name; }

class TurntableAngle : public ::testing::TestWithParam<Clock> {};

// One turn in 12 seconds, from wherever it started, wrapped into 0..360.
TEST_P(TurntableAngle, FollowsTheClockAtOneTurnInTwelveSeconds)
{
    const Clock& clock = GetParam();
    EXPECT_EQ(viewTurntableAngle(clock.startAngle, clock.elapsedMs), clock.angle);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TurntableAngle,
                         ::testing::Values(Clock{"AtTheStart", 0.0F, 0, 0.0F},
                                           Clock{"AQuarterIn3s", 0.0F, 3000, 90.0F},
                                           Clock{"OneDegreePer33ms", 0.0F, 100, 3.0F},
                                           Clock{"WholeTurnIn12s", 0.0F, 12000, 0.0F},
                                           Clock{"OnFromWhereItStopped", 45.0F, 6000, 225.0F},
                                           Clock{"WrapsPast360", 350.0F, 1000, 20.0F},
                                           Clock{"ManyTurns", 0.0F, 12000 * 100 + 1500, 45.0F}),
                         [](const auto& info) { return std::string(info.param.name); });

class Turntable : public view_test::ViewFixture {};

// t at 1 s starts it with one timer; a tick at 4 s shows a quarter turn
// and arms the next; t at 5.5 s stops it at 135 degrees, and the timer
// still pending then dies without asking for a frame or arming another.
TEST_F(Turntable, TurnsByTheClockAndLeavesNoTimerOnceStopped)
{
    setElapsedMs(1000);
    EXPECT_EQ(viewKeyboard('t', 0, 0), 1);
    EXPECT_EQ(pendingTimers(), 1);
    EXPECT_EQ(viewState().spinAngle, 0.0F);

    setElapsedMs(4000);
    EXPECT_EQ(fireTimers(), 1);
    EXPECT_EQ(viewState().spinAngle, 90.0F);
    EXPECT_EQ(redisplayRequests(), 1);
    EXPECT_EQ(pendingTimers(), 1);

    setElapsedMs(5500);
    EXPECT_EQ(viewKeyboard('t', 0, 0), 1);
    EXPECT_EQ(viewState().spinAngle, 135.0F);
    setElapsedMs(9000);
    EXPECT_EQ(fireTimers(), 1);
    EXPECT_EQ(pendingTimers(), 0);
    EXPECT_EQ(redisplayRequests(), 1);
    EXPECT_EQ(viewState().spinAngle, 135.0F);

    // Started again, it goes on from where it stopped.
    EXPECT_EQ(viewKeyboard('t', 0, 0), 1);
    setElapsedMs(12000);
    fireTimers();
    EXPECT_EQ(viewState().spinAngle, 225.0F);
}

// Stopped and started again between two ticks: the first start's timer
// dies, so that one timer, not two, drives the turn.
TEST_F(Turntable, QuickStopAndStartKeepsOneTimer)
{
    viewKeyboard('t', 0, 0);
    viewKeyboard('t', 0, 0);
    viewKeyboard('t', 0, 0);
    EXPECT_EQ(pendingTimers(), 2);
    setElapsedMs(500);
    EXPECT_EQ(fireTimers(), 2);
    EXPECT_EQ(pendingTimers(), 1);
    EXPECT_EQ(redisplayRequests(), 1);
}

// Drags, the wheel and the keys go on working while it turns, and leave
// the turn alone.
TEST_F(Turntable, DragsAndKeysWorkWhileItTurns)
{
    viewKeyboard('t', 0, 0);
    drag(view_test::SHIFT, 100, 100, 130, 110);
    viewMouseWheel(0, 1, 150, 150);
    viewKeyboard('x', 0, 0);
    setElapsedMs(6000);
    fireTimers();
    EXPECT_EQ(viewState().spinAngle, 180.0F);
    EXPECT_EQ(viewState().mouseRotY, 30.0F);
    EXPECT_EQ(viewState().keyRotX, 2.0F);
    EXPECT_GT(viewState().scale, 1.0F);
    EXPECT_EQ(pendingTimers(), 1);
}

// A texture file whose rows wrap around the vase: eight stripes around each
// quarter, alike on all four.
std::vector<std::uint8_t> stripedTextureFile()
{
    std::vector<std::uint8_t> file(offscreen::TEXTURE_FILE_BYTES);
    for (std::size_t texel = 0; texel < file.size() / 3; ++texel) {
        const bool light = (texel % 256) / 32 % 2 == 0;
        file[texel * 3] = light ? 230 : 40;
        file[texel * 3 + 1] = light ? 200 : 60;
        file[texel * 3 + 2] = light ? 60 : 200;
    }
    return file;
}

class TurntablePicture : public VaseFixture {
protected:
    void SetUp() override
    {
        const std::vector<std::uint8_t> stripes = stripedTextureFile();
        start(&stripes);
        // Tilted towards the viewer and rolled, so that the vase's own axis
        // is none of the window's.
        for (const char key : std::string("xxxxxxxxxxzzzzzzzzzzzzzzzzzzzz")) {
            sceneKeyboard(static_cast<unsigned char>(key));
        }
    }
    RgbImage frame()
    {
        display();
        return offscreen::readFrame();
    }

    static int differing(const RgbImage& a, const RgbImage& b)
    {
        int count = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                count +=
                    offscreen::near(offscreen::pixelAt(a, x, y), offscreen::pixelAt(b, x, y), 8)
                        ? 0
                        : 1;
            }
        }
        return count;
    }
};

// The four quarters are alike, so a quarter turn about the vase's own axis
// (3 s of turning) gives the tilted vase's picture again, save for rounding
// at the edges; an eighth (1.5 s) moves the stripes, and a quarter turn by
// the y key, which turns about another axis once the vase is rolled, gives
// another picture.
TEST_F(TurntablePicture, AQuarterTurnAboutItsOwnAxisLooksAlike)
{
    const RgbImage tilted = frame();
    setElapsedMs(0);
    sceneKeyboard('t');
    setElapsedMs(1500);
    fireTimers();
    const RgbImage halfway = frame();
    setElapsedMs(3000);
    fireTimers();
    sceneKeyboard('t');
    const RgbImage quarter = frame();
    EXPECT_LE(differing(quarter, tilted), 60)
        << offscreen::saveFailure(quarter, "turntable_quarter") << " against "
        << offscreen::saveFailure(tilted, "turntable_tilted");
    EXPECT_GT(differing(halfway, tilted), 300)
        << "the eighth turn moves the stripes; frame in "
        << offscreen::saveFailure(halfway, "turntable_eighth");

    sceneKeyboard('r');
    for (const char key : std::string("xxxxxxxxxxzzzzzzzzzzzzzzzzzzzz")) {
        sceneKeyboard(static_cast<unsigned char>(key));
    }
    EXPECT_EQ(frame().rgb, tilted.rgb) << "r, then the same keys";
    for (int i = 0; i < 45; ++i) {
        sceneKeyboard('y');
    }
    EXPECT_GT(differing(frame(), tilted), 300) << "the y key turns about another axis";
}

}  // namespace
