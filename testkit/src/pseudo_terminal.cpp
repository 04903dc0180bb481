/*
 * Opens a pseudo-terminal pair, keeping the controlling side as screen and opening the terminal
 * side by its name, closes both, and checks without waiting whether the screen side has output to
 * read.
 */
#include "testkit/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

bool openPseudoTerminal(PseudoTerminal& pty)
{
    pty.screen = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    std::array<char, 64> name = {};
    // Any failing step closes whatever was opened so far.
    if (pty.screen < 0 || grantpt(pty.screen) != 0 || unlockpt(pty.screen) != 0 ||
        ptsname_r(pty.screen, name.data(), name.size()) != 0) {
        closePseudoTerminal(pty);
        return false;
    }
    pty.name = name.data();
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): POSIX open
    pty.terminal = open(pty.name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty.terminal < 0) {
        closePseudoTerminal(pty);
        return false;
    }
    return true;
}

void closePseudoTerminal(PseudoTerminal& pty)
{
    // Each side is reset to -1, so a second call closes nothing twice.
    for (int* const side : {&pty.terminal, &pty.screen}) {
        if (*side >= 0) {
            close(*side);
        }
        *side = -1;
    }
}

bool screenShowsSomething(const PseudoTerminal& pty)
{
    pollfd ready = {.fd = pty.screen, .events = POLLIN, .revents = 0};
    // A timeout of 0 makes poll return at once.
    return poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0;
}
