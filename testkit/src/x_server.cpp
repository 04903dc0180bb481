/*
 * Starts one Xvfb server for the whole test run and shares a connection to it. SetUp launches Xvfb
 * with -displayfd on a pipe and reads back the display number Xvfb picked. It then exports DISPLAY
 * so that programs started by tests find the server, and opens sharedDisplay. Last, it checks that
 * XTest is present and that Alt_L is a Mod1 key. testDisplay hands that connection to tests, and
 * TearDown closes it before stopping the server.
 */
#include "testkit/x_server.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Null before SetUp connects, and again after TearDown; tests reach it only through testDisplay.
Display* sharedDisplay = nullptr;

// Only a guard against a server that never starts.
constexpr int START_TIMEOUT_MS = 30000;

// Reads the display number Xvfb writes to its -displayfd once it listens.
int readDisplayNumber(int fd)
{
    std::string text;
    std::array<char, 32> buffer{};
    // Xvfb ends the number with a newline, and reads may deliver it in pieces, so text grows until
    // a newline arrives or a poll times out.
    while (text.find('\n') == std::string::npos) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, START_TIMEOUT_MS) <= 0) {
            return -1;
        }
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got <= 0) {
            return -1;
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    int number = -1;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first non-digit, so "99\n" gives 99; text that does not begin with a
    // digit gives -1.
    return parsed.ec == std::errc{} ? number : -1;
}

// freeglut reports Alt through Mod1; a keymap that puts Alt elsewhere would
// make every Alt test meaningless.
bool altIsMod1(Display* display)
{
    const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
    XModifierKeymap* const map = XGetModifierMapping(display);
    bool found = false;
    for (int i = 0; i < map->max_keypermod; ++i) {
        // The modifier map holds max_keypermod keycodes per modifier; only Mod1's slice is
        // searched for Alt_L's keycode.
        found = found || map->modifiermap[Mod1MapIndex * map->max_keypermod + i] == alt;
    }
    XFreeModifiermap(map);
    // XKeysymToKeycode gives 0 for a keysym with no key, and unused map slots also hold 0, so a
    // match counts only when alt is nonzero.
    return alt != 0 && found;
}

}  // namespace

Display* testDisplay() { return sharedDisplay; }

void XServerEnvironment::SetUp()
{
    std::array<int, 2> pipeFds{};
    // O_CLOEXEC keeps both ends out of unrelated children; the write end is named in
    // options.inheritedFd for the Xvfb child.
    if (pipe2(pipeFds.data(), O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot create a pipe for Xvfb: errno " << errno;
        return;
    }
    const std::string screen =
        std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT) + "x24";
    ChildOptions options;
    options.inheritedFd = pipeFds[1];
    const bool started = startChild(server_,
                                    {"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen",
                                     "0", screen, "-nolisten", "tcp", "-noreset"},
                                    options);
    // The parent's write end is closed at once, so if Xvfb exits without writing, read returns 0
    // rather than waiting out the timeout.
    close(pipeFds[1]);
    const int number = started ? readDisplayNumber(pipeFds[0]) : -1;
    close(pipeFds[0]);
    if (number < 0) {
        ADD_FAILURE() << "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    const std::string name = ":" + std::to_string(number);
    // Overwrites any DISPLAY already set, so that programs launched by tests connect to this Xvfb.
    setenv("DISPLAY", name.c_str(), 1);
    sharedDisplay = XOpenDisplay(name.c_str());
    if (sharedDisplay == nullptr) {
        ADD_FAILURE() << "cannot connect to Xvfb on " << name;
        return;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(sharedDisplay, &event, &error, &major, &minor) == 0) {
        ADD_FAILURE() << "Xvfb on " << name << " has no XTest extension";
    }
    if (!altIsMod1(sharedDisplay)) {
        ADD_FAILURE() << "Alt_L is not a Mod1 key on " << name;
    }
}

void XServerEnvironment::TearDown()
{
    if (sharedDisplay != nullptr) {
        XCloseDisplay(sharedDisplay);
        sharedDisplay = nullptr;
    }
    // The connection is closed before SIGTERM is sent, and stopChild is given 3000 ms.
    stopChild(server_, SIGTERM, std::chrono::milliseconds(3000));
}
