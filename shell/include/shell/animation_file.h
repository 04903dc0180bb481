// The turntable as an animated picture: lossless WebP through libwebp's
// animation encoder, or GIF through giflib with a palette of its own for
// each frame, looping forever. Frames stream in one at a time: the GIF is
// written as they come, the WebP encoder keeps only compressed frames.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "base/numbered_name.h"
#include "base/output_file.h"

enum AnimationFormat : int {
    ANIMATION_WEBP = 0,
    ANIMATION_GIF = 1,
};

// The name's ending says the format; nothing else does.
struct AnimationEnding {
    const char* ending;
    // cppcheck-suppress unusedStructMember ; read through the row found
    AnimationFormat format;
};

inline constexpr std::array<AnimationEnding, 2> ANIMATION_ENDINGS = {{
    {".webp", ANIMATION_WEBP},
    {".gif", ANIMATION_GIF},
}};

// The window's T saves one turn under these names.
inline constexpr NumberedName TURNTABLE_FILE_NAME = {.stem = "vase-", .ending = ".webp"};

inline constexpr int ANIMATION_DEFAULT_FRAMES = 60;
inline constexpr int ANIMATION_MAX_FRAMES = 3600;
inline constexpr int ANIMATION_DEFAULT_RATE = 30;
inline constexpr int ANIMATION_MIN_RATE = 1;
// A GIF counts its delays in hundredths of a second.
inline constexpr int ANIMATION_MAX_RATE = 100;

struct AnimationSettings {
    int width;
    int height;
    int frames;
    double rate;  // frames per second
    AnimationFormat format;
};

struct PaletteWork;
struct PaletteWorkFree {
    void operator()(PaletteWork* work) const;
};

// An animation being written. It holds the address of its own `file` for
// the GIF encoder: it stays where it was opened until it is finished.
struct AnimationFile {
    OutputFile file;
    AnimationSettings settings;
    int added;      // frames so far
    void* encoder;  // WebPAnimEncoder or GifFileType, by the format
    std::unique_ptr<PaletteWork, PaletteWorkFree> palette;  // the GIF's work space
};

// Starts the animation in `animation.file`, already open (openOutputFile or
// openNumberedFile). On failure the file is abandoned, one line is said,
// and false returned.
bool startAnimation(AnimationFile& animation, const AnimationSettings& settings);

// The next frame: 8-bit RGB rows as OpenGL reads them, the bottom row
// first, which are put upside down in place. False once anything failed;
// finishAnimation then says what.
bool addAnimationFrame(AnimationFile& animation, std::span<std::uint8_t> rgb);

// Writes what the encoder holds, closes and renames the file into place.
// On any failure removes the partial file, says one line, returns false.
bool finishAnimation(AnimationFile& animation);

// Gives up quietly: frees the encoder, removes the partial file.
void abandonAnimation(AnimationFile& animation);

// The frame's display time, in whole units (1000 for milliseconds, 100 for
// a GIF's hundredths) from the start, so that rounding never adds up.
int animationTime(const AnimationSettings& settings, int frame, int unitsPerSecond);

// The format the name's ending says; false for none.
bool animationFormatOf(const char* path, AnimationFormat& format);
