// The window's class, process and icon, which freeglut does not set: docks
// and task bars group a window with its menu entry by WM_CLASS, find its
// process by _NET_WM_PID and show _NET_WM_ICON beside its title.
#include "window_identity.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "icon_cardinals.h"

namespace {

// Xlib takes 32-bit property items as longs; the icons go over in pieces of
// this many, so that no copy of them all is needed.
constexpr std::size_t ICON_PIECE = 4096;

// As the menu entry's StartupWMClass names it; Xlib takes the names as
// writable strings.
void setClass(Display* display, Window window)
{
    std::array<char, 5> className = {"vase"};
    std::array<char, 5> classClass = {"Vase"};
    XClassHint hint{};
    hint.res_name = className.data();
    hint.res_class = classClass.data();
    XSetClassHint(display, window, &hint);
}

void setCardinals(Display* display, Window window, const char* property,
                  std::span<const std::uint32_t> values)
{
    const Atom name = XInternAtom(display, property, False);
    std::array<long, ICON_PIECE> piece{};
    int mode = PropModeReplace;
    for (std::size_t first = 0; first < values.size(); first += ICON_PIECE) {
        const std::size_t count = std::min(ICON_PIECE, values.size() - first);
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(first), count, piece.begin());
        XChangeProperty(display, window, name, XA_CARDINAL, 32, mode,
                        reinterpret_cast<const unsigned char*>(piece.data()),
                        static_cast<int>(count));
        mode = PropModeAppend;
    }
}

}  // namespace

void introduceWindowToDesktop()
{
    Display* const display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) {
        return;
    }
    setClass(display, window);
    const std::array<std::uint32_t, 1> pid = {static_cast<std::uint32_t>(getpid())};
    setCardinals(display, window, "_NET_WM_PID", pid);
    setCardinals(display, window, "_NET_WM_ICON", vaseIconCardinals());
    XFlush(display);
}
