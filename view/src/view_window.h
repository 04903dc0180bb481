// The two GLUT calls the view's handlers make about the window, answered
// without GLUT when the program draws without a window.
#pragma once

// The modifier keys GLUT reports for the event being handled; none without
// a window.
int viewHeldModifiers();
