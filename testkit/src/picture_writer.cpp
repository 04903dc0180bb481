#include "testkit/picture_writer.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A cheap integer hash: the grain that no codec predicts.
std::uint32_t grain(int x, int y)
{
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393U + static_cast<std::uint32_t>(y) * 668265263U;
    h = (h ^ (h >> 13U)) * 1274126177U;
    return h ^ (h >> 16U);
}

std::uint8_t clampByte(double value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
}

std::uint8_t greyOf(const std::array<std::uint8_t, 3>& rgb)
{
    return static_cast<std::uint8_t>((77 * rgb[0] + 150 * rgb[1] + 29 * rgb[2]) >> 8);
}

// The gradient's colour at (x, y) with its two ramps' values: red and
// green ramp across and down, blue keeps a coarse checker.
std::array<std::uint8_t, 3> gradientColour(int red, int green, int x, int y)
{
    const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
    return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
            static_cast<std::uint8_t>(dark ? 60 : 200)};
}

// Libraries' errors in a tool: say it and stop.
[[noreturn]] void pngFailed(png_structp /*png*/, png_const_charp message)
{
    std::fprintf(stderr, "picture_writer: libpng: %s\n", message);
    std::exit(1);
}

void pngWarned(png_structp /*png*/, png_const_charp /*message*/) {}

int paletteSize(const PngLayout& layout) { return std::min(1 << layout.bitDepth, 256); }

void writePalette(png_structp png, png_infop info, const PngLayout& layout)
{
    const int entries = paletteSize(layout);
    std::vector<png_color> palette(static_cast<std::size_t>(entries));
    std::vector<png_byte> alpha(palette.size());
    for (int i = 0; i < entries; ++i) {
        const int level = entries > 1 ? i * 255 / (entries - 1) : 0;
        palette[static_cast<std::size_t>(i)] = {static_cast<png_byte>(level),
                                                static_cast<png_byte>(255 - level),
                                                static_cast<png_byte>((i * 97) & 0xFF)};
        alpha[static_cast<std::size_t>(i)] = static_cast<png_byte>(255 - level / 2);
    }
    png_set_PLTE(png, info, palette.data(), entries);
    if (layout.transparent) {
        png_set_tRNS(png, info, alpha.data(), entries, nullptr);
    }
}

// Appends one sample of `bitDepth` bits (given at 8 bits) to a row of
// unpacked samples: libpng packs the small depths itself (png_set_packing).
void pushSample(std::vector<png_byte>& row, int bitDepth, std::uint8_t value, int x)
{
    if (bitDepth == 16) {
        row.push_back(value);
        row.push_back(static_cast<png_byte>((value ^ x) & 0xFF));
    } else {
        row.push_back(static_cast<png_byte>(value >> (8 - bitDepth)));
    }
}

// The colour of stored pixel (x, y) of a width x height stored picture that
// `orientation` turns upright (EXIF's meanings; 6: shown turned a quarter
// clockwise).
std::array<std::uint8_t, 3> storedColour(PictureContent content, int orientation, int x, int y,
                                         int width, int height)
{
    const int right = width - 1;
    const int bottom = height - 1;
    // Turned a quarter, the upright picture is as wide as the stored one is high.
    const int uprightWidth = height;
    const int uprightHeight = width;
    switch (orientation) {
    case 2: return pictureColour(content, right - x, y, width, height);
    case 3: return pictureColour(content, right - x, bottom - y, width, height);
    case 4: return pictureColour(content, x, bottom - y, width, height);
    case 5: return pictureColour(content, y, x, uprightWidth, uprightHeight);
    case 6: return pictureColour(content, bottom - y, x, uprightWidth, uprightHeight);
    case 7: return pictureColour(content, bottom - y, right - x, uprightWidth, uprightHeight);
    case 8: return pictureColour(content, y, right - x, uprightWidth, uprightHeight);
    default: return pictureColour(content, x, y, width, height);
    }
}

using RowColours = std::vector<std::array<std::uint8_t, 3>>;

// The colours of stored row y. An upright gradient's are stepped along the
// row rather than divided out at every pixel: the memory tests write
// pictures of hundreds of megapixels, and the divisions were most of it.
void rowColours(PictureContent content, int orientation, int y, int width, int height,
                RowColours& colours)
{
    colours.resize(static_cast<std::size_t>(width));
    if (content != CONTENT_GRADIENT || orientation != 0) {
        for (int x = 0; x < width; ++x) {
            colours[static_cast<std::size_t>(x)] =
                storedColour(content, orientation, x, y, width, height);
        }
        return;
    }
    const int w = std::max(width - 1, 1);
    const int green = y * 255 / std::max(height - 1, 1);
    int red = 0;    // x * 255 / w
    int carry = 0;  // x * 255 % w
    for (int x = 0; x < width; ++x) {
        colours[static_cast<std::size_t>(x)] = gradientColour(red, green, x, y);
        for (carry += 255; carry >= w; carry -= w) {
            ++red;
        }
    }
}

// Row y's samples into `row`, through `colours`, which the caller keeps
// from row to row.
void fillPngRow(const PngLayout& layout, PictureContent content, int orientation, int y,
                RowColours& colours, std::vector<png_byte>& row)
{
    row.clear();
    const bool colour = (layout.colourType & PNG_COLOR_MASK_COLOR) != 0;
    const bool alpha = (layout.colourType & PNG_COLOR_MASK_ALPHA) != 0;
    rowColours(content, orientation, y, layout.width, layout.height, colours);
    for (int x = 0; x < layout.width; ++x) {
        const std::array<std::uint8_t, 3>& rgb = colours[static_cast<std::size_t>(x)];
        if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
            row.push_back(static_cast<png_byte>(greyOf(rgb) >> (8 - layout.bitDepth)));
            continue;
        }
        if (colour) {
            for (const std::uint8_t channel : rgb) {
                pushSample(row, layout.bitDepth, channel, x);
            }
        } else {
            pushSample(row, layout.bitDepth, greyOf(rgb), x);
        }
        if (alpha) {
            pushSample(row, layout.bitDepth, static_cast<std::uint8_t>(x * 255 / layout.width), x);
        }
    }
}

int jpegComponents(JpegModel model)
{
    switch (model) {
    case JPEG_GREY: return 1;
    case JPEG_CMYK: return 4;
    case JPEG_COLOUR: break;
    }
    return 3;
}

J_COLOR_SPACE jpegInputSpace(JpegModel model)
{
    switch (model) {
    case JPEG_GREY: return JCS_GRAYSCALE;
    case JPEG_CMYK: return JCS_CMYK;
    case JPEG_COLOUR: break;
    }
    return JCS_RGB;
}

void fillJpegRow(const JpegLayout& layout, PictureContent content, int orientation, int y,
                 RowColours& colours, std::vector<JSAMPLE>& row)
{
    row.clear();
    rowColours(content, orientation, y, layout.width, layout.height, colours);
    for (int x = 0; x < layout.width; ++x) {
        const std::array<std::uint8_t, 3>& rgb = colours[static_cast<std::size_t>(x)];
        switch (layout.model) {
        case JPEG_GREY: row.push_back(greyOf(rgb)); break;
        case JPEG_CMYK: {
            // Adobe writes CMYK inverted: 255 is no ink.
            const std::uint8_t black = std::min({rgb[0], rgb[1], rgb[2]});
            row.push_back(static_cast<JSAMPLE>(255 - (black - rgb[0]) / 2));
            row.push_back(static_cast<JSAMPLE>(255 - (black - rgb[1]) / 2));
            row.push_back(static_cast<JSAMPLE>(255 - (black - rgb[2]) / 2));
            row.push_back(black);
            break;
        }
        case JPEG_COLOUR: row.insert(row.end(), rgb.begin(), rgb.end()); break;
        }
    }
}

void setJpegLayout(jpeg_compress_struct& jpeg, const JpegLayout& layout)
{
    jpeg.image_width = static_cast<JDIMENSION>(layout.width);
    jpeg.image_height = static_cast<JDIMENSION>(layout.height);
    jpeg.input_components = jpegComponents(layout.model);
    jpeg.in_color_space = jpegInputSpace(layout.model);
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, layout.quality, TRUE);
    if (layout.model == JPEG_CMYK) {
        jpeg_set_colorspace(&jpeg, JCS_YCCK);
    }
    if (layout.fullChroma && layout.model != JPEG_GREY) {
        jpeg.comp_info[0].h_samp_factor = 1;
        jpeg.comp_info[0].v_samp_factor = 1;
    }
    if (layout.progressive) {
        jpeg_simple_progression(&jpeg);
    }
    jpeg.arith_code = layout.arithmetic ? TRUE : FALSE;
    jpeg.optimize_coding = layout.arithmetic ? FALSE : TRUE;
    jpeg.restart_in_rows = layout.restartRows;
}

}  // namespace

// Gradient: ramps in x and y over a coarse checker. Detail: rings about the
// centre, slanted stripes and per-pixel grain, for codecs with work to do.
std::array<std::uint8_t, 3> pictureColour(PictureContent content, int x, int y, int width,
                                          int height)
{
    const int w = std::max(width - 1, 1);
    const int h = std::max(height - 1, 1);
    if (content == CONTENT_GRADIENT) {
        return gradientColour(x * 255 / w, y * 255 / h, x, y);
    }
    const double dx = (x - width / 2.0) / width;
    const double dy = (y - height / 2.0) / width;
    const double rings = std::sin(std::sqrt(dx * dx + dy * dy) * 2.0 * std::numbers::pi * 40.0);
    const double stripes = std::sin((x + 0.3 * y) * 2.0 * std::numbers::pi / 23.0);
    const std::uint32_t noise = grain(x, y);
    const double fine = static_cast<double>(noise & 0x3FU) - 32.0;
    return {clampByte(128.0 + 80.0 * rings + fine), clampByte(128.0 + 70.0 * stripes - fine),
            clampByte(255.0 * x / w * 0.6 + 255.0 * y / h * 0.4 +
                      static_cast<double>((noise >> 8U) & 0x1FU) - 16.0)};
}

// libpng's full writer, so that every colour type, depth and interlace can
// be chosen; rows are made one at a time (Adam7 needs them all, in order,
// once per pass).
std::vector<std::uint8_t> exifOrientationBlock(int orientation, bool bigEndian)
{
    constexpr std::uint16_t TIFF_MAGIC = 42;
    constexpr std::uint32_t FIRST_IFD = 8;
    constexpr std::uint16_t ORIENTATION_TAG = 0x0112;
    constexpr std::uint16_t SHORT_TYPE = 3;
    std::vector<std::uint8_t> block;
    const auto put = [&block, bigEndian](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
            block.push_back(static_cast<std::uint8_t>(value >> static_cast<unsigned>(shift)));
        }
    };
    block.push_back(bigEndian ? 'M' : 'I');
    block.push_back(bigEndian ? 'M' : 'I');
    put(TIFF_MAGIC, 2);
    put(FIRST_IFD, 4);
    put(1, 2);  // one entry
    put(ORIENTATION_TAG, 2);
    put(SHORT_TYPE, 2);
    put(1, 4);  // one value, held in the entry itself
    put(static_cast<std::uint32_t>(orientation), 2);
    put(0, 2);
    put(0, 4);  // no next IFD
    return block;
}

namespace {

struct PngWrite {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

// The file made and the header set from the layout; false, said on stderr,
// when the file cannot be made.
bool beginPng(const char* path, const PngLayout& layout, PngWrite& write)
{
    write.file = std::fopen(path, "wb");
    if (write.file == nullptr) {
        std::perror(path);
        return false;
    }
    write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned);
    write.info = png_create_info_struct(write.png);
    png_init_io(write.png, write.file);
    png_set_IHDR(write.png, write.info, static_cast<png_uint_32>(layout.width),
                 static_cast<png_uint_32>(layout.height), layout.bitDepth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    return true;
}

// Every pass's rows, row y from rowOf(y), after png_write_info; then the
// file closed.
template <typename RowOf>
bool endPng(PngWrite& write, int height, RowOf rowOf)
{
    const int passes = png_set_interlace_handling(write.png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            png_write_row(write.png, rowOf(y));
        }
    }
    png_write_end(write.png, nullptr);
    png_destroy_write_struct(&write.png, &write.info);
    return std::fclose(write.file) == 0;
}

}  // namespace

bool writePngPicture(const char* path, const PngLayout& layout, PictureContent content,
                     int orientation)
{
    PngWrite write;
    if (!beginPng(path, layout, write)) {
        return false;
    }
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE) {
        writePalette(write.png, write.info, layout);
    } else if (layout.transparent && layout.colourType == PNG_COLOR_TYPE_GRAY) {
        png_color_16 key{};
        key.gray = 1;
        png_set_tRNS(write.png, write.info, nullptr, 0, &key);
    }
    if (orientation != 0) {
        // libpng keeps its own copy.
        std::vector<std::uint8_t> exif = exifOrientationBlock(orientation, false);
        png_set_eXIf_1(write.png, write.info, static_cast<png_uint_32>(exif.size()), exif.data());
    }
    png_write_info(write.png, write.info);
    if (layout.bitDepth < 8) {
        png_set_packing(write.png);
    }
    RowColours colours;
    std::vector<png_byte> row;
    return endPng(write, layout.height, [&](int y) {
        fillPngRow(layout, content, orientation, y, colours, row);
        return row.data();
    });
}

namespace {

// Rows of a flat picture deflated in one piece, about a mebibyte of them.
constexpr std::size_t FLAT_PIECE_BYTES = std::size_t{1} << 20U;
constexpr std::array<std::uint8_t, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// zlib's header for a 32 KiB window and its best compression.
constexpr std::array<std::uint8_t, 2> ZLIB_HEADER = {0x78, 0xDA};
// A last deflate block that holds nothing: fixed codes, end of block.
constexpr std::array<std::uint8_t, 2> DEFLATE_END = {0x03, 0x00};
constexpr std::uint8_t FILTER_NONE = 0;
constexpr std::uint8_t FILTER_UP = 2;

void putBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.insert(out.end(), {static_cast<std::uint8_t>(value >> 24U),
                           static_cast<std::uint8_t>((value >> 16U) & 0xFFU),
                           static_cast<std::uint8_t>((value >> 8U) & 0xFFU),
                           static_cast<std::uint8_t>(value & 0xFFU)});
}

// One chunk: its length, type, data and the CRC of type and data.
bool writeChunk(std::FILE* file, const char* type, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> chunk;
    putBigEndian32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    const uLong crc = crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
    putBigEndian32(chunk, static_cast<std::uint32_t>(crc));
    return std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
}

// `bytes` deflated alone, with no zlib header and ending on a byte boundary
// (a full flush): no block refers to anything before it, so such pieces may
// follow one another in one stream, the same piece as often as it repeats.
std::vector<std::uint8_t> deflatePiece(const std::vector<std::uint8_t>& bytes)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_RLE) != Z_OK) {
        return {};
    }
    // The bound is for a finished stream; a full flush adds an empty block.
    std::vector<std::uint8_t> out(deflateBound(&stream, bytes.size()) + 64);
    std::vector<std::uint8_t> in = bytes;
    stream.next_in = in.data();
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FULL_FLUSH);
    const bool whole = status == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
    // Cut to what was written; only ever shorter.
    const std::size_t written = whole ? stream.total_out : 0;
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(written), out.end());
    deflateEnd(&stream);
    return out;
}

// `count` rows of `stride` bytes each, filtered "up" under a row like them:
// nothing but the filter bytes.
std::vector<std::uint8_t> upRows(std::size_t stride, std::size_t count)
{
    std::vector<std::uint8_t> rows((stride + 1) * count, 0);
    for (std::size_t row = 0; row < count; ++row) {
        rows[row * (stride + 1)] = FILTER_UP;
    }
    return rows;
}

std::vector<std::uint8_t> flatRow(const PngLayout& layout,
                                  const std::array<std::uint8_t, 3>& colour)
{
    std::vector<png_byte> row;
    const bool grey = (layout.colourType & PNG_COLOR_MASK_COLOR) == 0;
    const bool alpha = (layout.colourType & PNG_COLOR_MASK_ALPHA) != 0;
    for (int x = 0; x < layout.width; ++x) {
        if (grey) {
            pushSample(row, layout.bitDepth, greyOf(colour), 0);
        } else {
            for (const std::uint8_t channel : colour) {
                pushSample(row, layout.bitDepth, channel, 0);
            }
        }
        if (alpha) {
            pushSample(row, layout.bitDepth, 255, 0);
        }
    }
    return row;
}

// Adam7 passes sample the rows unevenly: libpng's own writer, which takes
// its time, for the pictures of a few megapixels that need it.
bool writeInterlacedFlatPng(const char* path, const PngLayout& layout,
                            const std::array<std::uint8_t, 3>& colour)
{
    PngWrite write;
    if (!beginPng(path, layout, write)) {
        return false;
    }
    png_set_filter(write.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(write.png, Z_RLE);
    png_write_info(write.png, write.info);
    const std::vector<png_byte> row = flatRow(layout, colour);
    return endPng(write, layout.height, [&row](int /*y*/) { return row.data(); });
}

}  // namespace

// Written chunk by chunk rather than through libpng, which would deflate
// every row: a 16384 x 16384 16-bit picture is 2 GiB of samples. The first
// row is stored as it is and every row under it filtered "up", so all of
// them but the first are alike; their deflated piece is made once and
// written as often as it repeats, and the stream's Adler-32 combined from
// the pieces'.
bool writeFlatPngPicture(const char* path, const PngLayout& layout,
                         const std::array<std::uint8_t, 3>& colour)
{
    if (layout.interlaced) {
        return writeInterlacedFlatPng(path, layout, colour);
    }
    if (layout.bitDepth < 8 || layout.width < 1 || layout.height < 1) {
        std::fprintf(stderr, "picture_writer: a flat picture is of whole bytes\n");
        return false;
    }
    const std::vector<std::uint8_t> samples = flatRow(layout, colour);
    std::vector<std::uint8_t> first = {FILTER_NONE};
    first.insert(first.end(), samples.begin(), samples.end());
    const auto below = static_cast<std::size_t>(layout.height - 1);
    const std::size_t pieceRows = std::max<std::size_t>(1, FLAT_PIECE_BYTES / first.size());
    const std::vector<std::uint8_t> piece = upRows(samples.size(), std::min(pieceRows, below));
    const std::vector<std::uint8_t> tail = upRows(samples.size(), below % pieceRows);
    const std::size_t pieces = below / pieceRows;

    uLong adler = adler32(1, first.data(), static_cast<uInt>(first.size()));
    const uLong pieceAdler = adler32(1, piece.data(), static_cast<uInt>(piece.size()));
    for (std::size_t i = 0; i < pieces; ++i) {
        adler = adler32_combine(adler, pieceAdler, static_cast<z_off_t>(piece.size()));
    }
    adler = adler32_combine(adler, adler32(1, tail.data(), static_cast<uInt>(tail.size())),
                            static_cast<z_off_t>(tail.size()));

    std::vector<std::uint8_t> header;
    putBigEndian32(header, static_cast<std::uint32_t>(layout.width));
    putBigEndian32(header, static_cast<std::uint32_t>(layout.height));
    header.insert(header.end(), {static_cast<std::uint8_t>(layout.bitDepth),
                                 static_cast<std::uint8_t>(layout.colourType), 0, 0, 0});
    std::vector<std::uint8_t> start(ZLIB_HEADER.begin(), ZLIB_HEADER.end());
    const std::vector<std::uint8_t> firstDeflated = deflatePiece(first);
    start.insert(start.end(), firstDeflated.begin(), firstDeflated.end());
    const std::vector<std::uint8_t> pieceDeflated = deflatePiece(piece);
    std::vector<std::uint8_t> end = deflatePiece(tail);
    end.insert(end.end(), DEFLATE_END.begin(), DEFLATE_END.end());
    putBigEndian32(end, static_cast<std::uint32_t>(adler));
    // A full flush always ends in a marker: nothing written is zlib failing.
    if (firstDeflated.empty() || pieceDeflated.empty() || end.size() == DEFLATE_END.size() + 4) {
        std::fprintf(stderr, "picture_writer: zlib failed\n");
        return false;
    }

    std::FILE* const file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::perror(path);
        return false;
    }
    bool written =
        std::fwrite(PNG_SIGNATURE.data(), 1, PNG_SIGNATURE.size(), file) == PNG_SIGNATURE.size() &&
        writeChunk(file, "IHDR", header) && writeChunk(file, "IDAT", start);
    for (std::size_t i = 0; written && i < pieces; ++i) {
        written = writeChunk(file, "IDAT", pieceDeflated);
    }
    written = written && writeChunk(file, "IDAT", end) && writeChunk(file, "IEND", {});
    return std::fclose(file) == 0 && written;
}

// libjpeg's writer; its own error handler prints the fault and exits.
bool writeJpegPicture(const char* path, const JpegLayout& layout, PictureContent content,
                      int orientation)
{
    std::FILE* const file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::perror(path);
        return false;
    }
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file);
    setJpegLayout(jpeg, layout);
    if (orientation != 0) {
        jpeg.write_JFIF_header = FALSE;
    }
    jpeg_start_compress(&jpeg, TRUE);
    if (orientation != 0) {
        std::vector<std::uint8_t> segment = {'E', 'x', 'i', 'f', 0, 0};
        const std::vector<std::uint8_t> block = exifOrientationBlock(orientation, true);
        segment.insert(segment.end(), block.begin(), block.end());
        jpeg_write_marker(&jpeg, JPEG_APP0 + 1, segment.data(),
                          static_cast<unsigned>(segment.size()));
    }
    RowColours colours;
    std::vector<JSAMPLE> row;
    while (jpeg.next_scanline < jpeg.image_height) {
        fillJpegRow(layout, content, orientation, static_cast<int>(jpeg.next_scanline), colours,
                    row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return std::fclose(file) == 0;
}
