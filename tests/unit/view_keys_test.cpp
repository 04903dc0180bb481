// Letter, arrow and page keys, the modifier keys freeglut reports as special
// keys, and the two ways to quit, through the real handlers and callbacks.

// freeglut.h for the modifier key codes freeglut adds.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "testkit/offscreen.h"
#include "view/view_control.h"
#include "view/view_state.h"
#include "view_fixture.h"

namespace {

using view_test::ALT;
using view_test::CTRL;
using view_test::SHIFT;

struct Angles {
    float x;
    float y;
    float z;
};

// The view fixture, with a way to move every part of the view.
class ViewKeyFixture : public view_test::ViewFixture {
protected:
    // Rotations compare exactly: every step, preset and pixel is a whole degree.
    void expectKeyRotations(const Angles& expected)
    {
        EXPECT_EQ(viewState().keyRotX, expected.x);
        EXPECT_EQ(viewState().keyRotY, expected.y);
        EXPECT_EQ(viewState().keyRotZ, expected.z);
    }

    void expectMouseRotations(const Angles& expected)
    {
        EXPECT_EQ(viewState().mouseRotX, expected.x);
        EXPECT_EQ(viewState().mouseRotY, expected.y);
        EXPECT_EQ(viewState().mouseRotZ, expected.z);
    }

    // One key through the keyboard callback with the given modifiers held:
    // 1 when the view's row took it.
    int typeKey(int modifiers, unsigned char key)
    {
        setModifiers(modifiers);
        return viewKeyboard(key, 0, 0);
    }

    // Through the callback, so that the redisplay request is counted.
    void pressSpecial(int modifiers, int key)
    {
        setModifiers(modifiers);
        viewSpecialCallback(key, 0, 0);
    }

    // Every rotation, the translation and the scale away from their start.
    void moveEverything()
    {
        drag(SHIFT, 100, 100, 130, 110);
        drag(SHIFT | CTRL, 100, 100, 120, 100);
        drag(ALT, 150, 150, 180, 165);
        drag(CTRL, 100, 100, 100, 110);
        typeKey(0, 'x');
        typeKey(0, 'y');
        typeKey(0, 'z');
        pressSpecial(ALT, GLUT_KEY_PAGE_DOWN);
    }
};

struct LetterCase {
    const char* name;
    const char* keys;
    Angles expected;
};

constexpr std::array<LetterCase, 5> LETTER_CASES = {{
    {"ThreeXOneCapitalX", "xxxX", {4, 0, 0}},
    {"ThreeYOneCapitalY", "yyyY", {0, 4, 0}},
    {"ThreeZOneCapitalZ", "zzzZ", {0, 0, 4}},
    {"LowerCaseAddsTwo", "xyz", {2, 2, 2}},
    {"CapitalsTakeTwo", "XYZ", {-2, -2, -2}},
}};

class ViewLetterKeys : public ViewKeyFixture, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(ViewLetterKeys, TurnByTwoDegrees)
{
    for (const char* key = GetParam().keys; *key != '\0'; ++key) {
        EXPECT_EQ(typeKey(0, static_cast<unsigned char>(*key)), 1) << "key " << *key;
    }
    expectKeyRotations(GetParam().expected);
    expectMouseRotations({0, 0, 0});
}

// Names each case in test listings and in CTest's test names.
void PrintTo(const LetterCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Sequences, ViewLetterKeys, ::testing::ValuesIn(LETTER_CASES));

class ViewKeyboardMode : public ViewKeyFixture {};

// Consumed or not, every key stores the mode of the modifiers held with it.
TEST_F(ViewKeyboardMode, EveryKeyStoresItsModeAndOnlyLettersAreConsumed)
{
    struct Case {
        unsigned char key;
        int modifiers;
        int result;
        ViewMode mode;
    };
    constexpr std::array<Case, 7> cases = {{
        {'b', CTRL, 0, VIEW_MODE_ZOOM},
        {'q', ALT, 0, VIEW_MODE_PAN},
        {'a', SHIFT, 0, VIEW_MODE_ROTATE},
        {' ', CTRL | ALT, 0, VIEW_MODE_TRACK},
        {'1', SHIFT | CTRL, 0, VIEW_MODE_ROLL},
        {'p', 0, 0, VIEW_MODE_NONE},
        {'x', ALT, 1, VIEW_MODE_PAN},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key ") + static_cast<char>(c.key));
        EXPECT_EQ(typeKey(c.modifiers, c.key), c.result);
        EXPECT_EQ(viewState().mode, c.mode);
    }
    expectKeyRotations({2, 0, 0});
}

// A key with other modifiers during a drag changes what the rest of it does.
TEST_F(ViewKeyboardMode, DeclinedKeyDuringADragChangesItsMode)
{
    setModifiers(SHIFT);
    viewMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    viewMotionCallback(110, 100);
    EXPECT_EQ(typeKey(CTRL, 'b'), 0);
    viewMotionCallback(110, 105);
    expectMouseRotations({0, 10, 0});
    EXPECT_EQ(viewState().scale, 1.02F);
}

struct PresetCase {
    const char* name;
    int key;
    Angles expected;
};

constexpr std::array<PresetCase, 6> PRESET_CASES = {{
    {"Left", GLUT_KEY_LEFT, {0, 0, 0}},
    {"Up", GLUT_KEY_UP, {0, 0, 0}},
    {"Right", GLUT_KEY_RIGHT, {0, 180, 0}},
    {"Down", GLUT_KEY_DOWN, {180, 0, 0}},
    {"PageUp", GLUT_KEY_PAGE_UP, {0, 0, 180}},
    {"PageDown", GLUT_KEY_PAGE_DOWN, {0, 0, 0}},
}};

class ViewPresets : public ViewKeyFixture, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(ViewPresets, CtrlSnapsAndKeepsTranslationAndScale)
{
    moveEverything();
    const ViewState before = viewState();
    const int redisplays = redisplayRequests();

    pressSpecial(CTRL, GetParam().key);

    expectKeyRotations(GetParam().expected);
    expectMouseRotations({0, 0, 0});
    EXPECT_EQ(viewState().transX, before.transX);
    EXPECT_EQ(viewState().transY, before.transY);
    EXPECT_EQ(viewState().scale, before.scale);
    EXPECT_NE(before.transX, 0.0F);
    EXPECT_NE(before.scale, 1.0F);
    EXPECT_EQ(redisplayRequests(), redisplays + 1);
}

// Names each case in test listings and in CTest's test names.
void PrintTo(const PresetCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Keys, ViewPresets, ::testing::ValuesIn(PRESET_CASES));

struct StepCase {
    const char* name;
    int modifiers;
    float step;
};

// Shift+Ctrl and Ctrl+Alt turn in fine steps, like no modifier at all.
constexpr std::array<StepCase, 5> STEP_CASES = {{
    {"NoModifier", 0, 1},
    {"Alt", ALT, 10},
    {"ShiftCtrl", SHIFT | CTRL, 1},
    {"CtrlAlt", CTRL | ALT, 1},
    {"ShiftCtrlAlt", SHIFT | CTRL | ALT, 1},
}};

class ViewTurnKeys : public ViewKeyFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ViewTurnKeys, EachArrowAndPageKeyTurnsOneAxisByTheStep)
{
    struct Direction {
        const char* name;
        int key;
        Angles sign;
    };
    constexpr std::array<Direction, 6> directions = {{
        {"Left", GLUT_KEY_LEFT, {0, -1, 0}},
        {"Right", GLUT_KEY_RIGHT, {0, 1, 0}},
        {"Up", GLUT_KEY_UP, {-1, 0, 0}},
        {"Down", GLUT_KEY_DOWN, {1, 0, 0}},
        {"PageUp", GLUT_KEY_PAGE_UP, {0, 0, -1}},
        {"PageDown", GLUT_KEY_PAGE_DOWN, {0, 0, 1}},
    }};
    const float step = GetParam().step;
    for (const Direction& d : directions) {
        SCOPED_TRACE(d.name);
        restart();
        pressSpecial(GetParam().modifiers, d.key);
        expectKeyRotations({d.sign.x * step, d.sign.y * step, d.sign.z * step});
        EXPECT_EQ(redisplayRequests(), 1);
    }
}

// Names each case in test listings and in CTest's test names.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Modifiers, ViewTurnKeys, ::testing::ValuesIn(STEP_CASES));

class ViewSpecialKeys : public ViewKeyFixture {};

TEST_F(ViewSpecialKeys, AnglesAccumulateWithoutWrapping)
{
    for (int i = 0; i < 200; ++i) {
        pressSpecial(ALT, GLUT_KEY_RIGHT);
    }
    expectKeyRotations({0, 2000, 0});
}

TEST_F(ViewSpecialKeys, ShiftRedrawsButChangesNothing)
{
    constexpr std::array<int, 6> keys = {GLUT_KEY_LEFT, GLUT_KEY_RIGHT,   GLUT_KEY_UP,
                                         GLUT_KEY_DOWN, GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_DOWN};
    moveEverything();
    const ViewState before = viewState();
    for (const int modifiers : {SHIFT, SHIFT | ALT}) {
        for (const int key : keys) {
            SCOPED_TRACE("key " + std::to_string(key) + ", modifiers " + std::to_string(modifiers));
            const int redisplays = redisplayRequests();
            pressSpecial(modifiers, key);
            EXPECT_EQ(redisplayRequests(), redisplays + 1);
            expectKeyRotations({before.keyRotX, before.keyRotY, before.keyRotZ});
            expectMouseRotations({before.mouseRotX, before.mouseRotY, before.mouseRotZ});
            EXPECT_EQ(viewState().scale, before.scale);
        }
    }
}

// Keys outside the arrows and pages, including the lone modifier keys that
// freeglut reports, are declined but still store their mode.
TEST_F(ViewSpecialKeys, OtherKeysAreDeclinedButStoreTheirMode)
{
    struct Case {
        const char* name;
        int key;
        int modifiers;
        ViewMode mode;
    };
    constexpr std::array<Case, 7> cases = {{
        {"Home", GLUT_KEY_HOME, CTRL, VIEW_MODE_ZOOM},
        {"End", GLUT_KEY_END, ALT, VIEW_MODE_PAN},
        {"F1", GLUT_KEY_F1, SHIFT | CTRL, VIEW_MODE_ROLL},
        {"ShiftL", GLUT_KEY_SHIFT_L, SHIFT, VIEW_MODE_ROTATE},
        {"CtrlL", GLUT_KEY_CTRL_L, CTRL, VIEW_MODE_ZOOM},
        {"AltL", GLUT_KEY_ALT_L, ALT, VIEW_MODE_PAN},
        {"F1Alone", GLUT_KEY_F1, 0, VIEW_MODE_NONE},
    }};
    moveEverything();
    const ViewState before = viewState();
    const int redisplays = redisplayRequests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setModifiers(c.modifiers);
        EXPECT_EQ(viewSpecialKey(c.key, 0, 0), 0);
        EXPECT_EQ(viewState().mode, c.mode);
        pressSpecial(c.modifiers, c.key);
    }
    EXPECT_EQ(redisplayRequests(), redisplays);
    expectKeyRotations({before.keyRotX, before.keyRotY, before.keyRotZ});
    expectMouseRotations({before.mouseRotX, before.mouseRotY, before.mouseRotZ});
}

// Pressing Ctrl during a Shift drag turns the rest of it into a roll.
TEST_F(ViewSpecialKeys, ModifierKeyDuringADragChangesItsMode)
{
    setModifiers(SHIFT);
    viewMouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    viewMotionCallback(110, 100);
    pressSpecial(SHIFT | CTRL, GLUT_KEY_CTRL_L);
    viewMotionCallback(130, 110);
    expectMouseRotations({10, 10, 20});
}

class ViewQuitMenu : public view_test::ViewFixture {};

// The start-up asks its window for the menu once; its entry and Escape say
// the program ends, which the window then carries out.
TEST_F(ViewQuitMenu, TheStartUpAsksForTheMenuAndItsEntryAndEscapeQuit)
{
    EXPECT_EQ(test.window.menus, 1);
    EXPECT_TRUE(hasEffect(applyControl(test.vase, menuEvent(VIEW_QUIT_ENTRY)), EFFECT_QUIT));
    EXPECT_FALSE(hasEffect(applyControl(test.vase, menuEvent(VIEW_QUIT_ENTRY + 1)), EFFECT_QUIT));
    EXPECT_TRUE(hasEffect(applyControl(test.vase, keyEvent(27)), EFFECT_QUIT));
    EXPECT_EQ(redisplayRequests(), 0) << "applyControl alone asks the window nothing";
}

// The child re-runs the binary for just this test, away from the GL worker
// threads an earlier test may have left behind.
class ViewQuitDeathTest : public view_test::ViewFixture {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ViewFixture::SetUp();
    }
};

TEST_F(ViewQuitDeathTest, EscapeExitsWithStatusZero)
{
    EXPECT_EXIT(viewKeyboard(27, 0, 0), ::testing::ExitedWithCode(0), "");
}

TEST_F(ViewQuitDeathTest, MenuEntryExitsWithStatusZero)
{
    EXPECT_EXIT(stand_in::deliver(test, menuEvent(VIEW_QUIT_ENTRY)), ::testing::ExitedWithCode(0),
                "");
}

}  // namespace
