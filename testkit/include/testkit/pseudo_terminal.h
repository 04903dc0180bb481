// A pseudo-terminal of the test's own, as a user's screen: the program
// under test writes on the terminal's side, and what it writes shows on the
// screen's. The test holds the terminal's side open too, so that the
// screen never hangs up while it looks.
#pragma once

#include <string>

struct PseudoTerminal {
    int screen = -1;    // the side the test reads
    int terminal = -1;  // the side a program writes on
    std::string name;   // the terminal's path, for a child's standard output or a link
};

// Opens one; false, with nothing left open, when the system has none to give.
bool openPseudoTerminal(PseudoTerminal& pty);

void closePseudoTerminal(PseudoTerminal& pty);

// Whether anything written on the terminal waits on the screen.
bool screenShowsSomething(const PseudoTerminal& pty);
