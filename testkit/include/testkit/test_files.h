// Files the tests make and read back: whole files as bytes, and pictures
// made by ImageMagick, the oracle the README's raw recipe names.
#pragma once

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
// False when the file could not be written whole.
bool writeFile(const std::string& path, const Bytes& bytes);

}  // namespace test_files
