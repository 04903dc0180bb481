// The display the window is meant for, opened before GLUT opens it: freeglut
// would end the program with a line of its own.
#pragma once

#include <X11/Xlib.h>

// Opens the display `name` names (nullptr or "": $DISPLAY's), as glutInit
// will. When it cannot be opened, says so in one line that names it and
// points to --output, and returns nullptr. Close it once glutInit has opened
// its own connection: a server that resets when its last client leaves (Xvfb,
// a bare xinit) would refuse GLUT in the meantime.
Display* openDisplayOrSay(const char* name);
