// What the desktop needs to tell the program's window apart: its class, its
// process and its icon, set on the window GLUT created.
#pragma once

// Sets WM_CLASS ("vase", "Vase"), _NET_WM_PID and _NET_WM_ICON on the window
// of the current GLX drawable. Call right after glutCreateWindow.
void introduceWindowToDesktop();
