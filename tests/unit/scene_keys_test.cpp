// The scene's keyboard callback: mesh density, wire frame and control points,
// after the view control has had its pick of every key.
#include <gtest/gtest.h>

#include <string>

#include "scene/vase_scene.h"
#include "vase_fixture.h"
#include "view/view_state.h"

namespace {

class SceneKeys : public VaseFixture {
protected:
    // Presses a key through the program's keyboard callback.
    void press(unsigned char key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            sceneKeyboard(key);
        }
    }

    // The view control's turns and zoom are still at their start values.
    void expectViewUntouched();
};

void SceneKeys::expectViewUntouched()
{
    const ViewState& view = viewState();
    EXPECT_EQ(view.keyRotX, 0.0F);
    EXPECT_EQ(view.keyRotY, 0.0F);
    EXPECT_EQ(view.keyRotZ, 0.0F);
    EXPECT_EQ(view.mouseRotX, 0.0F);
    EXPECT_EQ(view.mouseRotY, 0.0F);
    EXPECT_EQ(view.mouseRotZ, 0.0F);
    EXPECT_EQ(view.scale, 1.0F);
}

struct StepKeys {
    const char* name;
    unsigned char lower;
    unsigned char raise;
    int SceneState::*steps;
    int SceneState::*other;
};

void PrintTo(const StepKeys& keys, std::ostream* out) { *out << keys.name; }

class SceneStepKeys : public SceneKeys, public ::testing::WithParamInterface<StepKeys> {};

// From 20, one press takes a step off, twenty stop at 3, and the lower-case
// key then adds one; every press asks for a redisplay.
TEST_P(SceneStepKeys, LowerStopsAtThreeAndRaiseAddsOne)
{
    const StepKeys& keys = GetParam();
    press(keys.lower);
    EXPECT_EQ(sceneState().*keys.steps, 19);
    press(keys.lower, 19);
    EXPECT_EQ(sceneState().*keys.steps, 3);
    EXPECT_EQ(redisplayRequests(), 20);
    press(keys.raise);
    EXPECT_EQ(sceneState().*keys.steps, 4);
    EXPECT_EQ(redisplayRequests(), 21);
    press(keys.raise, 30);
    EXPECT_EQ(sceneState().*keys.steps, 34) << "no upper limit";
    EXPECT_EQ(sceneState().*keys.other, 20);
    EXPECT_EQ(sceneState().wireframe, 0);
    EXPECT_EQ(sceneState().showControlPoints, 0);
    expectViewUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Density, SceneStepKeys,
    ::testing::Values(StepKeys{"AroundU", 'Q', 'q', &SceneState::uSteps, &SceneState::vSteps},
                      StepKeys{"AlongV", 'S', 's', &SceneState::vSteps, &SceneState::uSteps}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneKeys, ATwiceRestoresFilledDrawing)
{
    press('a');
    EXPECT_EQ(sceneState().wireframe, 1);
    press('a');
    EXPECT_EQ(sceneState().wireframe, 0);
    EXPECT_EQ(redisplayRequests(), 2);
    EXPECT_EQ(sceneState().showControlPoints, 0);
    EXPECT_EQ(sceneState().uSteps, 20);
}

TEST_F(SceneKeys, PTogglesTheControlPoints)
{
    press('p');
    EXPECT_EQ(sceneState().showControlPoints, 1);
    EXPECT_EQ(sceneState().wireframe, 0);
    press('p');
    EXPECT_EQ(sceneState().showControlPoints, 0);
    EXPECT_EQ(redisplayRequests(), 2);
}

class SceneOtherKeys : public SceneKeys, public ::testing::WithParamInterface<unsigned char> {};

// Keys outside both tables, the capitals of the scene's toggles among them.
TEST_P(SceneOtherKeys, ChangeNothingAndRequestNoRedisplay)
{
    press(GetParam());
    EXPECT_EQ(redisplayRequests(), 0);
    EXPECT_EQ(sceneState().uSteps, 20);
    EXPECT_EQ(sceneState().vSteps, 20);
    EXPECT_EQ(sceneState().wireframe, 0);
    EXPECT_EQ(sceneState().showControlPoints, 0);
    expectViewUntouched();
}

INSTANTIATE_TEST_SUITE_P(Keys, SceneOtherKeys, ::testing::Values('b', 'A', 'P', 'c', '0', ' '),
                         [](const auto& info) { return "Key" + std::to_string(info.param); });

struct ViewLetter {
    unsigned char key;
    float ViewState::*rotation;
    float change;
};

void PrintTo(const ViewLetter& letter, std::ostream* out) { *out << static_cast<char>(letter.key); }

class SceneViewLetters : public SceneKeys, public ::testing::WithParamInterface<ViewLetter> {};

// The view control takes these letters; the scene sees none of them, and the
// key is answered by exactly one redisplay.
TEST_P(SceneViewLetters, TurnTheViewAndLeaveTheScene)
{
    const ViewLetter& letter = GetParam();
    press(letter.key);
    EXPECT_EQ(viewState().*letter.rotation, letter.change);
    EXPECT_EQ(viewState().keyRotX + viewState().keyRotY + viewState().keyRotZ, letter.change);
    EXPECT_EQ(redisplayRequests(), 1);
    EXPECT_EQ(sceneState().uSteps, 20);
    EXPECT_EQ(sceneState().vSteps, 20);
    EXPECT_EQ(sceneState().wireframe, 0);
    EXPECT_EQ(sceneState().showControlPoints, 0);
}

INSTANTIATE_TEST_SUITE_P(Letters, SceneViewLetters,
                         ::testing::Values(ViewLetter{'x', &ViewState::keyRotX, 2.0F},
                                           ViewLetter{'y', &ViewState::keyRotY, 2.0F},
                                           ViewLetter{'z', &ViewState::keyRotZ, 2.0F},
                                           ViewLetter{'X', &ViewState::keyRotX, -2.0F},
                                           ViewLetter{'Y', &ViewState::keyRotY, -2.0F},
                                           ViewLetter{'Z', &ViewState::keyRotZ, -2.0F}),
                         [](const auto& info) { return std::string(1, info.param.key); });

}  // namespace
