/*
 * Lays an entry of a chosen kind at a path: a regular file, a folder, an empty FIFO, a FIFO
 * already holding bytes, a symlink to a device, or a bound Unix socket. Descriptors that must stay
 * open are collected in a HeldOpen, which closes them when destroyed. openDescriptors counts the
 * process's open descriptors through /proc, so a test can compare counts before and after.
 */
#include "testkit/special_files.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace special_files {

namespace {

// Read and write, so that opening it waits for no reader.
bool layWrittenFifo(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                    HeldOpen& held)
{
    // Fails if anything already exists at the path.
    if (mkfifo(path.c_str(), 0600) != 0) {
        return false;
    }
    const int writer = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (writer < 0) {
        return false;
    }
    // Recorded before the write, so the descriptor is closed by HeldOpen even when the write falls
    // short.
    held.descriptors.push_back(writer);
    return write(writer, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

bool laySocket(const std::filesystem::path& path, HeldOpen& held)
{
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        return false;
    }
    // Recorded before the checks below, so a failed bind or an overlong name still leaves it
    // closed by HeldOpen.
    held.descriptors.push_back(listener);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    // sun_path needs room for the terminating zero, which address{} has already set.
    if (name.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::ranges::copy(name, std::begin(address.sun_path));
    return bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

}  // namespace

HeldOpen::~HeldOpen()
{
    for (const int descriptor : descriptors) {
        close(descriptor);
    }
}

bool lay(Lay lay, const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
         const char* device, HeldOpen& held)
{
    switch (lay) {
    case Lay::NOTHING: return true;
    case Lay::FILE: {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(file);
    }
    // False when the path already exists.
    case Lay::FOLDER: return std::filesystem::create_directory(path);
    case Lay::FIFO: return mkfifo(path.c_str(), 0600) == 0;
    case Lay::FIFO_WRITTEN: return layWrittenFifo(path, bytes, held);
    case Lay::DEVICE_LINK: return symlink(device, path.c_str()) == 0;
    case Lay::SOCKET: return laySocket(path, held);
    }
    // Reached only by a value outside the enumerators.
    return false;
}

std::size_t openDescriptors()
{
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    // The count includes the descriptor the directory iterator itself holds open while reading.
    return static_cast<std::size_t>(std::distance(entries, std::filesystem::directory_iterator{}));
}

}  // namespace special_files
