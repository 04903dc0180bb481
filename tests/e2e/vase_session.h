// The test fixture: one real run of the program in its own working
// directory, its window found by title, input sent through XTest in window
// coordinates, and pictures awaited with failures that show what was seen.
#pragma once

// GoogleTest before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "picture.h"
#include "picture_wait.h"
#include "scene/vase_window.h"
#include "testkit/build_tree.h"
#include "testkit/child_process.h"
#include "testkit/xtest_input.h"

constexpr const char* WINDOW_TITLE = VASE_TITLE;
constexpr const char* TEXTURE_NAME = "VentPrairie.raw";
constexpr int WINDOW_SIZE = 300;
constexpr int WINDOW_X = 50;
constexpr int WINDOW_Y = 50;

// Generous bounds for a loaded machine: a passing test never waits this long.
constexpr std::chrono::milliseconds PICTURE_TIMEOUT{30000};
// How long a program a case starts may take to end: only a guard against a hang.
constexpr std::chrono::milliseconds EXIT_TIMEOUT{60000};
constexpr std::chrono::milliseconds SETTLE_QUIET{100};

class VaseSession : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's working directory, where the test lays its texture.
    std::string workPath(const std::string& name) const;
    void copyDefaultTexture() const;

    // Starts the program with these arguments, finds its window and waits
    // for its first settled picture, kept as `start_`. Use inside
    // ASSERT_NO_FATAL_FAILURE.
    // `windowTimeout` bounds the wait for the window (a huge picture is
    // decoded before it opens).
    // `wrapper` as for startProgram.
    void launch(const std::vector<std::string>& arguments = {},
                std::chrono::milliseconds windowTimeout = PICTURE_TIMEOUT,
                const std::vector<std::string>& wrapper = {});
    // Run the program as the unprivileged account when the tests run as root,
    // for cases about file permissions.
    void runUnprivileged() { unprivileged_ = true; }
    // Run the build tree's own program, beside its texture, in `folder`, in
    // place of the copy alone in its folder in the test's working folder.
    void runBuildTreeProgramIn(const std::string& folder)
    {
        executable_ = build_tree::PROGRAM;
        program_dir_ = folder;
    }
    // Only starts the program, in its working directory, with its output
    // kept; under `wrapper` (a command that runs the rest of the line, such
    // as prlimit) when given.
    bool startProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& wrapper = {});
    // Ends the program with Escape and waits until its window is gone.
    void quitAndAwaitWindowGone();

    // Input, in window coordinates.
    int rootX(int x) const { return origin_x_ + x; }
    int rootY(int y) const { return origin_y_ + y; }
    void key(KeySym key, unsigned modifiers = NO_MODIFIERS, int times = 1);
    void type(const std::string& text);
    void drag(unsigned modifiers, int x, int y, int dx, int dy, int steps = 8);
    void resizeWindow(int width, int height);

    // Pictures. Each waiting helper reports a failure itself, naming what it
    // expected and what it saw and saving the picture it saw.
    RgbImage capture();
    RgbImage settledChange(const RgbImage& before, const std::string& label,
                           std::chrono::milliseconds quiet = SETTLE_QUIET);
    bool expectPicture(const RgbImage& expected, const std::string& label, int allowedPixels = 0,
                       int tolerance = 0);
    bool expectUntil(const PicturePredicate& wanted, const std::string& expected,
                     const std::string& label, RgbImage* seen = nullptr);
    static void reportPicture(const RgbImage& seen, const std::string& label,
                              const std::string& message);

    // Waits for the program to end and checks how.
    void expectExitStatus(int status, const std::string& cause);
    std::string programOutput() const;  // stdout then stderr
    std::string programStdout() const;
    std::string programStderr() const;
    // Waits until the program has written `lines` whole lines to stdout or
    // stderr (`toStderr`), and returns what it wrote.
    std::string awaitOutputLines(bool toStderr, int lines) const;

    Display* display_ = nullptr;
    Window window_ = None;
    ChildProcess vase_;
    RgbImage start_;
    Rgb background_;
    int origin_x_ = 0;
    int origin_y_ = 0;

private:
    std::string run_dir_;
    bool unprivileged_ = false;
    std::string work_dir_;
    std::string executable_ = build_tree::PROGRAM_ALONE;
    std::string program_dir_;  // empty: work_dir_
};

// The program as a user runs it, with the picture that comes with it.
class DefaultVase : public VaseSession {
protected:
    void SetUp() override;
};
