// Finding the row a key belongs to.
#include <algorithm>
#include <cstring>

#include "view/control_table.h"

const ControlBinding* findKeyRow(std::span<const ControlBinding> rows, unsigned char key,
                                 int& which)
{
    // The bytes of `keys` hold Escape and control codes too; '\0' ends them.
    for (const ControlBinding& row : rows) {
        const char* const at = key == '\0' ? nullptr : std::strchr(row.keys, key);
        if (at != nullptr && controlActs(row)) {
            which = static_cast<int>(at - row.keys);
            return &row;
        }
    }
    return nullptr;
}

const ControlBinding* findSpecialKeyRow(std::span<const ControlBinding> rows, int key, int& which)
{
    for (const ControlBinding& row : rows) {
        const auto* const at = std::ranges::find(row.specialKeys, key);
        if (key != 0 && at != row.specialKeys.end() && controlActs(row)) {
            which = static_cast<int>(at - row.specialKeys.begin());
            return &row;
        }
    }
    return nullptr;
}
