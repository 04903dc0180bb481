/*
 * Treats a table of spans of bindings as one list, counting its rows and finding a row by its
 * index across the spans in order.
 */
#include "shell/control_list.h"

#include <cstddef>
#include <numeric>

int controlCount(ControlTable table)
{
    return static_cast<int>(
        std::accumulate(table.begin(), table.end(), std::size_t{0},
                        [](std::size_t count, std::span<const ControlBinding> part) {
                            return count + part.size();
                        }));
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
    // An index past every span gives the last row of the last span.
    return table.back().back();
}
