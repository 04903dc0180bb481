// Seeing file permissions as a user does. Root reads every file whatever its
// mode, so a case about an unreadable file runs as the unprivileged account
// `nobody` when the tests run as root, as CI does.
#pragma once

#include <sys/types.h>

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
// not run or did not exit normally.
int exitStatusAsUnprivileged(int (*check)(const void* context), const void* context);
