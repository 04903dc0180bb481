// An OpenGL context without a window or an X server: EGL on Mesa's
// surfaceless platform, made current through the same GLVND libraries the
// window's GLX context uses, so that the same rasteriser draws the same
// pixels. The frame lives in a pbuffer when the EGL config allows its size,
// otherwise in a framebuffer object of the same depth.
#pragma once

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>

using OffscreenMessage = std::array<char, 160>;

struct OffscreenSize {
    int width;
    int height;
};

// The framebuffer calls, looked up only when a framebuffer object is needed.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers;
};

// The context and what it draws into, held by whoever draws the frame.
struct OffscreenFrame {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    FramebufferCalls calls = {};
    GLuint framebuffer = 0;
    std::array<GLuint, 2> renderbuffers = {};  // colour, depth
};

// Opens the context with an 8-bit RGBA colour buffer and a 24-bit depth
// buffer of that size into `offscreen` and makes it current. On failure says
// why in `message` and leaves nothing open.
bool openOffscreenFrame(OffscreenFrame& offscreen, const OffscreenSize& size,
                        OffscreenMessage& message);
void closeOffscreenFrame(OffscreenFrame& offscreen);
