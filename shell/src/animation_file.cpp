// The animation's frames, turned upright and handed to the format's encoder.
#include "shell/animation_file.h"

#include <algorithm>
#include <cmath>

#include "animation_coders.h"
#include "base/frame_pixels.h"
#include "gif_palette.h"

namespace {

// OpenGL reads the bottom row first; both formats start at the top.
void turnUpright(std::span<std::uint8_t> rgb, int width, int height)
{
    const std::size_t row = static_cast<std::size_t>(width) * FRAME_CHANNELS;
    // Swaps the top row with the bottom row and moves both toward the middle. With a height of 4
    // it swaps rows 0 and 3, then 1 and 2; with a height of 3 it swaps 0 and 2 and leaves row 1 in
    // place.
    for (std::size_t top = 0, bottom = static_cast<std::size_t>(height) - 1; top < bottom;
         ++top, --bottom) {
        std::swap_ranges(rgb.begin() + static_cast<std::ptrdiff_t>(top * row),
                         rgb.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         rgb.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
}

}  // namespace

void PaletteWorkFree::operator()(PaletteWork* work) const { delete work; }

bool startAnimation(AnimationFile& animation, const AnimationSettings& settings)
{
    animation.settings = settings;
    animation.added = 0;
    animation.encoder = nullptr;
    const bool started =
        settings.format == ANIMATION_WEBP ? startWebp(animation) : startGif(animation);
    // On a failed start the coder's own cleanup runs first. Then the file, which the coder has
    // already marked as failed, is finished, and finishing it reports the failure.
    if (!started) {
        if (settings.format == ANIMATION_WEBP) {
            dropWebp(animation);
        } else {
            endGif(animation);
        }
        finishOutputFile(animation.file);
    }
    return started;
}

bool addAnimationFrame(AnimationFile& animation, std::span<std::uint8_t> rgb)
{
    const AnimationSettings& settings = animation.settings;
    turnUpright(rgb, settings.width, settings.height);
    // The frame is counted before the coder runs, because addGifFrame takes added − 1 as this
    // frame's index.
    ++animation.added;
    return settings.format == ANIMATION_WEBP ? addWebpFrame(animation, rgb)
                                             : addGifFrame(animation, rgb);
}

bool finishAnimation(AnimationFile& animation)
{
    if (animation.settings.format == ANIMATION_WEBP) {
        // The coders' results are not needed here: a failure is marked on the file, and
        // finishOutputFile reports it and returns false.
        endWebp(animation);
    } else {
        endGif(animation);
    }
    animation.palette.reset();
    return finishOutputFile(animation.file);
}

void abandonAnimation(AnimationFile& animation)
{
    if (animation.settings.format == ANIMATION_WEBP) {
        dropWebp(animation);
    } else {
        endGif(animation);
    }
    animation.palette.reset();
    abandonOutputFile(animation.file);
}

int animationTime(const AnimationSettings& settings, int frame, int unitsPerSecond)
{
    // Each frame's time is taken from the start and each delay as a difference, so rounding does
    // not build up. At 30 frames a second in hundredths, frames 1, 2 and 3 fall at 3, 7 and 10,
    // which gives delays of 3, 4 and 3.
    return static_cast<int>(
        std::lround(static_cast<double>(frame) * unitsPerSecond / settings.rate));
}

bool animationFormatOf(const char* path, AnimationFormat& format)
{
    const auto* const row = std::ranges::find_if(
        ANIMATION_ENDINGS,
        [path](const AnimationEnding& row) { return hasFileEnding(path, row.ending); });
    if (row == ANIMATION_ENDINGS.end()) {
        return false;
    }
    format = row->format;
    return true;
}
