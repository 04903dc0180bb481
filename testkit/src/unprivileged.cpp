#include "testkit/unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

bool findUnprivilegedAccount(UnprivilegedAccount& account)
{
    const passwd* const entry = getpwnam("nobody");
    if (entry == nullptr) {
        return false;
    }
    account = {.uid = entry->pw_uid, .gid = entry->pw_gid};
    return true;
}

bool becomeUnprivileged(const UnprivilegedAccount& account)
{
    return setgroups(0, nullptr) == 0 && setgid(account.gid) == 0 && setuid(account.uid) == 0 &&
           geteuid() == account.uid;
}

int exitStatusAsUnprivileged(int (*check)(const void* context), const void* context)
{
    UnprivilegedAccount account = {};
    const bool drop = geteuid() == 0;
    if (drop && !findUnprivilegedAccount(account)) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        if (drop && !becomeUnprivileged(account)) {
            _exit(125);
        }
        _exit(check(context));
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}
