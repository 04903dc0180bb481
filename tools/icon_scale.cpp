// The box filter behind the icons.
#include "icon_scale.h"

#include <array>
#include <cstddef>

namespace {

constexpr int CHANNELS = 4;
constexpr int ALPHA = 3;

// Alpha-weighted sums of one block: colour times alpha per channel, and alpha.
struct BlockSum {
    std::array<long long, 3> colour{};
    long long alpha = 0;
};

// Block (blockX, blockY) covers source columns and rows from its index times factor up to, but not
// including, the next index times factor; each colour-times-alpha product is at most 255 x 255 =
// 65025, and the sums are kept in long long.
BlockSum sumBlock(const RgbaImage& source, int factor, int blockX, int blockY)
{
    BlockSum sum;
    for (int y = blockY * factor; y < (blockY + 1) * factor; ++y) {
        for (int x = blockX * factor; x < (blockX + 1) * factor; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * source.width + x) * CHANNELS;
            const long long alpha = source.rgba[at + ALPHA];
            for (std::size_t channel = 0; channel < sum.colour.size(); ++channel) {
                sum.colour[channel] += source.rgba[at + channel] * alpha;
            }
            sum.alpha += alpha;
        }
    }
    return sum;
}

// Division rounded to the nearest whole number, for non-negative values.
long long roundedRatio(long long numerator, long long denominator)
{
    // (2n + d) / (2d) is n/d plus one half, cut down: 7/2 gives 16/4 = 4, and 5/3 gives 13/6 = 2.
    return (2 * numerator + denominator) / (2 * denominator);
}

}  // namespace

bool shrinkRgba(const RgbaImage& source, int factor, RgbaImage& result)
{
    // Checked before result is touched, so on false result keeps what it held.
    if (factor < 1 || source.width % factor != 0 || source.height % factor != 0) {
        return false;
    }
    result.width = source.width / factor;
    result.height = source.height / factor;
    result.rgba.assign(static_cast<std::size_t>(result.width) * result.height * CHANNELS, 0);
    const long long area = static_cast<long long>(factor) * factor;
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            const BlockSum sum = sumBlock(source, factor, x, y);
            const std::size_t at = (static_cast<std::size_t>(y) * result.width + x) * CHANNELS;
            for (std::size_t channel = 0; channel < sum.colour.size(); ++channel) {
                // A block with no alpha at all has no colour to weight and is given 0 instead of a
                // division by zero.
                result.rgba[at + channel] = static_cast<std::uint8_t>(
                    sum.alpha > 0 ? roundedRatio(sum.colour[channel], sum.alpha) : 0);
            }
            // For a 2 x 2 block with two opaque pixels of red 200 and two fully transparent ones,
            // red is 200 x 510 / 510 = 200 and alpha is (1020 + 4) / 8 = 128.
            result.rgba[at + ALPHA] = static_cast<std::uint8_t>(roundedRatio(sum.alpha, area));
        }
    }
    return true;
}
