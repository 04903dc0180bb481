// The program's table of controls as the shell reads it: its rows in order,
// handed over by whoever owns them. The shell prints the rows and checks
// --keys against them; it binds none of them.
#pragma once

#include <span>

#include "view/control_table.h"

using ControlTable = std::span<const ControlBinding>;

inline int controlCount(ControlTable table) { return static_cast<int>(table.size()); }
// `index` runs from 0 to controlCount(table) - 1.
inline const ControlBinding& controlAt(ControlTable table, int index)
{
    return table[static_cast<std::size_t>(index)];
}
