// The notices the window shows: the lines the savers say on the record's
// notices go to standard output as before and, through a stream of our own
// (glibc's fopencookie), into the record's notice, which the window draws
// over the picture until a timer event takes it away. Why a save failed
// goes to standard error as before and, through a second such stream, into
// the same notice.
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "scene/vase_state.h"

namespace {

// The terminal's lines start so; over the picture, the program's own
// window, the reason reads without it.
constexpr std::string_view PROBLEM_PREFIX = "vase: ";

// One line said on a stream becomes the notice, cut to the record's text
// and without its line end.
void keepLine(VaseState& state, std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    const std::size_t length = std::min(line.size(), NOTICE_BYTES - 1);
    line.copy(state.notice.data(), length);
    state.notice.at(length) = '\0';
    state.noticeSerial += 1;
}

// Line by line: the streams are line-buffered, and a saver says one line.
ssize_t sayAndKeep(void* cookie, const char* bytes, std::size_t size)
{
    std::fwrite(bytes, 1, size, stdout);
    std::fflush(stdout);
    keepLine(*static_cast<VaseState*>(cookie), {bytes, size});
    return static_cast<ssize_t>(size);
}

// Standing for standard error while a save runs, so it writes to the
// terminal's descriptor itself.
ssize_t sayProblemAndKeep(void* cookie, const char* bytes, std::size_t size)
{
    std::size_t written = 0;
    while (written < size) {
        const ssize_t done = write(STDERR_FILENO, bytes + written, size - written);
        if (done <= 0) {
            break;
        }
        written += static_cast<std::size_t>(done);
    }
    std::string_view line = {bytes, size};
    if (line.starts_with(PROBLEM_PREFIX)) {
        line.remove_prefix(PROBLEM_PREFIX.size());
    }
    keepLine(*static_cast<VaseState*>(cookie), line);
    return static_cast<ssize_t>(size);
}

std::FILE* keepingStream(VaseState& state, cookie_write_function_t* write)
{
    const cookie_io_functions_t functions = {
        .read = nullptr, .write = write, .seek = nullptr, .close = nullptr};
    std::FILE* const stream = fopencookie(&state, "w", functions);
    if (stream != nullptr) {
        std::setvbuf(stream, nullptr, _IOLBF, BUFSIZ);
    }
    return stream;
}

}  // namespace

void showNoticesInWindow(VaseState& state)
{
    if (std::FILE* const notices = keepingStream(state, sayAndKeep)) {
        state.notices = notices;
    }
    state.problems = keepingStream(state, sayProblemAndKeep);
}

void setNotice(VaseState& state, const char* text) { keepLine(state, text); }
