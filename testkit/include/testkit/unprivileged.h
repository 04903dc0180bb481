// Seeing file permissions as a user does. Root reads every file whatever its
// mode, so a case about an unreadable file runs as the unprivileged account
// `nobody` when the tests run as root, as CI does.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "testkit/temp_folder.h"

struct UnprivilegedAccount {
    uid_t uid;
    gid_t gid;
};

// The account to drop to; false when this system has no `nobody`. Look it up
// before forking: the lookup is not safe in a forked child.
bool findUnprivilegedAccount(UnprivilegedAccount& account);

// Leaves every group and becomes the account, for good. Async-signal-safe,
// for the forked side of a child process.
bool becomeUnprivileged(const UnprivilegedAccount& account);

// Runs `check` in a forked child that is the account (when this process is
// root; as itself otherwise) and returns its exit status, or -1 when it could
// not run or did not exit normally. With `folder`, the child enters it before
// it becomes the account, so that a relative path is looked up from there
// whatever the folders above it let the account do.
int exitStatusAsUnprivileged(int (*check)(const void* context), const void* context,
                             const char* folder = nullptr);

// A program the account runs, and what it reads, copied where the account
// can reach them: the build tree may lie in a folder only root enters (a
// clone under /root, or in a `mktemp -d` folder). The copies lie alone in a
// temporary folder of their own that every account may enter but not list
// (0711), made in the system's temporary folder when the account may pass
// through it, and otherwise in the nearest folder above it that the account
// may pass through (a private TMPDIR of mode 0700 in /tmp: in /tmp), or in
// /tmp. Nothing else lies beside the program, so that what it looks for
// beside itself it finds nowhere, wherever the build tree lies.
struct UnprivilegedCopy {
    std::shared_ptr<const TempFolder> folder;  // removed with the last holder
    std::string program;                       // the copy to run
    std::string leakCheckOptions;  // LSAN_OPTIONS naming the copied suppressions, or empty
};

// Copies `program` for the account, with the suppressions file that
// LSAN_OPTIONS names, if any (the leak checker reads it in the program), and
// checks that the account can run the copy. False, with `problem` said,
// when a copy fails or the account cannot reach it.
bool copyForUnprivileged(const std::string& program, const UnprivilegedAccount& account,
                         UnprivilegedCopy& copy, std::string& problem);
