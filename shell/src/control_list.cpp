#include "shell/control_list.h"

#include <cstddef>

int controlCount(ControlTable table)
{
    std::size_t count = 0;
    for (const std::span<const ControlBinding> part : table) {
        count += part.size();
    }
    return static_cast<int>(count);
}

const ControlBinding& controlAt(ControlTable table, int index)
{
    auto at = static_cast<std::size_t>(index);
    for (const std::span<const ControlBinding> part : table) {
        if (at < part.size()) {
            return part[at];
        }
        at -= part.size();
    }
    return table.back().back();
}
