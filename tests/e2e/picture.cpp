/*
 * Measures and compares captured pictures stored as RgbImage, whose pixels are packed three bytes
 * each, row after row. Every pixel read goes through pixelAt, which returns -1 in each channel for
 * coordinates off the image. isDrawn compares a pixel with a background colour, allowing a
 * difference of two per channel, and drawnInRow, outlineBox and countOutlineDifferences all build
 * on it. countDifferences instead compares whole colours with a tolerance the caller picks.
 * cropPicture and flipVertically return new images, and saveTestPicture writes a PNG named after
 * the running gtest test.
 */
#include "picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "testkit/build_tree.h"

namespace {

// Clear-colour pixels read back within this of the clear colour.
constexpr int BACKGROUND_TOLERANCE = 2;

std::size_t offsetOf(const RgbImage& image, int x, int y)
{
    // Rows have no padding. For example, x 2 and y 1 in a picture 4 wide give (1*4+2)*3 = 18.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
            static_cast<std::size_t>(x)) *
           3;
}

// A file name made of the test's name, safe for parameterised tests.
std::string fileNameFor(const std::string& label)
{
    const testing::TestInfo* const info = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test, the label alone names the file.
    std::string name = info != nullptr
                           ? std::string(info->test_suite_name()) + "." + info->name() + "-" + label
                           : label;
    std::ranges::replace_if(
        name,
        [](char c) {
            // Every character except letters, digits, '.' and '-' becomes '_', so
            // "Suite/P.Case/0-arrow" gives "Suite_P.Case_0-arrow.png".
            return std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.' && c != '-';
        },
        '_');
    return name + ".png";
}

}  // namespace

Rgb pixelAt(const RgbImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        // -1 lies outside the 0..255 range of a stored byte, so callers can tell these pixels
        // apart; cropPicture turns them into 0.
        return Rgb{-1, -1, -1};
    }
    const std::size_t at = offsetOf(image, x, y);
    return Rgb{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

bool nearColour(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describeColour(Rgb colour)
{
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

bool isDrawn(const RgbImage& image, int x, int y, Rgb background)
{
    return !nearColour(pixelAt(image, x, y), background, BACKGROUND_TOLERANCE);
}

int drawnInRow(const RgbImage& image, int y, Rgb background)
{
    int drawn = 0;
    for (int x = 0; x < image.width; ++x) {
        drawn += isDrawn(image, x, y, background) ? 1 : 0;
    }
    return drawn;
}

Box outlineBox(const RgbImage& image, Rgb background)
{
    // The box starts inverted so that the first drawn pixel sets all four edges. If nothing is
    // drawn, right stays -1, which is below left.
    Box box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (isDrawn(image, x, y, background)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    // Box{} is {0, 0, -1, -1}, which describeBox reports as "nothing drawn".
    return box.right < box.left ? Box{} : box;
}

// Edges are inclusive: left 3 and right 5 give a width of 3. An empty Box{} gives 0.
int boxWidth(const Box& box) { return box.right - box.left + 1; }

int boxHeight(const Box& box) { return box.bottom - box.top + 1; }

std::string describeBox(const Box& box)
{
    if (box.right < box.left) {
        return "nothing drawn";
    }
    return "x " + std::to_string(box.left) + ".." + std::to_string(box.right) + ", y " +
           std::to_string(box.top) + ".." + std::to_string(box.bottom) + " (" +
           std::to_string(boxWidth(box)) + " x " + std::to_string(boxHeight(box)) + ")";
}

int countDifferences(const RgbImage& a, const RgbImage& b, int tolerance)
{
    if (a.width != b.width || a.height != b.height) {
        // INT_MAX makes any limit on the number of differences fail when the sizes differ.
        return INT_MAX;
    }
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            count += nearColour(pixelAt(a, x, y), pixelAt(b, x, y), tolerance) ? 0 : 1;
        }
    }
    return count;
}

int countOutlineDifferences(const RgbImage& a, const RgbImage& b, Rgb background)
{
    if (a.width != b.width || a.height != b.height) {
        return INT_MAX;
    }
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            // A pixel counts only when it is drawn in one picture and background in the other;
            // different drawn colours don't count.
            count += isDrawn(a, x, y, background) != isDrawn(b, x, y, background) ? 1 : 0;
        }
    }
    return count;
}

RgbImage cropPicture(const RgbImage& image, int left, int top, int width, int height)
{
    RgbImage part;
    part.width = width;
    part.height = height;
    part.rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixelAt(image, left + x, top + y);
            const std::size_t at = offsetOf(part, x, y);
            // Crop pixels that fall outside the source come back as -1 and are clamped to 0, which
            // is black.
            part.rgb[at] = static_cast<std::uint8_t>(std::max(c.r, 0));
            part.rgb[at + 1] = static_cast<std::uint8_t>(std::max(c.g, 0));
            part.rgb[at + 2] = static_cast<std::uint8_t>(std::max(c.b, 0));
        }
    }
    return part;
}

RgbImage flipVertically(const RgbImage& image)
{
    RgbImage flipped = image;
    // flipped starts as a copy so it already has the right size. Row y goes to row height-1-y, so
    // with height 4, row 0 lands in row 3.
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.rgb.begin() + static_cast<std::ptrdiff_t>(offsetOf(image, 0, y)), row,
                    flipped.rgb.begin() +
                        static_cast<std::ptrdiff_t>(offsetOf(image, 0, image.height - 1 - y)));
    }
    return flipped;
}

std::string saveTestPicture(const RgbImage& image, const std::string& label)
{
    const std::filesystem::path folder =
        std::filesystem::path(build_tree::TEST_OUTPUT) / PICTURE_OUTPUT_FOLDER;
    std::error_code ignored;
    // The error is ignored; if the folder can't be made, writePng fails below.
    std::filesystem::create_directories(folder, ignored);
    std::string path = (folder / fileNameFor(label)).string();
    // An empty picture is never written. The returned text then stands in a failure message where
    // a path would be.
    if (image.width <= 0 || image.height <= 0 || !writePng(path, image)) {
        return "(no picture saved for " + label + ")";
    }
    return path;
}
