// Loads one picture with the program's loader, in a process of its own that
// does nothing else, and says what the loading cost in memory: the peak
// resident memory (VmHWM) after loading less the peak before it. The tests
// judge the loader's memory budget by it, apart from the GL start-up that
// the whole program's peak also holds.
//
// Usage: picture_probe PICTURE
// Prints one line: "loaded KIB" or "refused KIB MESSAGE"; status 0 or 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "picture/picture_loader.h"

namespace {

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            std::istringstream fields(line.substr(6));
            long kib = -1;
            fields >> kib;
            return kib;
        }
    }
    return -1;
}

PictureTexels texels{};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PICTURE\n", argv[0]);
        return 2;
    }
    const long before = peakResidentKiB();
    PictureMessage message{};
    const bool loaded = loadPictureFile(argv[1], texels, message);
    const long after = peakResidentKiB();
    if (before < 0 || after < 0) {
        std::fprintf(stderr, "picture_probe: cannot read VmHWM\n");
        return 2;
    }
    if (loaded) {
        std::printf("loaded %ld\n", after - before);
        return 0;
    }
    std::printf("refused %ld %s\n", after - before, message.data());
    return 1;
}
