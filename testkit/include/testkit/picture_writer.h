// Writing our own PNG and JPEG pictures with libpng's and libjpeg's writers,
// in every layout the viewer reads: the fuzzer's seeds and the benchmark's
// large pictures are made with these at build or bench time.
#pragma once

#include <array>
#include <cstdint>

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
bool writePngPicture(const char* path, const PngLayout& layout, PictureContent content);
bool writeJpegPicture(const char* path, const JpegLayout& layout, PictureContent content);
