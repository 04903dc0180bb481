// The memory a program holds from malloc, counted inside it: a library the
// program is started with (LD_PRELOAD) puts itself between the program and
// the C library's allocator and keeps the bytes and blocks it holds in a
// small file the test reads. What a leak grows is this count, whatever the
// allocator's heap does around it: its resident size follows fragmentation,
// thread arenas and the order of the frees, which the machine's load
// changes from run to run.
#pragma once

#include <string>
#include <vector>

// The file the preloaded library writes to: two 64-bit counts, bytes then
// blocks, at its start.
inline constexpr const char* LIVE_HEAP_FILE_VARIABLE = "VASE_LIVE_HEAP_FILE";

struct LiveHeap {
    long long bytes = -1;  // usable bytes of the blocks held; -1 when unread
    long long blocks = -1;
};

// The command that starts a program with the library, counting into
// `file`: a wrapper for the program's command line (env with the two
// variables).
std::vector<std::string> liveHeapWrapper(const std::string& library, const std::string& file);

// What the program counted last, from `file`.
LiveHeap readLiveHeap(const std::string& file);
