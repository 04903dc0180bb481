// The X server of the end-to-end tests: a private Xvfb with a 24-bit screen on
// a free display number, started before the first test and stopped after the
// last one, whatever their outcome.
#pragma once

// GoogleTest before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "testkit/child_process.h"

// The screen the program's window and every drag must fit in.
constexpr int SCREEN_WIDTH = 1024;
constexpr int SCREEN_HEIGHT = 768;

// The connection the tests read pictures and send input through; null when the
// server could not be started (the environment has then reported why).
Display* testDisplay();

class XServerEnvironment : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    ChildProcess server_;
};
