// Without a display, the program's own line, before GLUT's.
#include "display_check.h"

#include "base/message.h"

Display* openDisplayOrSay(const char* name)
{
    Display* const display = XOpenDisplay(name);
    if (display == nullptr) {
        // The name Xlib tried: the one given, else $DISPLAY's, else "".
        sayProblem({"cannot open the display '", XDisplayName(name),
                    "'; vase --output FILE.png draws without one"});
    }
    return display;
}
