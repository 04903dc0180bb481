// The notices the window shows: the lines the savers say on the record's
// notices go to standard output as before and, through a stream of our own
// (glibc's fopencookie), into the record's notice, which the window draws
// over the picture until a timer event takes it away.
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "scene/vase_state.h"

namespace {

ssize_t sayAndKeep(void* cookie, const char* bytes, std::size_t size)
{
    auto& state = *static_cast<VaseState*>(cookie);
    std::fwrite(bytes, 1, size, stdout);
    std::fflush(stdout);
    // Line by line: the stream is line-buffered, and a saver says one line.
    std::size_t length = size;
    while (length > 0 && (bytes[length - 1] == '\n' || bytes[length - 1] == '\r')) {
        --length;
    }
    length = std::min(length, NOTICE_BYTES - 1);
    std::copy_n(bytes, length, state.notice.begin());
    state.notice.at(length) = '\0';
    state.noticeSerial += 1;
    return static_cast<ssize_t>(size);
}

}  // namespace

void showNoticesInWindow(VaseState& state)
{
    constexpr cookie_io_functions_t FUNCTIONS = {
        .read = nullptr, .write = sayAndKeep, .seek = nullptr, .close = nullptr};
    std::FILE* const stream = fopencookie(&state, "w", FUNCTIONS);
    if (stream != nullptr) {
        std::setvbuf(stream, nullptr, _IOLBF, BUFSIZ);
        state.notices = stream;
    }
}

void setNotice(VaseState& state, const char* text)
{
    const std::size_t length = std::min(std::strlen(text), NOTICE_BYTES - 1);
    std::copy_n(text, length, state.notice.begin());
    state.notice.at(length) = '\0';
    state.noticeSerial += 1;
}
