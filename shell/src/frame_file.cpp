// The screenshot key's file: the first free name, opened exclusively so that
// no file is ever overwritten, written with libpng, removed again if any
// step fails.
#include "shell/frame_file.h"

#include <GL/gl.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "png_rows.h"
#include "shell/message.h"

namespace {

constexpr int LAST_NUMBER = 9999;
constexpr int CHANNELS = 3;
constexpr mode_t FILE_MODE = 0644;

using FileName = std::array<char, 32>;

struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // bottom row first, as OpenGL reads them
};

// The frame as the window shows it without the list, read from the back
// buffer before anything swaps it.
FramePixels readFrame(void (*drawFrame)())
{
    drawFrame();
    std::array<GLint, 4> viewport = {};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    FramePixels frame;
    frame.width = viewport[2];
    frame.height = viewport[3];
    frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height * CHANNELS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE,
                 frame.rgb.data());
    glPopClientAttrib();
    return frame;
}

// Creates the first vase-NNN.png that does not exist yet. Returns its
// descriptor, or -1 with errno set and `name` holding the name that failed.
int createFreeFile(FileName& name)
{
    for (int number = 1; number <= LAST_NUMBER; ++number) {
        std::snprintf(name.data(), name.size(), "vase-%03d.png", number);
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): POSIX open
        const int fd = open(name.data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, FILE_MODE);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    std::snprintf(name.data(), name.size(), "vase-%03d.png", LAST_NUMBER);
    errno = EEXIST;
    return -1;
}

}  // namespace

bool saveFrameFile(void (*drawFrame)())
{
    const FramePixels frame = readFrame(drawFrame);
    FileName name = {};
    const int fd = createFreeFile(name);
    if (fd < 0) {
        sayProblem({"cannot save ", name.data(), ": ", std::strerror(errno)});
        return false;
    }
    errno = 0;
    if (!writeRgbPng(fd, {.width = frame.width, .height = frame.height, .rgb = frame.rgb})) {
        const int cause = errno;
        unlink(name.data());
        sayProblem({"cannot save ", name.data(), ": ",
                    cause != 0 ? std::strerror(cause) : "the PNG could not be written"});
        return false;
    }
    std::printf("saved %s\n", name.data());
    std::fflush(stdout);
    return true;
}
