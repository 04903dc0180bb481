// A palette of at most 256 colours for one frame, by median cut: the
// frame's colours, counted in bins of 5 bits a channel, are split box by box
// at the median of each box's longest side until there are 256 boxes, and
// each box's colour is the mean of the pixels in it. Every pixel takes the
// colour of its bin's box, so no pixel is further from its colour than the
// box it falls in is wide.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "shell/command_defaults.h"

inline constexpr int PALETTE_COLOURS = 256;
inline constexpr int PALETTE_BIN_BITS = 5;
inline constexpr int PALETTE_SIDE = 1 << PALETTE_BIN_BITS;
inline constexpr int PALETTE_BINS = PALETTE_SIDE * PALETTE_SIDE * PALETTE_SIDE;

using PaletteColour = std::array<std::uint8_t, 3>;

// A box of bins, inclusive on both ends, and its pixels.
struct PaletteBox {
    std::array<int, 3> low;
    std::array<int, 3> high;
    std::uint64_t pixels;
};

// Room for one frame's counting; about 1 MiB, taken once per animation.
struct PaletteWork {
    std::array<std::uint32_t, PALETTE_BINS> count;
    std::array<std::array<std::uint64_t, 3>, PALETTE_BINS> sum;
    std::array<std::uint8_t, PALETTE_BINS> entry;  // each bin's palette entry
    std::array<PaletteBox, PALETTE_COLOURS> boxes;
    std::array<PaletteColour, PALETTE_COLOURS> colours;
    int used;                                             // entries of `colours` in use
    std::array<std::uint8_t, FRAME_OUTPUT_MAX_SIDE> row;  // a row's entries, as written
};

// The frame's palette into `work`: its colours and every bin's entry.
void makePalette(std::span<const std::uint8_t> rgb, PaletteWork& work);

// The entry for a pixel of the frame the palette was made from.
inline std::uint8_t paletteEntry(const PaletteWork& work, const std::uint8_t* pixel)
{
    constexpr int DROP = 8 - PALETTE_BIN_BITS;
    const int bin = ((pixel[0] >> DROP) << (2 * PALETTE_BIN_BITS)) |
                    ((pixel[1] >> DROP) << PALETTE_BIN_BITS) | (pixel[2] >> DROP);
    return work.entry[static_cast<std::size_t>(bin)];
}
