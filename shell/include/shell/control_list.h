// The program's table of controls as the shell reads it: the rows of each
// part in order, handed over by whoever owns them. The shell prints and
// draws the rows; it binds none of them.
#pragma once

#include <span>

#include "view/control_table.h"

using ControlTable = std::span<const std::span<const ControlBinding>>;

int controlCount(ControlTable table);
// `index` runs from 0 to controlCount(table) - 1.
const ControlBinding& controlAt(ControlTable table, int index);
