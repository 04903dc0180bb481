// Files of every kind a path can name, laid down for the tests that check
// what the program does when its texture's name is not a regular file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace special_files {

enum class Lay {
    NOTHING,
    FILE,  // a regular file holding the bytes
    FOLDER,
    FIFO,          // a FIFO with no writer
    FIFO_WRITTEN,  // a FIFO whose writer stays open with the bytes in it
    DEVICE_LINK,   // a symbolic link to a device
    SOCKET,        // a bound Unix socket
};

// Descriptors a laid file needs kept open while the program looks at it: a
// FIFO's writer, a bound socket. Closed when it goes.
struct HeldOpen {
    std::vector<int> descriptors;
    HeldOpen() = default;
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    HeldOpen(HeldOpen&&) = delete;
    HeldOpen& operator=(HeldOpen&&) = delete;
    ~HeldOpen();
};

// Lays a file of kind `lay` at `path`, with `bytes` for a regular file or a
// written FIFO and `device` as a link's target. False when it cannot.
bool lay(Lay lay, const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
         const char* device, HeldOpen& held);

// How many descriptors this process has open: a leak shows as growth.
std::size_t openDescriptors();

}  // namespace special_files
