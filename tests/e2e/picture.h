// Looking at captured pictures: pixels, the vase's outline against the
// background, comparisons, and saving what a failing test saw.
#pragma once

#include <string>

#include "testkit/png_file.h"

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A rectangle of pixels, edges included; empty when right < left.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};

Rgb pixelAt(const RgbImage& image, int x, int y);
bool nearColour(Rgb a, Rgb b, int tolerance);
std::string describeColour(Rgb colour);

// True when the pixel belongs to the drawing rather than the clear colour.
bool isDrawn(const RgbImage& image, int x, int y, Rgb background);
// The drawn pixels in row y.
int drawnInRow(const RgbImage& image, int y, Rgb background);

// The smallest box around every drawn pixel.
Box outlineBox(const RgbImage& image, Rgb background);
int boxWidth(const Box& box);
int boxHeight(const Box& box);
std::string describeBox(const Box& box);

// Pixels whose channels differ by more than `tolerance`; pictures of
// different sizes differ everywhere.
int countDifferences(const RgbImage& a, const RgbImage& b, int tolerance = 0);

// Pixels drawn in one picture and background in the other.
int countOutlineDifferences(const RgbImage& a, const RgbImage& b, Rgb background);

// The picture turned upside down differs from the start's flipped outline
// only at edge pixels: at most this many.
constexpr int FLIPPED_OUTLINE_PIXELS = 300;

RgbImage cropPicture(const RgbImage& image, int left, int top, int width, int height);
RgbImage flipVertically(const RgbImage& image);

// Saves the picture as a PNG named after the running test and `label`, in the
// build tree, and returns its path.
std::string saveTestPicture(const RgbImage& image, const std::string& label);
