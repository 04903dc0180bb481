// libFuzzer target over the profile file's reader: every input either reads
// as a profile within the limits, which writes and reads back the same and
// stays within them under each edit, or is refused with a reason and a line
// of its own (tests/fuzz/profile_fuzz_checks.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "profile_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the same bytes as text
    const std::span<const char> text(reinterpret_cast<const char*>(data), size);
    const char* const broken = profile_fuzz::brokenPromise(text);
    if (broken != nullptr) {
        std::fprintf(stderr, "profile_fuzz: %s\n", broken);
        std::abort();
    }
    return 0;
}
