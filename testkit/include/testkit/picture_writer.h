// Writing our own PNG and JPEG pictures with libpng's and libjpeg's writers,
// in every layout the viewer reads: the fuzzer's seeds and the benchmark's
// large pictures are made with these at build or bench time.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

enum PictureContent : int {
    CONTENT_GRADIENT = 0,  // smooth ramps and a few bars: small files
    CONTENT_DETAIL = 1,    // rings, stripes and grain: the codecs do real work
};

// The colour of our picture at (x, y) of a width x height picture.
std::array<std::uint8_t, 3> pictureColour(PictureContent content, int x, int y, int width,
                                          int height);

struct PngLayout {
    int width;
    int height;
    int bitDepth;      // 1, 2, 4, 8 or 16, as the colour type allows
    int colourType;    // PNG_COLOR_TYPE_*
    bool interlaced;   // Adam7
    bool transparent;  // a tRNS chunk (palette and grey files)
};

// JPEG colour models of the file: the writer converts our RGB colours.
enum JpegModel : int {
    JPEG_COLOUR = 0,  // YCbCr from RGB
    JPEG_GREY = 1,
    JPEG_CMYK = 2,  // Adobe-style inverted CMYK, stored as YCCK
};

struct JpegLayout {
    int width;
    int height;
    JpegModel model;
    int quality;  // 1 to 100
    bool progressive;
    bool arithmetic;  // arithmetic coding in place of Huffman
    bool fullChroma;  // 4:4:4 in place of 4:2:0
    int restartRows;  // restart markers every so many MCU rows; 0: none
};

// Each writes a whole file; false (and a line on stderr) when the file cannot
// be written. The libraries' own errors end the program, as fits a tool.
//
// `orientation` 1 to 8 writes an EXIF block with that Orientation (a PNG's
// eXIf chunk, a JPEG's APP1 segment in place of JFIF's, as phones write
// it) and stores the pixels turned so that a viewer applying the tag shows
// our picture upright: the layout's sides are the stored ones, and for 5 to
// 8 the upright picture is layout.height wide. 0: no EXIF, stored upright.
bool writePngPicture(const char* path, const PngLayout& layout, PictureContent content,
                     int orientation = 0);
bool writeJpegPicture(const char* path, const JpegLayout& layout, PictureContent content,
                      int orientation = 0);

// A picture of one colour (grey for grey types, opaque), written fast and
// small whatever its sides: rows filtered "up" and deflated once as a
// run, a 16384 x 16384 16-bit RGBA picture is a file of about 2 MB, the
// most deflate packs it into, written in a blink (an interlaced one goes
// through libpng, row by row). Colour types RGB, RGBA and grey, 8 or 16
// bits.
bool writeFlatPngPicture(const char* path, const PngLayout& layout,
                         const std::array<std::uint8_t, 3>& colour);

// The EXIF block (TIFF header and IFD0 with the one Orientation entry) the
// writers store, big-endian ("MM") or little-endian ("II").
std::vector<std::uint8_t> exifOrientationBlock(int orientation, bool bigEndian);
