// The program's window: GLUT's, opened on the display the command line
// names, its callbacks handing every event to applyControl.
#pragma once

#include "scene/vase_state.h"
#include "shell/command_line.h"

// Opens the display and the window, starts the record's scene in it and
// runs GLUT's event loop, which ends the program. Returns the exit status
// when the window could not be used, after one line on standard error.
int runVaseWindow(CommandLine& command, char** argv, VaseState& state);
