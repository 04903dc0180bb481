// The EXIF Orientation tag of a picture, read with libexif: how the stored
// rows must be turned or mirrored to stand as the camera meant them.
#pragma once

#include <cstddef>
#include <cstdint>

enum ExifOrientationResult : int {
    EXIF_ORIENTATION_READ = 0,       // `orientation` is 1 to 8, or 0 without a usable tag
    EXIF_ORIENTATION_NO_MEMORY = 1,  // an allocation failed while reading
};

// Reads the Orientation of IFD0 from an EXIF block: the TIFF header and
// what follows, as a PNG's eXIf chunk holds it, or the same after the
// "Exif\0\0" of a JPEG's APP1 segment. A block without the tag, with a
// value outside 1 to 8, or broken in any way gives 0: the picture as stored.
ExifOrientationResult readExifOrientation(const std::uint8_t* block, std::size_t size,
                                          int& orientation);
