/*
 * Test-file helpers. convert runs the CONVERT program through the shell and succeeds only on exit
 * status 0. readFile, readText and writeFile move whole files as bytes. compare measures how far
 * two byte buffers differ, byte by byte.
 */
#include "testkit/test_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace test_files {

bool convert(const std::string& arguments)
{
    const std::string command = std::string(CONVERT) + " " + arguments + " 2>/dev/null";
    // The arguments are the tests' own text with paths in their temporary
    // folders; the shell splits and unquotes them as it would on a terminal.
    return std::system(command.c_str()) == 0;  // NOLINT(bugprone-command-processor)
}

Bytes readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened leaves the stream failed, so both iterators compare equal and
    // the result is an empty buffer.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string readText(const std::string& path)
{
    const Bytes bytes = readFile(path);
    return {bytes.begin(), bytes.end()};
}

bool writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // True only when the file opened and every byte was handed to the stream.
    return static_cast<bool>(file);
}

Difference compare(const Bytes& expected, const Bytes& seen)
{
    Difference difference;
    long long total = 0;
    for (std::size_t at = 0; at < expected.size() && at < seen.size(); ++at) {
        // Each byte is widened to int before subtracting, so 10 against 250 gives 240 rather than
        // wrapping.
        const int off = std::abs(int{expected[at]} - int{seen[at]});
        total += off;
        if (off > difference.largest) {
            difference.largest = off;
            difference.where = at;
        }
    }
    // Bytes past the shorter buffer add nothing to total but still count in the divisor: 4
    // expected bytes against 2 seen, each off by 8, give 16 / 4 = 4.
    difference.mean = static_cast<double>(total) / static_cast<double>(expected.size());
    return difference;
}

}  // namespace test_files
