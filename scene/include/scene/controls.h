// The program's one table of controls: the view module's rows, then the
// scene's. --help, the on-screen list and the manual page are printed from it.
#pragma once

#include <span>

#include "shell/control_list.h"
#include "view/control_table.h"

ControlTable programControls();
