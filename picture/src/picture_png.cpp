// PNG pictures through libpng, read from the input as libpng asks, expanded
// to RGB by libpng's own transforms and handed on row by row. An interlaced
// picture needs its whole image before any row is final: it is decoded whole
// when that fits the memory budget.
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "picture/exif_orientation.h"
#include "picture_decode.h"

namespace {

constexpr const char* CORRUPT_PNG = "truncated or corrupt PNG";
constexpr std::size_t IHDR_END = 33;  // signature, IHDR's length, type, data and CRC
// The most of an eXIf chunk that is read (libexif reads no more of a block);
// a longer chunk is skipped unread, as libpng skips any chunk over its limit.
constexpr std::size_t EXIF_BYTES = 0xFFFF;

// The eXIf chunk, kept by our chunk reader in memory set aside before
// decoding: libpng's own eXIf reader allocates whatever length the chunk
// claims, a gigabyte for a file of a few bytes.
struct ExifChunk {
    std::uint8_t* bytes;
    std::size_t size;
    bool kept;
};

// Where libpng reads from, and where its error handler jumps back to.
// Plain data only: a longjmp skips destructors.
struct PngReader {
    png_structp png;
    png_infop info;
    // cppcheck-suppress unusedStructMember ; read through libpng's io pointer
    PictureInput* input;
    // cppcheck-suppress unusedStructMember ; set through libpng's memory pointer
    bool outOfMemory;
    ExifChunk exif;
    std::jmp_buf failed;
};

// libpng calls this and must not return: back to the setjmp of the phase
// that was running, without a word on the terminal.
[[noreturn]] void onPngError(png_structp png, png_const_charp /*text*/)
{
    auto* const reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::longjmp(reader->failed, 1);
}

void onPngWarning(png_structp /*png*/, png_const_charp /*text*/) {}

// libpng's allocations, so that a failed one is told from a corrupt file.
png_voidp pngAlloc(png_structp png, png_alloc_size_t size)
{
    void* const memory = std::malloc(size);
    if (memory == nullptr) {
        static_cast<PngReader*>(png_get_mem_ptr(png))->outOfMemory = true;
    }
    return memory;
}

void pngFree(png_structp /*png*/, png_voidp memory) { std::free(memory); }

// Serves libpng from the input; running out of bytes is a truncated file.
void readFromInput(png_structp png, png_bytep into, png_size_t length)
{
    auto* const reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (readPictureInput(*reader->input, into, length) != length) {
        png_error(png, "truncated");
    }
}

std::uint32_t bigEndian32(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24U) | (std::uint32_t{bytes[1]} << 16U) |
           (std::uint32_t{bytes[2]} << 8U) | std::uint32_t{bytes[3]};
}

// The sides the IHDR chunk claims, read straight from the bytes: libpng
// refuses a zero side with its own words, and the user should see ours.
bool headerSidesAllowed(PictureInput& input, PictureMessage& message)
{
    constexpr std::size_t IHDR_TYPE = 12;
    constexpr std::size_t IHDR_WIDTH = 16;
    constexpr std::size_t IHDR_HEIGHT = 20;
    const std::size_t have = peekPictureInput(input, IHDR_END);
    if (have < IHDR_HEIGHT + 4 || std::memcmp(input.head + IHDR_TYPE, "IHDR", 4) != 0) {
        return true;  // libpng will say the file is corrupt
    }
    return pictureSidesAllowed(bigEndian32(input.head + IHDR_WIDTH),
                               bigEndian32(input.head + IHDR_HEIGHT), message);
}

// The first eXIf chunk, handed over by libpng as an unknown chunk (within
// the chunk limit set below), copied into the memory set aside for it.
int readChunk(png_structp png, png_unknown_chunkp chunk)
{
    auto* const reader = static_cast<PngReader*>(png_get_user_chunk_ptr(png));
    if (std::memcmp(chunk->name, "eXIf", 4) != 0 || reader->exif.kept) {
        return 1;  // handled: not kept
    }
    reader->exif.size = chunk->size < EXIF_BYTES ? chunk->size : EXIF_BYTES;
    if (reader->exif.size > 0) {
        std::memcpy(reader->exif.bytes, chunk->data, reader->exif.size);
    }
    reader->exif.kept = true;
    return 1;
}

// Chunks that only describe the picture are skipped unread, so that no
// number of them adds to the memory a file takes (libpng would keep up to a
// thousand text chunks of up to 8 MB each); eXIf comes to our reader.
void chooseChunks(PngReader& reader)
{
    static const png_byte IGNORED[] = "iCCP\0iTXt\0sPLT\0tEXt\0zTXt";
    constexpr int IGNORED_COUNT = 5;
    static const png_byte EXIF[] = "eXIf";
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, IGNORED, IGNORED_COUNT);
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_ALWAYS, EXIF, 1);
    png_set_read_user_chunk_fn(reader.png, &reader, readChunk);
    png_set_chunk_malloc_max(reader.png, EXIF_BYTES + 1);
}

// Reads the header and asks libpng for 8-bit or 16-bit RGB rows, whatever
// the file holds.
bool readHeader(PngReader& reader)
{
    if (setjmp(reader.failed) != 0) {
        return false;
    }
    png_set_read_fn(reader.png, &reader, readFromInput);
    chooseChunks(reader);
    png_read_info(reader.png, reader.info);
    png_set_palette_to_rgb(reader.png);
    png_set_expand_gray_1_2_4_to_8(reader.png);
    png_set_gray_to_rgb(reader.png);
    png_set_strip_alpha(reader.png);
    png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.info);
    return true;
}

bool readRow(PngReader& reader, png_bytep row)
{
    if (setjmp(reader.failed) != 0) {
        return false;
    }
    png_read_row(reader.png, row, nullptr);
    return true;
}

// Every pass of every row into `rows`.
bool readImage(PngReader& reader, png_bytep* rows)
{
    if (setjmp(reader.failed) != 0) {
        return false;
    }
    png_read_image(reader.png, rows);
    return true;
}

// The Orientation of an eXIf chunk before the image data, or 0.
bool readOrientation(const PngReader& reader, int& orientation)
{
    orientation = 0;
    if (!reader.exif.kept) {
        return true;
    }
    return readExifOrientation(reader.exif.bytes, reader.exif.size, orientation) ==
           EXIF_ORIENTATION_READ;
}

// libpng's structures, destroyed however the decoding ends.
struct PngGuard {
    PngReader& reader;
    explicit PngGuard(PngReader& guarded) : reader(guarded) {}
    PngGuard(const PngGuard&) = delete;
    PngGuard& operator=(const PngGuard&) = delete;
    ~PngGuard() { png_destroy_read_struct(&reader.png, &reader.info, nullptr); }
};

struct Rows {
    std::size_t width;
    std::size_t height;
    std::size_t pixelBytes;  // 3, or 6 for 16-bit samples
};

void addRow(PictureScaler& scaler, const Rows& rows, const std::uint8_t* row)
{
    if (rows.pixelBytes == 3) {
        scalerAddRow(scaler, row);
    } else {
        scalerAddWideRow(scaler, row);
    }
}

bool readRowByRow(PngReader& reader, const Rows& rows, PictureScaler& scaler)
{
    std::vector<std::uint8_t> row(rows.width * rows.pixelBytes);
    for (std::size_t y = 0; y < rows.height; ++y) {
        if (!readRow(reader, row.data())) {
            return false;
        }
        addRow(scaler, rows, row.data());
    }
    return true;
}

// Deflate expands data at most about 1032 times, so a file too short to
// hold the image's rows is truncated: refused before the image is allocated.
bool couldHoldRows(const PngReader& reader, const Rows& rows)
{
    constexpr unsigned long long DEFLATE_MAX_RATIO = 1032;
    constexpr long long ZLIB_SLACK = 1024;
    const long long remaining = remainingPictureBytes(*reader.input);
    const unsigned long long fileRowBytes = png_get_rowbytes(reader.png, reader.info);
    return remaining < 0 || rows.height * (fileRowBytes + 1) / DEFLATE_MAX_RATIO <=
                                static_cast<unsigned long long>(remaining + ZLIB_SLACK);
}

bool readInterlaced(PngReader& reader, const Rows& rows, PictureScaler& scaler,
                    PictureMessage& message)
{
    const std::size_t rowBytes = rows.width * rows.pixelBytes;
    const std::size_t needsBytes = (rowBytes + sizeof(png_bytep)) * rows.height;
    const auto needs = static_cast<long long>(needsBytes);
    if (needs > PICTURE_MEMORY_BUDGET) {
        setBudgetMessage(message, "interlaced PNG", needs);
        return false;
    }
    if (!couldHoldRows(reader, rows)) {
        return false;
    }
    std::vector<std::uint8_t> image(rowBytes * rows.height);
    std::vector<png_bytep> pointers(rows.height);
    for (std::size_t y = 0; y < rows.height; ++y) {
        pointers[y] = &image[y * rowBytes];
    }
    if (!readImage(reader, pointers.data())) {
        return false;
    }
    for (std::size_t y = 0; y < rows.height; ++y) {
        addRow(scaler, rows, pointers[y]);
    }
    return true;
}

bool readPicture(PngReader& reader, PictureScaler& scaler, int& orientation,
                 PictureMessage& message)
{
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    if (!pictureSidesAllowed(width, height, message)) {
        return false;
    }
    constexpr int WIDE = 16;
    const Rows rows = {width, height, png_get_bit_depth(reader.png, reader.info) == WIDE ? 6U : 3U};
    if (png_get_rowbytes(reader.png, reader.info) != rows.width * rows.pixelBytes) {
        return false;
    }
    if (!readOrientation(reader, orientation)) {
        setPictureMessage(message, PICTURE_OUT_OF_MEMORY);
        return false;
    }
    const bool interlaced = png_get_interlace_type(reader.png, reader.info) != PNG_INTERLACE_NONE;
    scalerBegin(scaler, static_cast<int>(width), static_cast<int>(height));
    return interlaced ? readInterlaced(reader, rows, scaler, message)
                      : readRowByRow(reader, rows, scaler);
}

}  // namespace

bool isPngSignature(const std::uint8_t* bytes, std::size_t size)
{
    return size >= PICTURE_SIGNATURE_BYTES && png_sig_cmp(bytes, 0, PICTURE_SIGNATURE_BYTES) == 0;
}

bool decodePng(PictureInput& input, PictureScaler& scaler, int& orientation,
               PictureMessage& message)
{
    if (!headerSidesAllowed(input, message)) {
        return false;
    }
    std::vector<std::uint8_t> exifBytes(EXIF_BYTES);
    PngReader reader = {};
    reader.input = &input;
    reader.exif.bytes = exifBytes.data();
    reader.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &reader, onPngError, onPngWarning,
                                          &reader, pngAlloc, pngFree);
    reader.info = reader.png == nullptr ? nullptr : png_create_info_struct(reader.png);
    const PngGuard guard{reader};
    const bool decoded = reader.info != nullptr && readHeader(reader) &&
                         readPicture(reader, scaler, orientation, message);
    if (!decoded && message[0] == '\0') {
        const bool noMemory = reader.outOfMemory || reader.png == nullptr || reader.info == nullptr;
        setPictureMessage(message, noMemory ? PICTURE_OUT_OF_MEMORY : CORRUPT_PNG);
    }
    return decoded;
}
