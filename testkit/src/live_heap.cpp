/*
 * Builds the env command that preloads the counting library with the count file named, and reads
 * back that file's two 64-bit counts, bytes then blocks.
 */
#include "testkit/live_heap.h"

#include <array>
#include <cstdint>
#include <fstream>

std::vector<std::string> liveHeapWrapper(const std::string& library, const std::string& file)
{
    return {"env", "LD_PRELOAD=" + library, std::string(LIVE_HEAP_FILE_VARIABLE) + "=" + file};
}

LiveHeap readLiveHeap(const std::string& file)
{
    std::array<std::int64_t, 2> counts = {};
    std::ifstream in(file, std::ios::binary);
    // A missing or short file reads as zero counts.
    if (!in.read(reinterpret_cast<char*>(counts.data()), sizeof counts)) {
        return {};
    }
    return {.bytes = counts[0], .blocks = counts[1]};
}
