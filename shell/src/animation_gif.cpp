// Animated GIF through giflib, each frame with its own palette, written as
// it comes: the NETSCAPE2.0 block makes it loop for ever.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <new>
#include <span>

#include "animation_coders.h"
#include "base/frame_pixels.h"
#include "gif_palette.h"

namespace {

constexpr int HUNDREDTHS = 100;
constexpr int COLOUR_BITS = 8;
constexpr std::array<GifByteType, 11> LOOP_APPLICATION = {'N', 'E', 'T', 'S', 'C', 'A',
                                                          'P', 'E', '2', '.', '0'};
// Sub-block 1, then the count of further plays, 0 for ever, low byte first.
constexpr std::array<GifByteType, 3> LOOP_FOR_EVER = {1, 0, 0};
constexpr const char* GIF_ENCODER_FAILED = "the GIF encoder failed";

GifFileType* gifOf(const AnimationFile& animation)
{
    return static_cast<GifFileType*>(animation.encoder);
}

// This is giflib's output callback. UserData is the OutputFile given to EGifOpen, and answering 0
// instead of `length` makes the giflib call that wrote fail.
int writeToFile(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* const file = static_cast<OutputFile*>(gif->UserData);
    return writeOutputBytes(*file, {bytes, static_cast<std::size_t>(length)}) ? length : 0;
}

bool failGif(AnimationFile& animation)
{
    failOutputFile(animation.file, GIF_ENCODER_FAILED);
    return false;
}

// An application extension in giflib's order: the leader, then the 11-byte identifier as the first
// block, then the loop count as a data sub-block, then the trailer. The first step that fails
// stops the rest.
bool putLoop(GifFileType* gif)
{
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, LOOP_APPLICATION.size(), LOOP_APPLICATION.data()) == GIF_OK &&
           EGifPutExtensionBlock(gif, LOOP_FOR_EVER.size(), LOOP_FOR_EVER.data()) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// This is written just before each image, so it applies to that frame. The frame stays in place
// (DISPOSE_DO_NOT), and no colour is transparent.
bool putDelay(GifFileType* gif, int hundredths)
{
    const GraphicsControlBlock control = {.DisposalMode = DISPOSE_DO_NOT,
                                          .UserInputFlag = false,
                                          .DelayTime = hundredths,
                                          .TransparentColor = NO_TRANSPARENT_COLOR};
    std::array<GifByteType, 4> block = {};
    const auto length = static_cast<int>(EGifGCBToExtension(&control, block.data()));
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, block.data()) == GIF_OK;
}

bool putPicture(GifFileType* gif, PaletteWork& work, const AnimationSettings& settings,
                std::span<const std::uint8_t> rgb)
{
    std::array<GifColorType, PALETTE_COLOURS> colours = {};
    std::ranges::transform(work.colours, colours.begin(), [](const PaletteColour& colour) {
        return GifColorType{.Red = colour[0], .Green = colour[1], .Blue = colour[2]};
    });
    // Each frame carries a local colour map made from the palette just built. The map is freed
    // whether or not the descriptor was written.
    ColorMapObject* const map = GifMakeMapObject(PALETTE_COLOURS, colours.data());
    if (map == nullptr) {
        return false;
    }
    bool put = EGifPutImageDesc(gif, 0, 0, settings.width, settings.height, false, map) == GIF_OK;
    GifFreeMapObject(map);
    const auto width = static_cast<std::size_t>(settings.width);
    std::span<GifPixelType> entries(work.row.data(), width);
    const auto height = static_cast<std::size_t>(settings.height);
    // Rows go from top to bottom, each turned into palette indices in the reused work.row buffer.
    // The loop stops at the first line giflib refuses, and it never starts if the descriptor
    // failed.
    for (std::size_t row = 0; put && row < height; ++row) {
        for (std::size_t x = 0; x < width; ++x) {
            entries[x] = paletteEntry(work, &rgb[((row * width) + x) * FRAME_CHANNELS]);
        }
        put = EGifPutLine(gif, entries.data(), settings.width) == GIF_OK;
    }
    return put;
}

}  // namespace

bool startGif(AnimationFile& animation)
{
    // The palette work space lasts as long as the animation. Without it no frame can be coded, so
    // the file is failed with its own message.
    animation.palette.reset(new (std::nothrow) PaletteWork);
    if (animation.palette == nullptr) {
        failOutputFile(animation.file, "not enough memory for the GIF's palettes");
        return false;
    }
    int error = 0;
    GifFileType* const gif = EGifOpen(&animation.file, writeToFile, &error);
    // This is stored before the null check, so the endGif that startAnimation calls on failure
    // finds nullptr and closes nothing.
    animation.encoder = gif;
    if (gif == nullptr) {
        return failGif(animation);
    }
    // Asks for GIF89a, the version the loop and delay extensions belong to.
    EGifSetGifVersion(gif, true);
    const AnimationSettings& settings = animation.settings;
    // The screen has 8 bits of colour resolution, background entry 0 and no global colour map,
    // because every frame brings its own. The loop block is written before the first image.
    return (EGifPutScreenDesc(gif, settings.width, settings.height, COLOUR_BITS, 0, nullptr) ==
                GIF_OK &&
            putLoop(gif)) ||
           failGif(animation);
}

bool addGifFrame(AnimationFile& animation, std::span<const std::uint8_t> topFirstRgb)
{
    GifFileType* const gif = gifOf(animation);
    if (gif == nullptr) {
        return false;
    }
    const AnimationSettings& settings = animation.settings;
    // This frame's index, since addAnimationFrame has already counted it. A null encoder above
    // means the start failed and was already reported, so nothing is marked again.
    const int frame = animation.added - 1;
    const int delay =
        animationTime(settings, frame + 1, HUNDREDTHS) - animationTime(settings, frame, HUNDREDTHS);
    makePalette(topFirstRgb, *animation.palette);
    return (putDelay(gif, delay) && putPicture(gif, *animation.palette, settings, topFirstRgb)) ||
           failGif(animation);
}

bool endGif(AnimationFile& animation)
{
    GifFileType* const gif = gifOf(animation);
    // The encoder is cleared first, so a later end or abandon finds nothing to close. Without an
    // encoder this returns false and marks nothing.
    animation.encoder = nullptr;
    int error = 0;
    return gif != nullptr && (EGifCloseFile(gif, &error) == GIF_OK || failGif(animation));
}
