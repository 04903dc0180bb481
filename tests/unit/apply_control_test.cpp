// applyControl says what follows each event, and the one shared carrying
// out does it: the table of effects by event, and the window's g and G,
// which export the piece to print whatever the window's grid.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "mesh/vase_mesh.h"
#include "scene/vase_export.h"
#include "testkit/temp_folder.h"
#include "testkit/test_files.h"
#include "vase_fixture.h"

namespace {

namespace fs = std::filesystem;

struct EffectCase {
    const char* name;
    ControlEvent event;
    unsigned effects;
};

void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

// Each alone, from the program's start; files are saved by the carrying out,
// not by applyControl, which only names them.
const EffectCase EFFECT_CASES[] = {
    {"LetterTurnsAndRedraws", keyEvent('x'), EFFECT_REDRAW},
    {"SceneKeyRedraws", keyEvent('q'), EFFECT_REDRAW},
    {"UnboundKeyDoesNothing", keyEvent('b'), 0},
    {"EscapeQuits", keyEvent(27), EFFECT_QUIT | EFFECT_REDRAW},
    {"TStartsTheTimer", keyEvent('t'), EFFECT_ARM_TIMER | EFFECT_REDRAW},
    {"WSavesTheProfile", keyEvent('w'), EFFECT_SAVE_PROFILE | EFFECT_REDRAW},
    {"CtrlSSavesTheProfile", keyEvent(19, GLUT_ACTIVE_CTRL), EFFECT_SAVE_PROFILE | EFFECT_REDRAW},
    {"GExports", keyEvent('g'), EFFECT_EXPORT | EFFECT_REDRAW},
    {"CapitalGExportsToPrint", keyEvent('G'), EFFECT_EXPORT_STL | EFFECT_REDRAW},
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

// Q stops at the export's least steps; q has no limit in the window. g and G
// export the round vase at the record's print options whatever the grid:
// the very files an export without steps writes, each said with its
// maker's line and then its name.
TEST_F(ApplyControl, GAndCapitalGExportThePieceToPrintWhateverTheGrid)
{
    for (int i = 0; i < 40; ++i) {
        sceneKeyboard('S');
    }
    EXPECT_EQ(sceneState().vSteps, MESH_MIN_STEPS);
    test.vase.scene.uSteps = MESH_MAX_STEPS + 234;
    sceneKeyboard('q');
    EXPECT_EQ(sceneState().uSteps, MESH_MAX_STEPS + 235) << "the window has no largest";
    test.vase.print = {.heightMm = 150.0,
                       .toleranceMm = 0.2,
                       .shaping = {.flatBaseMm = 3.0, .wallMm = 2.0, .floorMm = 4.0}};

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    sceneKeyboard('g');
    sceneKeyboard('G');
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "saved vase-001.glb\nsaved vase-001.stl\n");
    const std::size_t stl = err.find("vase-001.stl: 147.0 mm tall, ");
    EXPECT_EQ(err.rfind("vase-001.glb: 147.0 mm tall, ", 0), 0U) << err;
    ASSERT_NE(stl, std::string::npos) << err;
    EXPECT_EQ(err.substr(stl + 12), err.substr(12, stl - 12)) << "the same figures for both";

    for (const auto& [saved, format] :
         {std::pair{"vase-001.glb", MESH_FORMAT_GLB}, std::pair{"vase-001.stl", MESH_FORMAT_STL}}) {
        testing::internal::CaptureStderr();
        ASSERT_TRUE(exportVase(test.vase, {.path = "same",
                                           .format = format,
                                           .sampling = MESH_SAMPLING_ROUND,
                                           .uSteps = 0,
                                           .vSteps = 0,
                                           .print = test.vase.print,
                                           .inputs = {}}));
        testing::internal::GetCapturedStderr();
        const std::string exported = test_files::readText(saved);
        EXPECT_FALSE(exported.empty());
        EXPECT_TRUE(exported == test_files::readText("same"))
            << saved << " differs from the export";
    }
}

}  // namespace
