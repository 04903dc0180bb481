// Starting, watching and ending the processes the end-to-end tests run: the
// X server and the program under test. Every child dies with the test
// process, even when that one is killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "testkit/temp_folder.h"

struct ChildProcess {
    pid_t pid = -1;
    bool exited = false;  // reaped; status holds the wait status
    int status = 0;
    long peakResidentKiB = -1;  // once reaped: the peak resident memory of its whole run
    // An unprivileged child's copy of its program (testkit/unprivileged.h),
    // removed with the last holder.
    std::shared_ptr<const TempFolder> programCopy;
};

struct ChildOptions {
    std::string workDir;     // empty: the test's own
    std::string stdoutPath;  // empty: /dev/null
    std::string stderrPath;  // empty: /dev/null
    int inheritedFd = -1;    // one descriptor the child keeps open, or -1
    // Run as the unprivileged account when this process is root, to see
    // file permissions as a user does. The output files are opened and the
    // working folder entered first; a program named by its path runs from a
    // copy the account can reach (copyForUnprivileged), wherever the build
    // tree lies.
    bool unprivileged = false;
};

// Runs argv[0] (a path, or a name looked up in PATH) with the options.
bool startChild(ChildProcess& child, const std::vector<std::string>& argv,
                const ChildOptions& options);

// Reaps the child if it has ended; true while it still runs.
bool isRunning(ChildProcess& child);

// Waits up to `timeout` for the child to end; true when it has.
bool waitForExit(ChildProcess& child, std::chrono::milliseconds timeout);

// Asks the child to end with `signal`, then kills it if it has not ended
// within `grace`, and reaps it.
void stopChild(ChildProcess& child, int signal, std::chrono::milliseconds grace);

// The child's resident memory in KiB from /proc, or -1 when unreadable.
long residentKiB(pid_t pid);

struct FinishedRun {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    bool started = false;
    bool ended = false;  // false: still running at the deadline, and killed
    std::string out;     // what it wrote to options.stdoutPath
    std::string err;     // what it wrote to options.stderrPath
};

// How long a run without a display may take to end: far more than any
// needs, only a guard against a hang.
inline constexpr std::chrono::milliseconds NO_DISPLAY_EXIT_TIMEOUT{30000};

// Runs argv with the options and no DISPLAY (the caller's stays as it was),
// waits up to `timeout` for its end, and reads back what it printed.
FinishedRun runWithoutDisplay(const std::vector<std::string>& argv, const ChildOptions& options,
                              std::chrono::milliseconds timeout);

// What the child's end looked like, e.g. "exit status 0" or "signal 9".
std::string describeExit(const ChildProcess& child);
