/*
 * Runs one copy of the program per test in a fresh temporary folder, finds its window by title,
 * drives it through XTest in window coordinates, and waits for its pictures to settle before
 * judging them. SetUp makes the run folder and its work subfolder; launch then starts the child,
 * waits for its window to be viewable, records the window's root origin, gives it focus and keeps
 * its first non-empty settled frame as start_ and background_. The input helpers shift window
 * coordinates by that origin, and each waiting helper reports its own failure with a saved
 * screenshot. TearDown releases input, stops the child, waits for its window to vanish and deletes
 * the folders.
 */
#include "vase_session.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "testkit/build_tree.h"
#include "testkit/test_files.h"
#include "testkit/x11_capture.h"
#include "testkit/x_server.h"

namespace {

// Releases whatever a failed test may have left held, so that the next test
// starts from a quiet keyboard and pointer.
void releaseEverything(Display* display)
{
    // Every modifier and all three buttons are released whether or not they are held, and XSync
    // makes the server apply the releases before the next test sends input.
    releaseModifiers(display, SHIFT | CTRL | ALT);
    for (const int button : {LEFT_BUTTON, MIDDLE_BUTTON, RIGHT_BUTTON}) {
        releaseButton(display, button);
    }
    XSync(display, False);
}

}  // namespace

void VaseSession::SetUp()
{
    display_ = testDisplay();
    ASSERT_NE(display_, nullptr) << "no X server for the end-to-end tests";
    std::string pattern = (std::filesystem::temp_directory_path() / "vase-e2e-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place inside the string's buffer, so pattern holds the
    // created folder's path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot create a temporary folder";
    run_dir_ = pattern;
    // The program works in the work subfolder, while its captured stdout and stderr are written to
    // run_dir_ beside it, outside that subfolder.
    work_dir_ = run_dir_ + "/work";
    std::filesystem::create_directory(work_dir_);
}

void VaseSession::TearDown()
{
    // TearDown also runs after a fatal failure in SetUp, so display_ may still be null and
    // run_dir_ empty; both cases are guarded.
    if (display_ != nullptr) {
        releaseEverything(display_);
    }
    stopChild(vase_, SIGKILL, std::chrono::milliseconds(2000));
    // The server drops the window when it notices the connection closed; the
    // next test must not find this one by its title.
    if (display_ != nullptr) {
        waitUntil([this] { return findWindowByTitle(display_, WINDOW_TITLE) == None; },
                  PICTURE_TIMEOUT);
    }
    std::error_code ignored;
    if (!run_dir_.empty()) {
        // A case may have taken permissions away from the work folder; without the owner's rights
        // back, remove_all could not list or delete what is inside. Errors are ignored so that
        // cleanup never fails a test.
        std::filesystem::permissions(work_dir_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(run_dir_, ignored);
    }
}

std::string VaseSession::workPath(const std::string& name) const { return work_dir_ + "/" + name; }

void VaseSession::copyDefaultTexture() const
{
    std::filesystem::copy_file(build_tree::DEFAULT_TEXTURE, workPath(TEXTURE_NAME));
}

bool VaseSession::startProgram(const std::vector<std::string>& arguments,
                               const std::vector<std::string>& wrapper)
{
    ChildOptions options;
    // An empty program_dir_ means the test's own work folder; runBuildTreeProgramIn sets another.
    options.workDir = program_dir_.empty() ? work_dir_ : program_dir_;
    options.stdoutPath = run_dir_ + "/stdout.txt";
    options.stderrPath = run_dir_ + "/stderr.txt";
    options.unprivileged = unprivileged_;
    // The wrapper's words come first, then the executable, then the arguments: wrapper {"w"} with
    // arguments {"a"} gives {"w", executable_, "a"}.
    std::vector<std::string> argv = wrapper;
    argv.push_back(executable_);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return startChild(vase_, argv, options);
}

void VaseSession::quitAndAwaitWindowGone()
{
    key(XK_Escape);
    expectExitStatus(0, "Escape");
    const bool gone = waitUntil(
        [this] { return findWindowByTitle(display_, WINDOW_TITLE) == None; }, PICTURE_TIMEOUT);
    EXPECT_TRUE(gone) << "the window stayed after the program ended";
    // The program has ended, so window_ is cleared and no later call uses the destroyed window.
    window_ = None;
}

void VaseSession::launch(const std::vector<std::string>& arguments,
                         std::chrono::milliseconds windowTimeout,
                         const std::vector<std::string>& wrapper)
{
    ASSERT_TRUE(startProgram(arguments, wrapper)) << "cannot start " << executable_;

    const bool found = waitUntil(
        [this] {
            // Each poll searches again and stores the result in window_; a window that exists but
            // is not yet viewable counts as not found.
            window_ = findWindowByTitle(display_, WINDOW_TITLE);
            XWindowAttributes attributes{};
            return window_ != None && XGetWindowAttributes(display_, window_, &attributes) != 0 &&
                   attributes.map_state == IsViewable;
        },
        windowTimeout);
    ASSERT_TRUE(found) << "no window titled \"" << WINDOW_TITLE << "\" appeared within "
                       << windowTimeout.count() << " ms; the program is "
                       << (isRunning(vase_) ? "running" : describeExit(vase_)) << "; it said:\n"
                       << programOutput();
    Window child = None;
    // origin_x_ and origin_y_ become the window's top-left in root coordinates, which rootX and
    // rootY add to window coordinates; the child window result is unused.
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &origin_x_,
                          &origin_y_, &child);
    // With no window manager, the test stands in for one and gives the
    // program the keyboard, whatever the pointer does afterwards.
    XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    // The pointer starts at the window's centre: with the origin at (50, 50) that is root (200,
    // 200).
    movePointer(display_, rootX(WINDOW_SIZE / 2), rootY(WINDOW_SIZE / 2));

    // A window the program has not drawn into yet stays the same too, and
    // its main thread may sleep while the renderer draws: only a picture
    // with something in it is the first frame.
    const PictureWait first = waitForSettledPicture(
        display_, window_, vase_.pid, [](const RgbImage& shot) { return hasContent(shot); },
        SETTLE_QUIET, PICTURE_TIMEOUT);
    // hasContent is checked again because on a timeout first.last is simply the last picture seen.
    ASSERT_TRUE(first.met && hasContent(first.last))
        << "the window shows no settled picture within " << PICTURE_TIMEOUT.count() << " ms; saw "
        << saveTestPicture(first.last, "first-frame");
    start_ = first.last;
    // The top-left pixel of the first frame is taken as the background that all outline
    // measurements compare against.
    background_ = pixelAt(start_, 0, 0);
}

void VaseSession::key(KeySym key, unsigned modifiers, int times)
{
    for (int i = 0; i < times; ++i) {
        // Each repetition is a separate tap with the same modifiers; one XSync after the loop
        // flushes them all.
        tapKey(display_, key, modifiers);
    }
    XSync(display_, False);
}

void VaseSession::type(const std::string& text)
{
    typeText(display_, text);
    XSync(display_, False);
}

void VaseSession::drag(unsigned modifiers, int x, int y, int dx, int dy, int steps)
{
    // The drag runs from (x, y) to (x + dx, y + dy) in window coordinates; with the origin at 50,
    // x = 100 and dx = 20 move from root x 150 to 170.
    dragPointer(display_, modifiers, rootX(x), rootY(y), rootX(x + dx), rootY(y + dy), steps);
    XSync(display_, False);
}

void VaseSession::resizeWindow(int width, int height)
{
    XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
}

RgbImage VaseSession::capture()
{
    RgbImage shot;
    // A failed read is a non-fatal failure, and the returned image is whatever captureWindow left
    // in shot.
    EXPECT_TRUE(captureWindow(display_, window_, shot)) << "cannot read the window";
    return shot;
}

void VaseSession::reportPicture(const RgbImage& seen, const std::string& label,
                                const std::string& message)
{
    ADD_FAILURE() << message << "\n  screenshot: " << saveTestPicture(seen, label);
}

RgbImage VaseSession::settledChange(const RgbImage& before, const std::string& label,
                                    std::chrono::milliseconds quiet)
{
    const PictureWait wait =
        waitForSettledChange(display_, window_, vase_.pid, before, quiet, PICTURE_TIMEOUT);
    if (!wait.met) {
        // The message tells apart a picture that never left `before` from one that changed but
        // kept changing.
        reportPicture(
            wait.last, label,
            "after " + label + ": expected the picture to change and settle within " +
                std::to_string(PICTURE_TIMEOUT.count()) + " ms; it " +
                (countDifferences(wait.last, before) == 0 ? "stayed the same" : "never settled"));
    }
    return wait.last;
}

bool VaseSession::expectPicture(const RgbImage& expected, const std::string& label,
                                int allowedPixels, int tolerance)
{
    const PictureWait wait = waitForSettledPicture(
        display_, window_, vase_.pid,
        [&](const RgbImage& shot) {
            return countDifferences(shot, expected, tolerance) <= allowedPixels;
        },
        SETTLE_QUIET, PICTURE_TIMEOUT);
    if (!wait.met) {
        // countDifferences giving INT_MAX marks pictures of different sizes, as the message's
        // branch shows.
        const int differing = countDifferences(wait.last, expected, tolerance);
        reportPicture(wait.last, label,
                      "after " + label + ": expected the picture saved as " +
                          saveTestPicture(expected, label + "-expected") + " (at most " +
                          std::to_string(allowedPixels) + " pixels off by more than " +
                          std::to_string(tolerance) + "); saw " +
                          (differing == INT_MAX ? "a picture of another size"
                                                : std::to_string(differing) + " such pixels") +
                          ", outline " + describeBox(outlineBox(wait.last, background_)) +
                          " instead of " + describeBox(outlineBox(expected, background_)));
    }
    return wait.met;
}

bool VaseSession::expectUntil(const PicturePredicate& wanted, const std::string& expected,
                              const std::string& label, RgbImage* seen)
{
    const PictureWait wait =
        waitForSettledPicture(display_, window_, vase_.pid, wanted, SETTLE_QUIET, PICTURE_TIMEOUT);
    // seen is filled whether or not the wait succeeded, so the caller can still inspect the last
    // picture after a failure.
    if (seen != nullptr) {
        *seen = wait.last;
    }
    if (!wait.met) {
        reportPicture(wait.last, label,
                      "after " + label + ": expected " + expected + " within " +
                          std::to_string(PICTURE_TIMEOUT.count()) + " ms; saw outline " +
                          describeBox(outlineBox(wait.last, background_)));
    }
    return wait.met;
}

void VaseSession::expectExitStatus(int status, const std::string& cause)
{
    // The wait is bounded by PICTURE_TIMEOUT; if the program is still running, a screenshot is
    // reported and the status is not checked.
    const bool ended = waitForExit(vase_, std::chrono::milliseconds(PICTURE_TIMEOUT));
    if (!ended) {
        RgbImage seen;
        captureWindow(display_, window_, seen);
        reportPicture(seen, "still-running",
                      "after " + cause + ": expected the program to end with status " +
                          std::to_string(status) + "; it still runs");
        return;
    }
    // This passes only for a normal exit with that code; a death by signal fails it even when the
    // code would match.
    EXPECT_TRUE(WIFEXITED(vase_.status) && WEXITSTATUS(vase_.status) == status)
        << "after " << cause << ": expected exit status " << status << ", saw "
        << describeExit(vase_);
}

// The two streams are concatenated with no separator between them.
std::string VaseSession::programOutput() const { return programStdout() + programStderr(); }

std::string VaseSession::programStdout() const
{
    return test_files::readText(run_dir_ + "/stdout.txt");
}

std::string VaseSession::programStderr() const
{
    return test_files::readText(run_dir_ + "/stderr.txt");
}

std::string VaseSession::awaitOutputLines(bool toStderr, int lines) const
{
    // The files are reread every 10 ms until they hold at least `lines` newline characters or the
    // deadline passes; the last text read is returned either way. For example, "a\nb" counts as
    // one line, because the last line has no line end yet.
    const auto deadline = std::chrono::steady_clock::now() + PICTURE_TIMEOUT;
    std::string text;
    do {
        text = toStderr ? programStderr() : programStdout();
        if (std::count(text.begin(), text.end(), '\n') >= lines) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return text;
}

void DefaultVase::SetUp()
{
    // An ASSERT inside the base SetUp only returns from that function, so this wrapper stops the
    // derived SetUp as well when it fails.
    ASSERT_NO_FATAL_FAILURE(VaseSession::SetUp());
    // The texture is copied before launch so that the program finds it in its working folder as
    // soon as it starts.
    copyDefaultTexture();
    ASSERT_NO_FATAL_FAILURE(launch());
}
