// JPEG pictures through libjpeg-turbo, decoded straight at a reduced scale
// when the picture is large, so that a photo is never decoded at full size.
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>

#include "picture_decode.h"

namespace {

constexpr const char* CORRUPT_JPEG = "truncated or corrupt JPEG";
constexpr const char* TOO_BIG_JPEG = "picture needs more than 512 MiB to decode";

// A progressive file keeps every coefficient of the whole picture, whatever
// the output scale: its header alone could make libjpeg reserve gigabytes for
// a file of a few hundred bytes. Past this, libjpeg gives up with an error.
constexpr long JPEG_MEMORY_LIMIT = 512L * 1024 * 1024;
constexpr int SCALE_DENOMINATOR = 8;
constexpr unsigned TARGET_SIDE = PICTURE_TEXTURE_SIZE;

// libjpeg's error manager first, so that its pointer is ours; plain data
// only, since a longjmp skips destructors.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
};

// Every error and every warning ends the decoding: a warning is how libjpeg
// reports a truncated file, which it would otherwise fill with grey.
[[noreturn]] void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->failed, 1);
}

void onJpegMessage(j_common_ptr info, int level)
{
    if (level < 0) {
        onJpegError(info);
    }
}

void silentOutput(j_common_ptr /*info*/) {}

// Reads the header and chooses the output: RGB, or CMYK for the conversion
// done here, at the smallest eighth-scale that still covers the texture.
bool readHeader(jpeg_decompress_struct& info, const std::uint8_t* bytes, std::size_t size,
                JpegErrors& errors)
{
    if (setjmp(errors.failed) != 0) {
        return false;
    }
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        return false;
    }
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inks ? JCS_CMYK : JCS_RGB;
    info.scale_denom = SCALE_DENOMINATOR;
    for (int numerator = 1; numerator <= SCALE_DENOMINATOR; ++numerator) {
        info.scale_num = static_cast<unsigned>(numerator);
        jpeg_calc_output_dimensions(&info);
        if (info.output_width >= TARGET_SIDE && info.output_height >= TARGET_SIDE) {
            break;
        }
    }
    return true;
}

// Decodes every scanline into `pixels`, output_components bytes a pixel.
bool readScanlines(jpeg_decompress_struct& info, std::uint8_t* pixels, JpegErrors& errors)
{
    if (setjmp(errors.failed) != 0) {
        return false;
    }
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = std::size_t{info.output_width} * info.output_components;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Ink to light. Adobe's files, the usual CMYK JPEGs, hold the inks inverted.
void cmykToRgb(DecodedPicture& picture, bool inverted)
{
    const std::size_t pixels = std::size_t(picture.width) * picture.height;
    for (std::size_t at = 0; at < pixels; ++at) {
        const std::uint8_t* const ink = &picture.rgb[at * 4];
        const unsigned black = inverted ? ink[3] : 255U - ink[3];
        for (std::size_t channel = 0; channel < 3; ++channel) {
            const unsigned colour = inverted ? ink[channel] : 255U - ink[channel];
            picture.rgb[at * 3 + channel] = static_cast<std::uint8_t>((colour * black + 127) / 255);
        }
    }
    picture.rgb.resize(pixels * 3);
}

// The decoding after the header: sizes checked, pixels allocated and read.
bool readPicture(jpeg_decompress_struct& info, JpegErrors& errors, DecodedPicture& picture,
                 PictureMessage& message)
{
    if (!pictureSidesAllowed(info.image_width, info.image_height, message)) {
        return false;
    }
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.rgb.resize(std::size_t{info.output_width} * info.output_height *
                       static_cast<unsigned>(info.out_color_components));
    if (!readScanlines(info, picture.rgb.data(), errors)) {
        return false;
    }
    if (info.out_color_space == JCS_CMYK) {
        cmykToRgb(picture, info.saw_Adobe_marker != 0);
    }
    return true;
}

// libjpeg refuses a zero side while reading the header; its sides are read
// by then, and the user should see the size message, not a corrupt file.
bool refusedForSize(const jpeg_decompress_struct& info, PictureMessage& message)
{
    return info.err->msg_code == JERR_EMPTY_IMAGE &&
           !pictureSidesAllowed(info.image_width, info.image_height, message);
}

// The decompressor is created under its own setjmp: creating it may fail too.
bool createDecompressor(jpeg_decompress_struct& info, JpegErrors& errors)
{
    if (setjmp(errors.failed) != 0) {
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = JPEG_MEMORY_LIMIT;
    return true;
}

}  // namespace

bool isJpegSignature(const std::uint8_t* bytes, std::size_t size)
{
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool decodeJpeg(const std::uint8_t* bytes, std::size_t size, DecodedPicture& picture,
                PictureMessage& message)
{
    jpeg_decompress_struct info = {};
    JpegErrors errors = {};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJpegError;
    errors.manager.emit_message = onJpegMessage;
    errors.manager.output_message = silentOutput;
    if (!createDecompressor(info, errors)) {
        jpeg_destroy_decompress(&info);
        setPictureMessage(message, CORRUPT_JPEG);
        return false;
    }
    const bool decoded =
        readHeader(info, bytes, size, errors) && readPicture(info, errors, picture, message);
    if (!decoded && !refusedForSize(info, message) && message[0] == '\0') {
        const bool tooBig = info.err->msg_code == JERR_NO_BACKING_STORE;
        setPictureMessage(message, tooBig ? TOO_BIG_JPEG : CORRUPT_JPEG);
    }
    jpeg_destroy_decompress(&info);
    return decoded;
}
