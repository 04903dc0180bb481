/*
 * Runs checks and programs as an unprivileged account. When the test process is root, it looks up
 * the nobody account, forks, and in the child drops supplementary groups, group and user before
 * running the check; the parent then reads the child's exit status. copyForUnprivileged puts a
 * runnable copy of a program, with any leak-check suppressions file, into a fresh temporary folder
 * the account can pass through. It then confirms from the account's own side that the copy can be
 * run. The returned copy shares ownership of that folder, so the folder stays as long as the copy
 * is kept.
 */
#include "testkit/unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

using std::filesystem::perms;

// Entered by every account, listed by none.
constexpr perms PASSABLE = perms::owner_all | perms::group_exec | perms::others_exec;
// Owner has full access; group and others may read and execute, so the dropped account can run the
// copy.
constexpr perms RUNNABLE = perms::owner_all | perms::group_read | perms::group_exec |
                           perms::others_read | perms::others_exec;
// Group and others may only read: the suppressions file is read, never run.
constexpr perms READABLE =
    perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;

// Runs `check` in a forked child: as `account` when given, as this process
// otherwise; in `folder`, entered first, when given.
int exitStatusAs(const UnprivilegedAccount* account, int (*check)(const void* context),
                 const void* context, const char* folder)
{
    // The check runs in a child so that the change of identity never reaches the test process,
    // since a root process that has called setuid cannot take root back.
    const pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        if (folder != nullptr && chdir(folder) != 0) {
            // 125 reports a setup failure in the child, before check has run.
            _exit(125);
        }
        if (account != nullptr && !becomeUnprivileged(*account)) {
            _exit(125);
        }
        // _exit leaves out atexit handlers and stdio flushing copied from the parent, so the test
        // process's pending work is not done twice.
        _exit(check(context));
    }
    int status = 0;
    // A child ended by a signal counts as -1, the same as a failed fork or wait.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

int statusOfRunning(const void* path)
{
    // access tests with the real user id, which setuid as root has set to the account's, so 0
    // means the account may execute the file or pass through the folder.
    return access(static_cast<const char*>(path), X_OK) == 0 ? 0 : 1;
}

// Where the account's copies go: the system's temporary folder when the
// account may pass through it, else the nearest folder above it that it may
// (never the root itself, where nothing of a test's belongs), else /tmp.
std::filesystem::path passableTemporaryFolder(const UnprivilegedAccount& account)
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    // Walks up from the temporary folder: for /tmp/a/b it tries /tmp/a/b, then /tmp/a, then /tmp,
    // and stops before /, whose relative path is empty.
    for (; !error && folder.has_relative_path(); folder = folder.parent_path()) {
        if (exitStatusAs(&account, statusOfRunning, folder.c_str(), nullptr) == 0) {
            return folder;
        }
    }
    return "/tmp";
}

// Copies `from` into `folder` under `name`, with `mode`; the copy's path, or
// empty with `problem` said.
std::filesystem::path copyInto(const std::filesystem::path& from,
                               const std::filesystem::path& folder, const std::string& name,
                               perms mode, std::string& problem)
{
    std::filesystem::path to = folder / name;
    std::error_code error;
    std::filesystem::copy_file(from, to, error);
    if (!error) {
        // Runs only when the copy worked, so error then holds whichever of the two steps failed.
        std::filesystem::permissions(to, mode, error);
    }
    if (error) {
        problem = "cannot copy " + from.string() + " to " + to.string() + ": " + error.message();
        return {};
    }
    return to;
}

// Sets `options` to LSAN_OPTIONS with the suppressions file it names, if
// any, copied into `folder`; empty when LSAN_OPTIONS is unset.
bool copyLeakCheckOptions(const std::filesystem::path& folder, std::string& options,
                          std::string& problem)
{
    const char* const set = std::getenv("LSAN_OPTIONS");
    options.clear();
    if (set == nullptr) {
        return true;
    }
    constexpr std::string_view KEY = "suppressions=";
    std::istringstream fields(set);
    std::string field;
    // LSAN_OPTIONS is a list of fields split on ':'. Every field is kept in order, and only the
    // suppressions path is rewritten: "detect_leaks=1:suppressions=src/lsan.supp" becomes
    // "detect_leaks=1:suppressions=<folder>/lsan.supp".
    while (std::getline(fields, field, ':')) {
        // The original suppressions path may lie in folders the account cannot enter, so it gets a
        // readable copy beside the program.
        if (field.starts_with(KEY)) {
            const std::filesystem::path copied =
                copyInto(field.substr(KEY.size()), folder, "lsan.supp", READABLE, problem);
            if (copied.empty()) {
                return false;
            }
            field = std::string(KEY) + copied.string();
        }
        options += (options.empty() ? "" : ":") + field;
    }
    return true;
}

}  // namespace

bool findUnprivilegedAccount(UnprivilegedAccount& account)
{
    // getpwnam returns shared static storage, so only the two ids are kept, before any later
    // lookup can overwrite it.
    const passwd* const entry = getpwnam("nobody");
    if (entry == nullptr) {
        return false;
    }
    account = {.uid = entry->pw_uid, .gid = entry->pw_gid};
    return true;
}

bool becomeUnprivileged(const UnprivilegedAccount& account)
{
    // The order is required. Groups and gid can only change while the process is still root, and
    // setuid gives that up. The final geteuid check confirms that the drop took effect.
    return setgroups(0, nullptr) == 0 && setgid(account.gid) == 0 && setuid(account.uid) == 0 &&
           geteuid() == account.uid;
}

int exitStatusAsUnprivileged(int (*check)(const void* context), const void* context,
                             const char* folder)
{
    UnprivilegedAccount account = {};
    // Only root drops privileges; any other user runs check as itself, though still in a child.
    const bool drop = geteuid() == 0;
    if (drop && !findUnprivilegedAccount(account)) {
        return -1;
    }
    return exitStatusAs(drop ? &account : nullptr, check, context, folder);
}

bool copyForUnprivileged(const std::string& program, const UnprivilegedAccount& account,
                         UnprivilegedCopy& copy, std::string& problem)
{
    copy = {};
    // The new folder is made inside the folder the account can reach. As a TempFolder, it is
    // removed when its last shared owner lets go.
    auto folder = std::make_shared<const TempFolder>(passableTemporaryFolder(account));
    std::error_code error;
    // mkdtemp creates the folder with mode 0700, which the account could not enter.
    std::filesystem::permissions(folder->path, PASSABLE, error);
    if (error) {
        problem = "cannot open " + folder->path.string() + " to other accounts: " + error.message();
        return false;
    }
    const std::filesystem::path copied =
        copyInto(program, folder->path, std::filesystem::path(program).filename().string(),
                 RUNNABLE, problem);
    if (copied.empty() || !copyLeakCheckOptions(folder->path, copy.leakCheckOptions, problem)) {
        return false;
    }
    // A final check from the account's side: every folder above the copy must let the account
    // through, which the mode of the new folder alone does not prove.
    if (exitStatusAs(&account, statusOfRunning, copied.c_str(), nullptr) != 0) {
        problem = "it cannot run the copy " + copied.string() +
                  ": every folder above the copy must let other accounts through (o+x)";
        return false;
    }
    // copy is filled only on success; on every failure it stays as reset at the start.
    copy.folder = std::move(folder);
    copy.program = copied.string();
    return true;
}
