// Where a point's label goes so that no two labels cover each other.
#include <algorithm>
#include <cmath>

#include "profile_panel.h"

namespace {

// Closer than a quarter of a label's height reads as one label.
bool overlaps(const LabelBox& a, const LabelBox& b)
{
    const float gap = (a.top - a.bottom) / 4.0F;
    return a.left < b.right + gap && b.left < a.right + gap && a.bottom < b.top + gap &&
           b.bottom < a.top + gap;
}

}  // namespace

LabelBox placeLabel(std::span<const LabelBox> placed, float x, float y, const LabelSize& size)
{
    const float offset = size.offset;
    LabelBox box = {};
    // Right, then left, each a line lower than the last pair: as many tries
    // as there can be labels, so that one is always free.
    for (int tries = 0; tries <= 2 * PROFILE_MAX_POINTS; ++tries) {
        const int linesDown = tries / 2;
        const float down = static_cast<float>(linesDown) * (size.height + offset / 2.0F);
        const float left = tries % 2 == 0 ? std::floor(x + offset) + 0.5F
                                          : std::floor(x - offset - size.width) + 0.5F;
        const float bottom = std::floor(y + offset / 2.0F - down) + 0.5F;
        box = {left, bottom, left + size.width, bottom + size.height};
        if (std::ranges::none_of(placed,
                                 [&box](const LabelBox& other) { return overlaps(box, other); })) {
            break;
        }
    }
    return box;
}
