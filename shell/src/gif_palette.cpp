// Median cut over a histogram of 5 bits a channel.
#include "gif_palette.h"

#include <algorithm>

#include "base/frame_pixels.h"

namespace {

// The low bits dropped from each 8-bit channel to reach its bin: with 5 bin bits, a channel of 200
// gives 200 >> 3 = bin 25.
constexpr int DROP = 8 - PALETTE_BIN_BITS;

// Packs the three bin coordinates into one index with red highest: with 5 bits, (1, 2, 3) gives
// 1*1024 + 2*32 + 3 = 1091.
constexpr std::size_t binOf(int red, int green, int blue)
{
    return static_cast<std::size_t>((red << (2 * PALETTE_BIN_BITS)) | (green << PALETTE_BIN_BITS) |
                                    blue);
}

// Counts the pixels in each bin and sums their full 8-bit channels, so that a box's colour is
// later the mean of its real pixels, not of bin centres. A trailing partial pixel is not counted.
void countColours(std::span<const std::uint8_t> rgb, PaletteWork& work)
{
    work.count.fill(0);
    work.sum.fill({});
    for (std::size_t at = 0; at + FRAME_CHANNELS <= rgb.size(); at += FRAME_CHANNELS) {
        const std::size_t bin = binOf(rgb[at] >> DROP, rgb[at + 1] >> DROP, rgb[at + 2] >> DROP);
        ++work.count[bin];
        for (std::size_t channel = 0; channel < FRAME_CHANNELS; ++channel) {
            work.sum[bin][channel] += rgb[at + channel];
        }
    }
}

// Calls visit(bin, red, green, blue) for each bin of the box.
template <typename Visit>
void forEachBin(const PaletteBox& box, Visit visit)
{
    for (int red = box.low[0]; red <= box.high[0]; ++red) {
        for (int green = box.low[1]; green <= box.high[1]; ++green) {
            for (int blue = box.low[2]; blue <= box.high[2]; ++blue) {
                visit(binOf(red, green, blue), std::array<int, 3>{red, green, blue});
            }
        }
    }
}

// The box narrowed to the bins that hold pixels, and its count of them.
PaletteBox shrink(const PaletteWork& work, const PaletteBox& box)
{
    // Starts inverted, with low at the side and high at -1, so the first filled bin sets both. A
    // box with no pixels keeps this inverted shape, and forEachBin then visits nothing.
    PaletteBox tight = {
        .low = {PALETTE_SIDE, PALETTE_SIDE, PALETTE_SIDE}, .high = {-1, -1, -1}, .pixels = 0};
    forEachBin(box, [&work, &tight](std::size_t bin, const std::array<int, 3>& at) {
        if (work.count[bin] == 0) {
            return;
        }
        tight.pixels += work.count[bin];
        for (std::size_t axis = 0; axis < FRAME_CHANNELS; ++axis) {
            tight.low[axis] = std::min(tight.low[axis], at[axis]);
            tight.high[axis] = std::max(tight.high[axis], at[axis]);
        }
    });
    return tight;
}

// On a tie the earlier axis wins, red before green before blue.
std::size_t longestSide(const PaletteBox& box)
{
    std::size_t longest = 0;
    for (std::size_t axis = 1; axis < FRAME_CHANNELS; ++axis) {
        if (box.high[axis] - box.low[axis] > box.high[longest] - box.low[longest]) {
            longest = axis;
        }
    }
    return longest;
}

// The box most worth splitting: many pixels over a long side. -1: none can.
int boxToSplit(const PaletteWork& work)
{
    int chosen = -1;
    std::uint64_t best = 0;
    for (int at = 0; at < work.used; ++at) {
        const PaletteBox& box = work.boxes[static_cast<std::size_t>(at)];
        const std::size_t axis = longestSide(box);
        const auto side = static_cast<std::uint64_t>(box.high[axis] - box.low[axis]);
        // The score is pixels times the longest side's span. A box whose longest side is 0 is a
        // single bin and is never chosen, so -1 means every box is one bin. An empty inverted box
        // has a huge unsigned side but 0 pixels, so its score is 0.
        if (side > 0 && box.pixels * side > best) {
            best = box.pixels * side;
            chosen = at;
        }
    }
    return chosen;
}

// Splits the box along its longest side where half its pixels lie below.
void split(PaletteWork& work, int which)
{
    PaletteBox& box = work.boxes[static_cast<std::size_t>(which)];
    const std::size_t axis = longestSide(box);
    std::array<std::uint64_t, PALETTE_SIDE> slices = {};
    forEachBin(box, [&work, &slices, axis](std::size_t bin, const std::array<int, 3>& at) {
        slices[static_cast<std::size_t>(at[axis])] += work.count[bin];
    });
    // Walks the slices up from the low end until at least half the pixels lie at or below the cut,
    // stopping one short of the top. With slices 5, 1, 1, 3 over 10 pixels, the cut stays on the
    // first slice because 5 * 2 is not below 10.
    int cut = box.low[axis];
    std::uint64_t below = slices[static_cast<std::size_t>(cut)];
    while (cut + 1 < box.high[axis] && below * 2 < box.pixels) {
        ++cut;
        below += slices[static_cast<std::size_t>(cut)];
    }
    PaletteBox upper = box;
    upper.low[axis] = cut + 1;
    // The box was shrunk before, so its lowest and highest slices both hold pixels and neither
    // half can come out empty. The upper half goes into the next free slot.
    box.high[axis] = cut;
    box = shrink(work, box);
    work.boxes[static_cast<std::size_t>(work.used++)] = shrink(work, upper);
}

void colourBoxes(PaletteWork& work)
{
    // Boxes never overlap, so each bin inside a box gets exactly that box's entry. Bins left in no
    // box held no pixels and keep entry 0.
    for (int at = 0; at < work.used; ++at) {
        const PaletteBox& box = work.boxes[static_cast<std::size_t>(at)];
        std::array<std::uint64_t, 3> total = {};
        forEachBin(box, [&work, &total, at](std::size_t bin, const std::array<int, 3>& /*at*/) {
            work.entry[bin] = static_cast<std::uint8_t>(at);
            for (std::size_t channel = 0; channel < FRAME_CHANNELS; ++channel) {
                total[channel] += work.sum[bin][channel];
            }
        });
        PaletteColour& colour = work.colours[static_cast<std::size_t>(at)];
        for (std::size_t channel = 0; channel < FRAME_CHANNELS; ++channel) {
            // The mean is rounded by adding half the count first: 3 pixels summing 11 give (11 +
            // 1) / 3 = 4. An empty box is given black.
            colour[channel] = static_cast<std::uint8_t>(
                box.pixels == 0 ? 0 : (total[channel] + box.pixels / 2) / box.pixels);
        }
    }
}

}  // namespace

void makePalette(std::span<const std::uint8_t> rgb, PaletteWork& work)
{
    countColours(rgb, work);
    // Entries and colours are cleared because colourBoxes writes only the bins inside boxes and
    // only the first `used` colours.
    work.entry.fill(0);
    work.colours.fill({});
    constexpr PaletteBox WHOLE = {.low = {0, 0, 0},
                                  .high = {PALETTE_SIDE - 1, PALETTE_SIDE - 1, PALETTE_SIDE - 1},
                                  .pixels = 0};
    // The first box is the whole cube shrunk to the frame's colours. An empty frame gives an
    // inverted box with no pixels, which is never split.
    work.boxes[0] = shrink(work, WHOLE);
    work.used = 1;
    // Splitting stops at 256 boxes or when every box is a single bin.
    while (work.used < PALETTE_COLOURS) {
        const int which = boxToSplit(work);
        if (which < 0) {
            break;
        }
        split(work, which);
    }
    colourBoxes(work);
}
