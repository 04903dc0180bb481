// What the tests of the running program share: a fresh record of their own
// (TestVase) started as the program starts it on a real offscreen context,
// and the window's events delivered to applyControl with the modifiers and
// the clock a test sets, as GLUT's callbacks deliver them. The member
// functions carry the names of the calls they stand for, so that a test
// reads as the window's session it plays.
#pragma once

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "scene/controls.h"
#include "scene/vase_scene.h"
#include "scene/vase_state.h"
#include "testkit/offscreen.h"
#include "testkit/stand_in_window.h"
#include "view/view_control.h"

class VaseFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { offscreen::release(); }

    // A fresh context and record, as the program starts (no texture file
    // unless one is given), with nothing noted of the window yet.
    void start(const std::vector<std::uint8_t>* textureFile = nullptr,
               int width = offscreen::WINDOW_SIZE, int height = offscreen::WINDOW_SIZE,
               const Profile& profile = defaultProfile())
    {
        test.window = StandInWindow{};
        offscreen::startProgram(test, textureFile, width, height, profile);
    }

    // A fresh record as start() makes it without a texture file, in the
    // context the last start opened (offscreen::restartProgram).
    void restart()
    {
        test.window = StandInWindow{};
        offscreen::restartProgram(test);
    }

    // The record.
    [[nodiscard]] const ViewState& viewState() const { return test.vase.view; }
    [[nodiscard]] const SceneState& sceneState() const { return test.vase.scene; }
    [[nodiscard]] const Profile& workingProfile() const { return ::workingProfile(test.vase); }
    [[nodiscard]] int selectedProfilePoint() const { return ::selectedProfilePoint(test.vase); }

    // The window: what is held and the clock, and what it was asked.
    void setModifiers(int modifiers) { test.window.modifiers = modifiers; }
    void setElapsedMs(int elapsedMs) { test.window.elapsedMs = elapsedMs; }
    [[nodiscard]] int redisplayRequests() const { return test.window.redisplays; }
    [[nodiscard]] int swaps() const { return test.window.swaps; }
    [[nodiscard]] int glyphs() const { return test.window.glyphs; }
    [[nodiscard]] int lastGlyphHeight() const { return test.window.glyphHeight; }
    [[nodiscard]] int fullScreenToggles() const { return test.window.fullScreenToggles; }
    [[nodiscard]] int pendingTimers() const { return static_cast<int>(test.window.timers.size()); }
    int fireTimers() { return stand_in::fireTimers(test); }

    // The window's callbacks: each event through applyControl, with what
    // follows carried out.
    ControlEffects sceneKeyboard(unsigned char key) { return stand_in::keyboard(test, key); }
    ControlEffects sceneSpecial(int key) { return stand_in::special(test, key); }
    ControlEffects sceneMouse(int button, int state, int x, int y)
    {
        return stand_in::mouse(test, button, state, x, y);
    }
    ControlEffects sceneMotion(int x, int y) { return stand_in::motion(test, x, y); }
    ControlEffects scenePassiveMotion(int x, int y) { return stand_in::passiveMotion(test, x, y); }
    ControlEffects sceneWheel(int wheel, int direction, int x, int y)
    {
        return stand_in::wheel(test, wheel, direction, x, y);
    }
    void sceneReshape(int width, int height)
    {
        stand_in::deliver(test, reshapeEvent(width, height));
    }
    void type(const char* keys) { stand_in::type(test, keys); }
    void display() { ::display(test.vase); }
    void drawFrame() { ::drawFrame(test.vase); }

    // True when the program's row for the character key is the view's.
    static bool viewTakes(unsigned char key)
    {
        int which = 0;
        const ControlBinding* const row = findKeyRow(programControls(), key, which);
        return row != nullptr && row->act.view != nullptr;
    }

    TestVase test;
};
