/*
 * Decodes turntable animations with each format's own library into DecodedAnimation. WebP goes
 * through libwebp's animation decoder in RGBA, and each composed canvas is cut down to RGB. GIF is
 * read whole by DGifSlurp, and each frame is mapped through its local palette, or the global one.
 * Frames and their times are appended side by side, and the loop count comes from the file. A
 * false return leaves why describing the first problem met.
 */
#include "animation_files.h"

#include <gif_lib.h>
#include <webp/demux.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t RGBA = 4;
constexpr std::size_t RGB = 3;

// Drops the alpha byte of every pixel: RGBA 10,20,30,255 becomes RGB 10,20,30.
RgbImage fromRgba(const std::uint8_t* rgba, int width, int height)
{
    RgbImage image{.width = width, .height = height, .rgb = {}};
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    image.rgb.resize(pixels * RGB);
    for (std::size_t at = 0; at < pixels; ++at) {
        std::memcpy(&image.rgb[at * RGB], &rgba[at * RGBA], RGB);
    }
    return image;
}

// The NETSCAPE2.0 block's count of further plays, or -1.
int gifLoopCount(const SavedImage& first)
{
    // giflib stores an application block's identifier and its first data sub-block as consecutive
    // entries, hence the pairs at and at + 1.
    for (int at = 0; at + 1 < first.ExtensionBlockCount; ++at) {
        const ExtensionBlock& block = first.ExtensionBlocks[at];
        const ExtensionBlock& data = first.ExtensionBlocks[at + 1];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 &&
            data.Bytes[0] == 1) {
            // Little-endian loop count: bytes 0x05, 0x00 give 5.
            return data.Bytes[1] | (data.Bytes[2] << 8);
        }
    }
    return -1;
}

bool readGifFrame(const GifFileType& gif, int index, RgbImage& frame, std::string& why)
{
    const SavedImage& image = gif.SavedImages[index];
    const GifImageDesc& place = image.ImageDesc;
    const ColorMapObject* const map = place.ColorMap != nullptr ? place.ColorMap : gif.SColorMap;
    // Only frames covering the whole logical screen are accepted, so no frame needs compositing
    // over the one before.
    if (place.Left != 0 || place.Top != 0 || place.Width != gif.SWidth ||
        place.Height != gif.SHeight || map == nullptr) {
        why = "frame " + std::to_string(index) + " is not a whole picture with its colours";
        return false;
    }
    frame = {.width = gif.SWidth, .height = gif.SHeight, .rgb = {}};
    const auto pixels =
        static_cast<std::size_t>(gif.SWidth) * static_cast<std::size_t>(gif.SHeight);
    frame.rgb.resize(pixels * RGB);
    for (std::size_t at = 0; at < pixels; ++at) {
        const int entry = image.RasterBits[at];
        // A pixel index past the palette's colour count ends the decode instead of reading beyond
        // the palette.
        if (entry >= map->ColorCount) {
            why = "an entry beyond the palette";
            return false;
        }
        const GifColorType colour = map->Colors[entry];
        frame.rgb[at * RGB] = colour.Red;
        frame.rgb[(at * RGB) + 1] = colour.Green;
        frame.rgb[(at * RGB) + 2] = colour.Blue;
    }
    return true;
}

}  // namespace

bool readWebpAnimation(const std::string& path, DecodedAnimation& animation, std::string& why)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    const WebPData data = {.bytes = bytes.data(), .size = bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    // RGBA is what the decoder is asked for; fromRgba then reduces it to the RgbImage layout.
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    WebPAnimDecoder* const decoder = WebPAnimDecoderNew(&data, &options);
    if (decoder == nullptr) {
        why = "libwebp cannot read " + path + " as an animation";
        return false;
    }
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    animation.width = static_cast<int>(info.canvas_width);
    animation.height = static_cast<int>(info.canvas_height);
    animation.loopCount = static_cast<int>(info.loop_count);
    bool whole = true;
    while (WebPAnimDecoderHasMoreFrames(decoder) != 0) {
        std::uint8_t* rgba = nullptr;
        int end = 0;
        // GetNext gives the whole canvas after compositing, plus the frame's end time in
        // milliseconds. Its buffer belongs to the decoder and is valid only until the next call,
        // so fromRgba copies it at once.
        if (WebPAnimDecoderGetNext(decoder, &rgba, &end) == 0) {
            why = "frame " + std::to_string(animation.frames.size()) + " does not decode";
            whole = false;
            break;
        }
        animation.frames.push_back(fromRgba(rgba, animation.width, animation.height));
        animation.times.push_back(end);
    }
    WebPAnimDecoderDelete(decoder);
    // When a frame fails, the frames decoded before it are kept.
    return whole;
}

bool readGifAnimation(const std::string& path, DecodedAnimation& animation, std::string& why)
{
    int error = 0;
    GifFileType* const gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        why = std::string("giflib cannot open it: ") + GifErrorString(error);
        return false;
    }
    // A failed slurp still records the screen size, but no frame is read and loopCount keeps its
    // earlier value.
    bool whole = DGifSlurp(gif) == GIF_OK;
    if (!whole) {
        why = std::string("giflib cannot read it: ") + GifErrorString(gif->Error);
    }
    animation.width = gif->SWidth;
    animation.height = gif->SHeight;
    if (whole && gif->ImageCount > 0) {
        animation.loopCount = gifLoopCount(gif->SavedImages[0]);
    }
    for (int index = 0; whole && index < gif->ImageCount; ++index) {
        RgbImage frame;
        GraphicsControlBlock control = {};
        // The frame and its time are pushed even when decoding fails, so frames and times keep the
        // same length. control starts zeroed, so a missing control block gives a delay of 0.
        whole = readGifFrame(*gif, index, frame, why) &&
                DGifSavedExtensionToGCB(gif, index, &control) == GIF_OK;
        animation.frames.push_back(frame);
        animation.times.push_back(control.DelayTime);
    }
    // The close status lands in error and is not looked at.
    DGifCloseFile(gif, &error);
    return whole;
}
