// JPEG pictures through libjpeg-turbo, read from the input by our own source
// manager, decoded straight at a reduced scale when the picture is large and
// handed on scanline by scanline. A progressive file keeps every coefficient
// of the whole picture whatever the output scale: what that takes is worked
// out from the header and refused beyond the memory budget.
#include <cstdio>  // jpeglib.h needs FILE declared first

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <utility>
#include <vector>

#include "picture/exif_orientation.h"
#include "picture_decode.h"

namespace {

constexpr const char* CORRUPT_JPEG = "truncated or corrupt JPEG";
constexpr int SCALE_DENOMINATOR = 8;
constexpr std::size_t SOURCE_BUFFER_BYTES = std::size_t{1} << 16U;
// An APP1 segment holds at most this much after its length.
constexpr std::size_t SEGMENT_BYTES = 0xFFFF - 2;

// Our source manager first, so that libjpeg's pointer to it is ours.
struct JpegSource {
    jpeg_source_mgr manager;
    PictureInput* input;
    JOCTET* buffer;
};

// The first EXIF block of the file, kept by our APP1 reader in memory set
// aside before decoding: however many APP1 segments (XMP, previews) a file
// has, none of them adds to what the decoding takes.
struct ExifBlock {
    std::uint8_t* bytes;
    std::size_t size;
    bool kept;
};

// libjpeg's error manager first, so that its pointer is ours; plain data
// only, since a longjmp skips destructors.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    ExifBlock exif;
};

[[noreturn]] void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->failed, 1);
}

// A warning is how libjpeg reports damaged data, which it would otherwise
// fill with grey: each ends the decoding, but for stray bytes between
// markers and header fields it does not know, which viewers pass over too.
void onJpegMessage(j_common_ptr info, int level)
{
    if (level >= 0) {
        return;  // trace messages
    }
    const int code = info->err->msg_code;
    if (code == JWRN_EXTRANEOUS_DATA || code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM) {
        ++info->err->num_warnings;
        return;
    }
    onJpegError(info);
}

void silentOutput(j_common_ptr /*info*/) {}

void initSource(j_decompress_ptr /*info*/) {}

// Refills the buffer from the input. The end of the input before the end
// of the picture is an error here, not the fake end marker of libjpeg's
// own managers.
boolean fillSource(j_decompress_ptr info)
{
    auto* const source = reinterpret_cast<JpegSource*>(info->src);
    const std::size_t got = readPictureInput(*source->input, source->buffer, SOURCE_BUFFER_BYTES);
    if (got == 0) {
        ERREXIT(info, JERR_INPUT_EOF);
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = got;
    return TRUE;
}

void skipSource(j_decompress_ptr info, long count)
{
    jpeg_source_mgr* const manager = info->src;
    while (count > 0) {
        if (manager->bytes_in_buffer == 0) {
            manager->fill_input_buffer(info);
        }
        const std::size_t step =
            std::min(static_cast<std::size_t>(count), manager->bytes_in_buffer);
        manager->next_input_byte += step;
        manager->bytes_in_buffer -= step;
        count -= static_cast<long>(step);
    }
}

void termSource(j_decompress_ptr /*info*/) {}

unsigned nextByte(j_decompress_ptr info)
{
    jpeg_source_mgr* const manager = info->src;
    if (manager->bytes_in_buffer == 0) {
        manager->fill_input_buffer(info);
    }
    --manager->bytes_in_buffer;
    return *manager->next_input_byte++;
}

// The next `count` bytes of the segment into `into`.
void readBytes(j_decompress_ptr info, std::uint8_t* into, std::size_t count)
{
    jpeg_source_mgr* const manager = info->src;
    while (count > 0) {
        if (manager->bytes_in_buffer == 0) {
            manager->fill_input_buffer(info);
        }
        const std::size_t step = std::min(count, manager->bytes_in_buffer);
        std::memcpy(into, manager->next_input_byte, step);
        manager->next_input_byte += step;
        manager->bytes_in_buffer -= step;
        into += step;
        count -= step;
    }
}

// An APP1 segment: the first that is EXIF is kept, every other skipped.
boolean readApp1(j_decompress_ptr info)
{
    ExifBlock& exif = reinterpret_cast<JpegErrors*>(info->err)->exif;
    const unsigned high = nextByte(info);
    const unsigned length = (high << 8U) | nextByte(info);
    if (length < 2) {
        ERREXIT(info, JERR_BAD_LENGTH);
    }
    std::size_t left = length - 2;
    if (exif.kept || left < sizeof EXIF_HEADER) {
        skipSource(info, static_cast<long>(left));
        return TRUE;
    }
    std::uint8_t header[sizeof EXIF_HEADER];
    readBytes(info, header, sizeof header);
    left -= sizeof EXIF_HEADER;
    if (std::memcmp(header, EXIF_HEADER, sizeof EXIF_HEADER) != 0) {
        skipSource(info, static_cast<long>(left));
        return TRUE;
    }
    readBytes(info, exif.bytes, left);
    exif.size = left;
    exif.kept = true;
    return TRUE;
}

// The decompressor is created under its own setjmp: creating it may fail too.
bool createDecompressor(jpeg_decompress_struct& info, JpegErrors& errors, JpegSource& source)
{
    if (setjmp(errors.failed) != 0) {
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg's own cap, for what no header can tell in advance.
    info.mem->max_memory_to_use = PICTURE_MEMORY_BUDGET;
    source.manager.init_source = initSource;
    source.manager.fill_input_buffer = fillSource;
    source.manager.skip_input_data = skipSource;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = termSource;
    info.src = &source.manager;
    jpeg_set_marker_processor(&info, JPEG_APP0 + 1, readApp1);
    return true;
}

// Reads the header and chooses the output: RGB, or CMYK for the conversion
// done here, at the smallest eighth-scale that still covers the texture.
bool readHeader(jpeg_decompress_struct& info, JpegErrors& errors, const PictureScaler& scaler)
{
    if (setjmp(errors.failed) != 0) {
        return false;
    }
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        return false;
    }
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inks ? JCS_CMYK : JCS_RGB;
    info.scale_denom = SCALE_DENOMINATOR;
    const PictureSides least = leastDecodedSides(scaler, static_cast<int>(info.image_width),
                                                 static_cast<int>(info.image_height));
    for (int numerator = 1; numerator <= SCALE_DENOMINATOR; ++numerator) {
        info.scale_num = static_cast<unsigned>(numerator);
        jpeg_calc_output_dimensions(&info);
        if (std::cmp_greater_equal(info.output_width, least.width) &&
            std::cmp_greater_equal(info.output_height, least.height)) {
            break;
        }
    }
    return true;
}

bool startDecompress(jpeg_decompress_struct& info, JpegErrors& errors)
{
    if (setjmp(errors.failed) != 0) {
        return false;
    }
    jpeg_start_decompress(&info);
    return true;
}

bool readScanline(jpeg_decompress_struct& info, JpegErrors& errors, JSAMPROW row)
{
    if (setjmp(errors.failed) != 0) {
        return false;
    }
    jpeg_read_scanlines(&info, &row, 1);
    return true;
}

bool finishDecompress(jpeg_decompress_struct& info, JpegErrors& errors)
{
    if (setjmp(errors.failed) != 0) {
        return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

// What a file in several scans keeps for the whole picture: every
// coefficient of every component, as libjpeg's coefficient controller
// allocates them (rounded up to whole MCUs).
long long coefficientBytes(const jpeg_decompress_struct& info)
{
    long long bytes = 0;
    for (int at = 0; at < info.num_components; ++at) {
        const jpeg_component_info& component = info.comp_info[at];
        const auto roundUp = [](long long value, long long step) {
            return (value + step - 1) / step * step;
        };
        bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
                 roundUp(component.height_in_blocks, component.v_samp_factor) *
                 static_cast<long long>(sizeof(JBLOCK));
    }
    return bytes;
}

// Ink to light, in place. Adobe's files, the usual CMYK JPEGs, hold the
// inks inverted.
void cmykToRgb(std::uint8_t* row, std::size_t pixels, bool inverted)
{
    for (std::size_t at = 0; at < pixels; ++at) {
        const std::uint8_t* const ink = &row[at * 4];
        const unsigned black = inverted ? ink[3] : 255U - ink[3];
        std::uint8_t rgb[3];
        for (std::size_t channel = 0; channel < 3; ++channel) {
            const unsigned colour = inverted ? ink[channel] : 255U - ink[channel];
            rgb[channel] = static_cast<std::uint8_t>((colour * black + 127) / 255);
        }
        std::memcpy(&row[at * 3], rgb, 3);
    }
}

// The decoding after the header: sizes and memory checked, scanlines read.
bool readPicture(jpeg_decompress_struct& info, JpegErrors& errors, PictureScaler& scaler,
                 PictureMessage& message)
{
    if (!pictureSidesAllowed(info.image_width, info.image_height, message)) {
        return false;
    }
    if (jpeg_has_multiple_scans(&info) != 0) {
        const long long needs = coefficientBytes(info);
        if (needs > PICTURE_MEMORY_BUDGET) {
            setBudgetMessage(message,
                             info.progressive_mode != 0 ? "progressive JPEG" : "multi-scan JPEG",
                             needs);
            return false;
        }
    }
    if (!startDecompress(info, errors)) {
        return false;
    }
    const auto width = static_cast<int>(info.output_width);
    scalerBegin(scaler, width, static_cast<int>(info.output_height));
    std::vector<std::uint8_t> row(std::size_t{info.output_width} *
                                  static_cast<unsigned>(info.output_components));
    const bool inks = info.out_color_space == JCS_CMYK;
    while (info.output_scanline < info.output_height) {
        if (!readScanline(info, errors, row.data())) {
            return false;
        }
        if (inks) {
            cmykToRgb(row.data(), static_cast<std::size_t>(width), info.saw_Adobe_marker != 0);
        }
        scalerAddRow(scaler, row.data());
    }
    return finishDecompress(info, errors);
}

// The message for an error libjpeg ended with, when it is not a plain
// corrupt file.
void describeFailure(const jpeg_decompress_struct& info, PictureMessage& message)
{
    const int code = info.err->msg_code;
    switch (code) {
    case JERR_OUT_OF_MEMORY: setPictureMessage(message, PICTURE_OUT_OF_MEMORY); return;
    case JERR_NO_BACKING_STORE:
        std::snprintf(message.data(), message.size(),
                      "JPEG needs more than %lld MiB to decode; the limit is %lld MiB",
                      PICTURE_MEMORY_BUDGET_MIB, PICTURE_MEMORY_BUDGET_MIB);
        return;
    case JERR_BAD_PRECISION:
        std::snprintf(message.data(), message.size(), "unsupported JPEG: %d-bit samples",
                      info.data_precision);
        return;
    case JERR_SOF_UNSUPPORTED: {
        // SOF3, 7, 11 and 15 are lossless; 5, 6, 13 and 14 hierarchical.
        const int marker = info.err->msg_parm.i[0];
        const bool lossless = (marker & 0xF3) == 0xC3;
        const bool hierarchical =
            marker == 0xC5 || marker == 0xC6 || marker == 0xCD || marker == 0xCE;
        if (lossless) {
            setPictureMessage(message, "unsupported JPEG: lossless");
        } else if (hierarchical) {
            setPictureMessage(message, "unsupported JPEG: hierarchical");
        } else {
            setPictureMessage(message, CORRUPT_JPEG);
        }
        return;
    }
    case JERR_EMPTY_IMAGE:
    case JERR_IMAGE_TOO_BIG:
        // The sides are read by then, and the user should see the size
        // message, not a corrupt file.
        if (!pictureSidesAllowed(info.image_width, info.image_height, message)) {
            return;
        }
        break;
    default: break;
    }
    setPictureMessage(message, CORRUPT_JPEG);
}

// libjpeg's structures, destroyed however the decoding ends.
struct JpegGuard {
    jpeg_decompress_struct& info;
    explicit JpegGuard(jpeg_decompress_struct& guarded) : info(guarded) {}
    JpegGuard(const JpegGuard&) = delete;
    JpegGuard& operator=(const JpegGuard&) = delete;
    ~JpegGuard() { jpeg_destroy_decompress(&info); }
};

}  // namespace

bool isJpegSignature(const std::uint8_t* bytes, std::size_t size)
{
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool decodeJpeg(PictureInput& input, PictureScaler& scaler, int& orientation,
                PictureMessage& message)
{
    std::vector<JOCTET> buffer(SOURCE_BUFFER_BYTES);
    std::vector<std::uint8_t> exifBytes(SEGMENT_BYTES);
    jpeg_decompress_struct info = {};
    JpegErrors errors = {};
    JpegSource source = {};
    source.input = &input;
    source.buffer = buffer.data();
    errors.exif.bytes = exifBytes.data();
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJpegError;
    errors.manager.emit_message = onJpegMessage;
    errors.manager.output_message = silentOutput;
    const JpegGuard guard{info};
    const bool decoded = createDecompressor(info, errors, source) &&
                         readHeader(info, errors, scaler) &&
                         readPicture(info, errors, scaler, message);
    if (!decoded) {
        if (message[0] == '\0') {
            describeFailure(info, message);
        }
        return false;
    }
    orientation = 0;
    if (errors.exif.kept && readExifOrientation(errors.exif.bytes, errors.exif.size, orientation) !=
                                EXIF_ORIENTATION_READ) {
        setPictureMessage(message, PICTURE_OUT_OF_MEMORY);
        return false;
    }
    return true;
}
