// The program's one table of controls: the view module's rows, then the
// scene's, joined at compile time. applyControl finds every key in it once;
// --keys' check, --help, the on-screen list and the manual page read it.
#pragma once

#include "shell/control_list.h"

ControlTable programControls();
