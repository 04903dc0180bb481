// The least code that makes vase --output's default file: an EGL pbuffer on
// Mesa's surfaceless platform with the same config, the viewer's first
// frame in the least code, one read and libpng's simplified writer. The
// yardstick for the cost of vase --output.
//
// Usage: minimal_output FILE.png   (run where VentPrairie.raw lies)
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "minimal_frame.h"

namespace {

// The side of the square pbuffer, of the view set by reshape and of the picture that is read back
// and written.
constexpr int SIZE = 300;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    // The surfaceless platform needs no window system; the pbuffer below is the only drawing
    // surface.
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Asks for a pbuffer-capable desktop OpenGL config with 8 bits per channel and a 24-bit depth
    // buffer.
    const std::array<EGLint, 15> attributes = {EGL_SURFACE_TYPE,
                                               EGL_PBUFFER_BIT,
                                               EGL_RENDERABLE_TYPE,
                                               EGL_OPENGL_BIT,
                                               EGL_RED_SIZE,
                                               8,
                                               EGL_GREEN_SIZE,
                                               8,
                                               EGL_BLUE_SIZE,
                                               8,
                                               EGL_ALPHA_SIZE,
                                               8,
                                               EGL_DEPTH_SIZE,
                                               24,
                                               EGL_NONE};
    const std::array<EGLint, 5> size = {EGL_WIDTH, SIZE, EGL_HEIGHT, SIZE, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Takes the first matching config; a count other than one means nothing matched. The API is
    // bound before the context is made, so the context is desktop OpenGL.
    if (eglInitialize(display, nullptr, nullptr) != EGL_TRUE ||
        eglChooseConfig(display, attributes.data(), &config, 1, &count) != EGL_TRUE || count != 1 ||
        eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        std::fprintf(stderr, "minimal_output: no EGL\n");
        return 1;
    }
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    EGLSurface surface = eglCreatePbufferSurface(display, config, size.data());
    // A failed context or surface creation shows up here, since eglMakeCurrent cannot bind it.
    if (eglMakeCurrent(display, surface, surface, context) != EGL_TRUE) {
        std::fprintf(stderr, "minimal_output: no context\n");
        return 1;
    }
    minimal::initState();
    minimal::reshape(SIZE, SIZE);
    minimal::drawVase();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(SIZE) * SIZE * 3);
    // Alignment 1 keeps rows tightly packed at SIZE * 3 bytes whatever SIZE is, which matches the
    // stride given to libpng.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, SIZE, SIZE, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    png.width = SIZE;
    png.height = SIZE;
    png.format = PNG_FORMAT_RGB;
    // GL returns the bottom row first; a negative stride of -900 bytes makes libpng read the rows
    // bottom-up, so the PNG comes out upright.
    const bool written =
        png_image_write_to_file(&png, argv[1], 0, rgb.data(), -SIZE * 3, nullptr) != 0;
    // Terminating the display releases the context and pbuffer; the exit status depends only on
    // whether the PNG was written.
    eglTerminate(display);
    return written ? 0 : 1;
}
