// What `vase --help` says: the synopsis, the options, the controls, the
// texture file and the exit statuses, all from the program's tables.
#pragma once

#include <cstdio>

#include "shell/control_list.h"
#include "shell/option_table.h"

void printHelp(std::FILE* out, ControlTable controls);
