// applyControl says what follows each event, and the one shared carrying
// out does it: the table of effects by event, and the window's g past the
// export's largest mesh.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "mesh/vase_mesh.h"
#include "scene/vase_export.h"
#include "testkit/temp_folder.h"
#include "vase_fixture.h"

namespace {

namespace fs = std::filesystem;

struct EffectCase {
    const char* name;
    ControlEvent event;
    unsigned effects;
};

void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

constexpr int CTRL = GLUT_ACTIVE_CTRL;

// Each alone, from the program's start; files are saved by the carrying out,
// not by applyControl, which only names them.
const EffectCase EFFECT_CASES[] = {
    {"LetterTurnsAndRedraws", keyEvent('x'), EFFECT_REDRAW},
    {"SceneKeyRedraws", keyEvent('q'), EFFECT_REDRAW},
    {"UnboundKeyDoesNothing", keyEvent('b'), 0},
    {"EscapeQuits", keyEvent(27), EFFECT_QUIT | EFFECT_REDRAW},
    {"TStartsTheTimer", keyEvent('t'), EFFECT_ARM_TIMER | EFFECT_REDRAW},
    {"WSavesTheProfile", keyEvent('w'), EFFECT_SAVE_PROFILE | EFFECT_REDRAW},
    {"CtrlSSavesTheProfile", keyEvent(19, CTRL), EFFECT_SAVE_PROFILE | EFFECT_REDRAW},
    {"GExports", keyEvent('g'), EFFECT_EXPORT | EFFECT_REDRAW},
    {"F11SwitchesFullScreenAlone", specialKeyEvent(GLUT_KEY_F11), EFFECT_FULL_SCREEN},
    {"F12SavesThePictureAlone", specialKeyEvent(GLUT_KEY_F12), EFFECT_SAVE_PICTURE},
    {"ArrowTurnsAndRedraws", specialKeyEvent(GLUT_KEY_LEFT), EFFECT_REDRAW},
    {"OtherSpecialKeyDoesNothing", specialKeyEvent(GLUT_KEY_HOME), 0},
    {"MenuEntryQuits", menuEvent(VIEW_QUIT_ENTRY), EFFECT_QUIT},
    {"WheelZoomsAndRedraws", wheelEvent(0, 1, 150, 150), EFFECT_REDRAW},
    {"ReshapeLeavesTheRedrawToTheWindow", reshapeEvent(200, 100), 0},
    {"TimerOfNoTurntableDoesNothing", timerEvent(1, 500), 0},
    {"PlainMotionWithoutADragDoesNothing", motionEvent(10, 10), 0},
};

class ApplyControlEffects : public VaseFixture, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ApplyControlEffects, NamesWhatFollowsAndAsksTheWindowNothing)
{
    const ControlEffects effects = applyControl(test.vase, GetParam().event);
    EXPECT_EQ(effects.done, GetParam().effects);
    EXPECT_EQ(redisplayRequests(), 0);
    EXPECT_EQ(fullScreenToggles(), 0);
    EXPECT_EQ(pendingTimers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Events, ApplyControlEffects, ::testing::ValuesIn(EFFECT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

class ApplyControl : public VaseFixture {
protected:
    void SetUp() override
    {
        VaseFixture::SetUp();
        previous_ = fs::current_path();
        fs::current_path(folder_.path);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        VaseFixture::TearDown();
    }

    static std::string bytesOf(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path previous_;
    const TempFolder folder_;
};

// The turntable's timer carries its start's number, so that the window arms
// the very timer whose ticks the view then answers.
TEST_F(ApplyControl, TheTurntablesTimerIsNumberedByItsStart)
{
    const ControlEffects first = applyControl(test.vase, keyEvent('t', 0, 100));
    applyControl(test.vase, keyEvent('t', 0, 200));
    const ControlEffects second = applyControl(test.vase, keyEvent('t', 0, 300));
    EXPECT_EQ(first.timer + 1, second.timer);
    EXPECT_EQ(applyControl(test.vase, timerEvent(first.timer, 400)).done, 0U);
    const ControlEffects tick = applyControl(test.vase, timerEvent(second.timer, 400));
    EXPECT_EQ(tick.done, EFFECT_REDRAW | EFFECT_ARM_TIMER);
    EXPECT_EQ(tick.timer, second.timer);
}

// Q stops at the export's least steps; q has no limit in the window, and g
// past the export's most writes the file at its most and says so in one
// line: the very file an export at the most writes.
TEST_F(ApplyControl, GPastTheExportsLargestMeshExportsAtItsLargest)
{
    for (int i = 0; i < 40; ++i) {
        sceneKeyboard('S');
    }
    EXPECT_EQ(sceneState().vSteps, MESH_MIN_STEPS);
    test.vase.scene.uSteps = MESH_MAX_STEPS + 234;
    sceneKeyboard('q');
    EXPECT_EQ(sceneState().uSteps, MESH_MAX_STEPS + 235) << "the window has no largest";

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    sceneKeyboard('g');
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "saved vase-001.glb\n");
    EXPECT_EQ(err,
              "vase: vase-001.glb: 1235 steps around is more than the export's 1000; "
              "exported at 1000\n");

    testing::internal::CaptureStderr();
    ASSERT_TRUE(exportVase(test.vase, {.path = "at-most.glb",
                                       .format = MESH_FORMAT_GLB,
                                       .uSteps = MESH_MAX_STEPS,
                                       .vSteps = MESH_MIN_STEPS,
                                       .heightMm = MESH_DEFAULT_HEIGHT_MM,
                                       .inputs = {}}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::string exported = bytesOf("vase-001.glb");
    EXPECT_FALSE(exported.empty());
    EXPECT_TRUE(exported == bytesOf("at-most.glb")) << "the file differs from a 1000-step export";
}

// Both ways past the largest: still one line.
TEST_F(ApplyControl, GPastTheLargestBothWaysSaysSoInOneLine)
{
    test.vase.scene.uSteps = 1200;
    test.vase.scene.vSteps = 1001;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    sceneKeyboard('g');
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "saved vase-001.glb\n");
    EXPECT_EQ(err,
              "vase: vase-001.glb: 1200 steps around and 1001 along are more than the "
              "export's 1000; exported at 1000\n");
}

}  // namespace
