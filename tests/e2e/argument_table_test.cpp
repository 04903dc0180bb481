// The command lines that end the program before its window, the whole table
// once: with a display, each ends with its status and one line and no
// window is ever made; without one, the very same lines and status. The
// table runs in one process with one X server (tests/e2e/CMakeLists.txt): a
// server for each case cost eight times the cases themselves.
#include <filesystem>
#include <string>
#include <vector>

#include "argument_cases.h"
#include "testkit/build_tree.h"
#include "testkit/temp_folder.h"
#include "vase_session.h"

namespace {

class ArgumentTable : public VaseSession, public testing::WithParamInterface<ArgumentCase> {
protected:
    // Whether any top-level window was created since the root's structure
    // was first watched.
    bool anyWindowCreated()
    {
        XSync(display_, False);
        bool created = false;
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            created = created || event.type == CreateNotify || event.type == MapNotify;
        }
        return created;
    }
};

// The program ends before any window exists, with the status and the one
// line the case expects, and nothing on standard output; then, run again
// without a display, it says the very same, and not GLUT's complaint about
// the display.
TEST_P(ArgumentTable, EndsWithOneLineAndNoWindowWithOrWithoutADisplay)
{
    const ArgumentCase& bad = GetParam();
    // Root reads every file: the unreadable picture is tried as a user.
    const bool unprivileged = bad.lay == Lay::UNREADABLE;
    if (unprivileged) {
        runUnprivileged();
    }
    ASSERT_TRUE(layArgumentFile(bad, workPath(".")));
    const Window root = DefaultRootWindow(display_);
    XSelectInput(display_, root, SubstructureNotifyMask);
    anyWindowCreated();  // drops what happened before

    ASSERT_TRUE(startProgram(bad.arguments));
    ASSERT_TRUE(waitForExit(vase_, PICTURE_TIMEOUT))
        << "the program still runs after " << PICTURE_TIMEOUT.count() << " ms";
    EXPECT_EQ(describeExit(vase_), "exit status " + std::to_string(bad.status));
    EXPECT_EQ(programStderr(), expectedStderr(bad));
    EXPECT_EQ(programStdout(), "");
    EXPECT_FALSE(anyWindowCreated()) << "a window was created";
    XSelectInput(display_, root, NoEventMask);

    const TempFolder output;
    ChildOptions options;
    options.unprivileged = unprivileged;
    options.workDir = workPath(".");
    options.stdoutPath = (output.path / "out.txt").string();
    options.stderrPath = (output.path / "err.txt").string();
    std::vector<std::string> argv = {build_tree::PROGRAM_ALONE};
    argv.insert(argv.end(), bad.arguments.begin(), bad.arguments.end());
    const FinishedRun run = runWithoutDisplay(argv, options, PICTURE_TIMEOUT);
    ASSERT_TRUE(run.started) << "cannot start " << argv[0];
    EXPECT_TRUE(run.ended) << "without a display, the program still runs after "
                           << PICTURE_TIMEOUT.count() << " ms";
    EXPECT_EQ(run.status, bad.status) << "without a display";
    EXPECT_EQ(run.err, expectedStderr(bad)) << "without a display";
    EXPECT_EQ(run.out, "") << "without a display";
}

INSTANTIATE_TEST_SUITE_P(Cases, ArgumentTable, testing::ValuesIn(argumentCases()),
                         [](const testing::TestParamInfo<ArgumentCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
