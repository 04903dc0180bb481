/*
 * Moves 8-bit RGB and RGBA pictures between memory and PNG files through libpng's simplified
 * png_image interface, each function filling a zeroed png_image and returning whether libpng
 * reported success. The readers take width and height from the file's header before sizing the
 * buffer, then have libpng convert whatever the file holds into the requested channel layout.
 */
#include "testkit/png_file.h"

#include <png.h>

bool writePng(const std::string& path, const RgbImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // The tests' pictures are read once and thrown away: written fast,
    // however large they come out (a photo's size takes a third of the time).
    png.flags = PNG_IMAGE_FLAG_FAST;
    // A row stride of 0 means packed rows of width times three bytes, so image.rgb must hold at
    // least width*height*3 bytes.
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
}

bool readPng(const std::string& path, RgbImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        return false;
    }
    // Set after the header is read, this overrides the file's own layout, so grey or palette files
    // come back converted to RGB.
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // The size follows the chosen format: a 4x2 picture gives 4*2*3 = 24 bytes.
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

bool writeRgbaPng(const std::string& path, const RgbaImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

bool readRgbaPng(const std::string& path, RgbaImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        return false;
    }
    // Files without alpha come back with it added, as libpng's conversion does.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    return png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
}
