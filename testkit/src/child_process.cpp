/*
 * Starts programs under test as forked children and follows them to their end. startChild prepares
 * every argument, output path and environment before the fork, and the forked side redirects,
 * changes directory, optionally becomes the unprivileged account and execs. When the caller is
 * root and asks for the unprivileged account, a program named by path is first copied where that
 * account can reach it. isRunning reaps without blocking and records the status and peak memory,
 * waitForExit polls it against a deadline, and stopChild escalates to SIGKILL. runWithoutDisplay
 * starts a child with DISPLAY removed, waits, and reads back what it wrote.
 */
#include "testkit/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <thread>

#include "testkit/unprivileged.h"

namespace {

// Points `target` at `path`, opened for writing (or /dev/null). Runs in the
// forked child, so it sticks to async-signal-safe calls.
bool redirect(int target, const char* path)
{
    // O_TRUNC, so nothing from an earlier run at the same path remains in the file.
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return false;
    }
    // After dup2 the target holds its own reference, so the opened descriptor is closed whether or
    // not dup2 worked.
    const bool ok = dup2(fd, target) >= 0;
    close(fd);
    return ok;
}

// The forked side: ties its life to the parent, sets up its descriptors and
// directory, and becomes the program. Never returns.
[[noreturn]] void becomeChild(pid_t parent, char* const* argv, char* const* environment,
                              const ChildOptions& options, const char* stdoutPath,
                              const char* stderrPath, const UnprivilegedAccount* account)
{
    // The X server and the program must not outlive a test process that
    // crashes or is killed by CTest's timeout.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would ever come; the parent id
    // then differs, so the child gives up at once.
    if (getppid() != parent) {
        _exit(127);
    }
    // Only this one descriptor has FD_CLOEXEC cleared, so it survives exec; every other descriptor
    // keeps its flags.
    if (options.inheritedFd >= 0) {
        const int flags = fcntl(options.inheritedFd, F_GETFD);
        fcntl(options.inheritedFd, F_SETFD, flags & ~FD_CLOEXEC);
    }
    if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0) {
        _exit(127);
    }
    // The child reads end of file, not the test's own input.
    const int input = open("/dev/null", O_RDONLY);
    if (input >= 0) {
        dup2(input, STDIN_FILENO);
        close(input);
    }
    // The output files are opened before the account is dropped, so they are created with the
    // caller's rights.
    if (!redirect(STDOUT_FILENO, stdoutPath) || !redirect(STDERR_FILENO, stderrPath)) {
        _exit(127);
    }
    if (account != nullptr && !becomeUnprivileged(*account)) {
        _exit(127);
    }
    if (environment != nullptr) {
        execvpe(argv[0], argv, environment);
    } else {
        execvp(argv[0], argv);
    }
    // Exec returns only on failure; 127 is the status of every setup failure here.
    _exit(127);
}

// This process's environment with LSAN_OPTIONS set to `leakCheckOptions`.
std::vector<std::string> environmentWith(const std::string& leakCheckOptions)
{
    // Every existing LSAN_OPTIONS entry is left out, so the appended one is the only one the child
    // sees.
    const std::string name = "LSAN_OPTIONS=";
    std::vector<std::string> entries;
    for (char* const* entry = environ; *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with(name)) {
            entries.emplace_back(*entry);
        }
    }
    entries.push_back(name + leakCheckOptions);
    return entries;
}

// The pointers point into `strings`, which must outlive their use; the list ends with the null
// pointer that exec expects.
std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    std::ranges::transform(strings, std::back_inserter(pointers),
                           [](std::string& text) { return text.data(); });
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

bool startChild(ChildProcess& child, const std::vector<std::string>& argv,
                const ChildOptions& options)
{
    if (argv.empty()) {
        return false;
    }
    // Everything the child needs is prepared before the fork.
    std::vector<std::string> args = argv;
    const std::string out = options.stdoutPath.empty() ? "/dev/null" : options.stdoutPath;
    const std::string err = options.stderrPath.empty() ? "/dev/null" : options.stderrPath;

    UnprivilegedAccount account = {};
    // Only an effective root drops; anyone else runs the child as itself.
    const bool drop = options.unprivileged && geteuid() == 0;
    if (drop && !findUnprivilegedAccount(account)) {
        return false;
    }
    UnprivilegedCopy copy;
    std::vector<std::string> environment;
    // A bare name is left for execvp to find in PATH and is not copied.
    if (drop && args[0].find('/') != std::string::npos) {
        std::string problem;
        if (!copyForUnprivileged(args[0], account, copy, problem)) {
            std::fprintf(stderr, "cannot start %s as the unprivileged account: %s\n",
                         args[0].c_str(), problem.c_str());
            return false;
        }
        args[0] = copy.program;
        if (!copy.leakCheckOptions.empty()) {
            environment = environmentWith(copy.leakCheckOptions);
        }
    }
    // Both lists are built before the fork, so the forked side allocates nothing.
    std::vector<char*> pointers = pointersTo(args);
    std::vector<char*> environmentPointers = pointersTo(environment);

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        return false;
    }
    if (pid == 0) {
        becomeChild(parent, pointers.data(),
                    environment.empty() ? nullptr : environmentPointers.data(), options,
                    out.c_str(), err.c_str(), drop ? &account : nullptr);
    }
    // A fresh record, so the status of an earlier child does not carry over; programCopy keeps the
    // copied folder until the last holder lets it go.
    child = ChildProcess{};
    child.pid = pid;
    child.programCopy = copy.folder;
    return true;
}

bool isRunning(ChildProcess& child)
{
    if (child.pid <= 0 || child.exited) {
        return false;
    }
    int status = 0;
    struct rusage usage = {};
    // With WNOHANG, 0 means still running; -1 returns false but leaves `exited` unset.
    const pid_t reaped = wait4(child.pid, &status, WNOHANG, &usage);
    if (reaped == child.pid) {
        child.exited = true;
        child.status = status;
        // On Linux ru_maxrss is in kilobytes.
        child.peakResidentKiB = usage.ru_maxrss;
        return false;
    }
    return reaped == 0;
}

bool waitForExit(ChildProcess& child, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Polls every 5 ms; false at the deadline, and false too when the wait failed without a reaped
    // exit.
    while (isRunning(child)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return child.exited;
}

void stopChild(ChildProcess& child, int signal, std::chrono::milliseconds grace)
{
    if (!isRunning(child)) {
        return;
    }
    kill(child.pid, signal);
    // The grace ran out: SIGKILL, then a blocking wait, which reaps the child.
    if (!waitForExit(child, grace)) {
        kill(child.pid, SIGKILL);
        int status = 0;
        struct rusage usage = {};
        if (wait4(child.pid, &status, 0, &usage) == child.pid) {
            child.exited = true;
            child.status = status;
            child.peakResidentKiB = usage.ru_maxrss;
        }
    }
}

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            // "VmRSS:   1234 kB" gives "   1234 kB" after the prefix, which reads as 1234; -1 when
            // the process is gone or the line is missing.
            std::istringstream fields(line.substr(6));
            long kib = -1;
            fields >> kib;
            return kib;
        }
    }
    return -1;
}

std::string describeExit(const ChildProcess& child)
{
    if (!child.exited) {
        return "still running";
    }
    if (WIFEXITED(child.status)) {
        return "exit status " + std::to_string(WEXITSTATUS(child.status));
    }
    if (WIFSIGNALED(child.status)) {
        return "killed by signal " + std::to_string(WTERMSIG(child.status));
    }
    // Neither exited nor killed, e.g. a stopped child.
    return "wait status " + std::to_string(child.status);
}

namespace {

// A regular file's bytes; nothing from a device such as /dev/full, which
// never ends.
std::string readWhole(const std::string& path)
{
    std::error_code ignored;
    // False also for a missing path, which then reads as empty.
    if (!std::filesystem::is_regular_file(path, ignored)) {
        return "";
    }
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

FinishedRun runWithoutDisplay(const std::vector<std::string>& argv, const ChildOptions& options,
                              std::chrono::milliseconds timeout)
{
    const char* const display = std::getenv("DISPLAY");
    const std::string kept = display != nullptr ? display : "";
    // DISPLAY is removed only around startChild, so the child's inherited environment lacks it;
    // the test's own is put back right after.
    unsetenv("DISPLAY");
    ChildProcess child;
    FinishedRun run;
    run.started = startChild(child, argv, options);
    if (display != nullptr) {
        setenv("DISPLAY", kept.c_str(), 1);
    }
    if (!run.started) {
        return run;
    }
    run.ended = waitForExit(child, timeout);
    // A child that had to be killed, or one ended by a signal, leaves `status` at its default.
    if (!run.ended) {
        stopChild(child, SIGKILL, std::chrono::milliseconds(1000));
    } else if (WIFEXITED(child.status)) {
        run.status = WEXITSTATUS(child.status);
    }
    if (!options.stdoutPath.empty()) {
        run.out = readWhole(options.stdoutPath);
    }
    if (!options.stderrPath.empty()) {
        run.err = readWhole(options.stderrPath);
    }
    return run;
}
