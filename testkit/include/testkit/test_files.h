// Files the tests make and read back: whole files as bytes, and pictures
// made by ImageMagick, the oracle the README's raw recipe names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test_files {

using Bytes = std::vector<std::uint8_t>;

// The real ImageMagick, by its Debian path, not whatever `convert` comes
// first in PATH.
inline constexpr const char* CONVERT = "/usr/bin/convert";

// Runs ImageMagick with these arguments (a shell command line); false if it fails.
bool convert(const std::string& arguments);

// The whole file; empty when it cannot be read.
Bytes readFile(const std::string& path);
// The same as text.
std::string readText(const std::string& path);
// False when the file could not be written whole.
bool writeFile(const std::string& path, const Bytes& bytes);

// How far two byte runs (texels, say) stray from each other, over the
// expected run's length.
struct Difference {
    int largest = 0;
    double mean = 0.0;
    std::size_t where = 0;  // byte of the largest difference
};
Difference compare(const Bytes& expected, const Bytes& seen);

}  // namespace test_files
