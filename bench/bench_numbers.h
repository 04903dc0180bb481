// Whole numbers read from the command line and from the benchmark
// library's run names.
#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

namespace bench {

// All of `text` as a number, or `fallback` when it is not one.
template <typename Number>
Number numberOr(std::string_view text, Number fallback)
{
    Number value{};
    const char* const first = text.data();
    const char* const end = first + text.size();
    const std::from_chars_result read = std::from_chars(first, end, value);
    return read.ec == std::errc{} && read.ptr == end ? value : fallback;
}

}  // namespace bench
