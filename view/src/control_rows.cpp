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
        if (at != nullptr && row.act != nullptr) {
            which = static_cast<int>(at - row.keys);
            return &row;
        }
    }
    return nullptr;
}

const ControlBinding* findSpecialKeyRow(std::span<const ControlBinding> rows, int key)
{
    const auto found = std::ranges::find_if(rows, [key](const ControlBinding& row) {
        return row.specialKey != 0 && row.specialKey == key && row.act != nullptr;
    });
    return found == rows.end() ? nullptr : &*found;
}
