// The EGL context behind frames drawn without a window. Mesa's surfaceless
// platform needs no display server; llvmpipe gives it a compatibility
// context, so the evaluators and the fixed pipeline draw as in the window.
#include "scene/offscreen_frame.h"

#include <EGL/eglext.h>

#include <cstdio>

namespace {

// Eight bits for each colour channel and a 24-bit depth buffer. The framebuffer object path uses
// GL_RGBA8 and GL_DEPTH_COMPONENT24, so both paths draw into the same formats.
constexpr EGLint COLOUR_BITS = 8;
constexpr EGLint DEPTH_BITS = 24;

// eglGetError is read before anything else, because the EGL calls in closeOffscreenFrame would
// replace the pending error. EGL_SUCCESS means this code's own checks found the failure (a config
// count, a pbuffer limit, a framebuffer status), so only the text is written. Always returns
// false, so callers return its result directly.
bool fail(OffscreenFrame& offscreen, OffscreenMessage& message, const char* what)
{
    const EGLint error = eglGetError();
    if (error == EGL_SUCCESS) {
        std::snprintf(message.data(), message.size(), "%s", what);
    } else {
        std::snprintf(message.data(), message.size(), "%s (EGL error 0x%04X)", what,
                      static_cast<unsigned>(error));
    }
    // Every failure tears down whatever was opened so far and leaves the frame reset.
    closeOffscreenFrame(offscreen);
    return false;
}

// Red, green, blue and alpha of 8 bits, as the visual GLUT's window gets
// from Mesa: llvmpipe rounds some lit, textured colours one step apart in a
// buffer without alpha, and the frame must equal the window's.
bool chooseConfig(const OffscreenFrame& offscreen, EGLConfig& config)
{
    const std::array<EGLint, 15> attributes = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_RED_SIZE,
        COLOUR_BITS,      EGL_GREEN_SIZE,  COLOUR_BITS,         EGL_BLUE_SIZE,  COLOUR_BITS,
        EGL_ALPHA_SIZE,   COLOUR_BITS,     EGL_DEPTH_SIZE,      DEPTH_BITS,     EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig reports success even when nothing matches, with a count of zero, so the
    // count is checked as well. Only one config is asked for.
    return eglChooseConfig(offscreen.display, attributes.data(), &config, 1, &count) == EGL_TRUE &&
           count == 1;
}

// True only when both limits can be read and the size is within them. For example, limits of 4096
// by 4096 accept 1920 by 1080 but reject 5000 by 3000, which then takes the framebuffer object
// path.
bool fitsPbuffer(const OffscreenFrame& offscreen, EGLConfig config, const OffscreenSize& size)
{
    EGLint maxWidth = 0;
    EGLint maxHeight = 0;
    return eglGetConfigAttrib(offscreen.display, config, EGL_MAX_PBUFFER_WIDTH, &maxWidth) ==
               EGL_TRUE &&
           eglGetConfigAttrib(offscreen.display, config, EGL_MAX_PBUFFER_HEIGHT, &maxHeight) ==
               EGL_TRUE &&
           size.width <= maxWidth && size.height <= maxHeight;
}

EGLSurface createPbuffer(const OffscreenFrame& offscreen, EGLConfig config, int width, int height)
{
    // Attribute pairs ended by EGL_NONE, as eglCreatePbufferSurface requires.
    const std::array<EGLint, 5> attributes = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    return eglCreatePbufferSurface(offscreen.display, config, attributes.data());
}

template <typename Call>
bool lookUp(const char* name, Call& call)
{
    // eglGetProcAddress hands back a generic function pointer; the cast gives it its GL type.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    call = reinterpret_cast<Call>(eglGetProcAddress(name));
    // A null result marks a name the implementation does not offer.
    return call != nullptr;
}

bool lookUpFramebufferCalls(FramebufferCalls& calls)
{
    // Stops at the first name not found, which leaves later members unset; the caller then clears
    // the whole table.
    return lookUp("glGenFramebuffers", calls.genFramebuffers) &&
           lookUp("glBindFramebuffer", calls.bindFramebuffer) &&
           lookUp("glGenRenderbuffers", calls.genRenderbuffers) &&
           lookUp("glBindRenderbuffer", calls.bindRenderbuffer) &&
           lookUp("glRenderbufferStorage", calls.renderbufferStorage) &&
           lookUp("glFramebufferRenderbuffer", calls.framebufferRenderbuffer) &&
           lookUp("glCheckFramebufferStatus", calls.checkFramebufferStatus) &&
           lookUp("glDeleteFramebuffers", calls.deleteFramebuffers) &&
           lookUp("glDeleteRenderbuffers", calls.deleteRenderbuffers);
}

// Beyond the config's largest pbuffer: a framebuffer object with the same
// colour and depth formats, drawn and read as the pbuffer would be.
bool openFramebufferObject(OffscreenFrame& offscreen, const OffscreenSize& size)
{
    FramebufferCalls& calls = offscreen.calls;
    if (!lookUpFramebufferCalls(calls)) {
        calls = {};
        return false;
    }
    // Needs the context current, which openOffscreenFrame arranges before calling this. The
    // framebuffer is left bound, so later drawing and reading go to its renderbuffers instead of
    // the 1 by 1 pbuffer.
    calls.genFramebuffers(1, &offscreen.framebuffer);
    calls.bindFramebuffer(GL_FRAMEBUFFER, offscreen.framebuffer);
    // Renderbuffer 0 holds colour and renderbuffer 1 holds depth; closeOffscreenFrame deletes both
    // together.
    calls.genRenderbuffers(2, offscreen.renderbuffers.data());
    calls.bindRenderbuffer(GL_RENDERBUFFER, offscreen.renderbuffers[0]);
    calls.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
    calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  offscreen.renderbuffers[0]);
    calls.bindRenderbuffer(GL_RENDERBUFFER, offscreen.renderbuffers[1]);
    calls.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
    calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  offscreen.renderbuffers[1]);
    // Both the draw and read buffers name the colour attachment, since the default back buffer is
    // not part of this framebuffer.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // glGetError catches errors raised by the calls above, such as GL_INVALID_VALUE for a size
    // over the renderbuffer limit.
    return calls.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
           glGetError() == GL_NO_ERROR;
}

}  // namespace

// Each step needs the one before it. A display must exist to be initialized, the config is used to
// create both context and surface, the API is bound before the context is created, and a current
// context is needed before any GL call on the framebuffer object path.
bool openOffscreenFrame(OffscreenFrame& offscreen, const OffscreenSize& size,
                        OffscreenMessage& message)
{
    offscreen.display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (offscreen.display == EGL_NO_DISPLAY ||
        eglInitialize(offscreen.display, nullptr, nullptr) != EGL_TRUE) {
        return fail(offscreen, message, "no EGL on Mesa's surfaceless platform");
    }
    EGLConfig config = nullptr;
    if (!chooseConfig(offscreen, config)) {
        return fail(offscreen, message, "no EGL config with RGB, depth and pbuffers");
    }
    // A context takes the API bound when it is created, and EGL's default is OpenGL ES, so desktop
    // OpenGL is bound first.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        return fail(offscreen, message, "EGL offers no desktop OpenGL");
    }
    offscreen.context = eglCreateContext(offscreen.display, config, EGL_NO_CONTEXT, nullptr);
    if (offscreen.context == EGL_NO_CONTEXT) {
        return fail(offscreen, message, "no OpenGL context through EGL");
    }
    // A size within the pbuffer limits gets a pbuffer of exactly that size. Otherwise a 1 by 1
    // pbuffer only serves to make the context current, and the framebuffer object holds the frame.
    const bool pbuffer = fitsPbuffer(offscreen, config, size);
    offscreen.surface =
        createPbuffer(offscreen, config, pbuffer ? size.width : 1, pbuffer ? size.height : 1);
    if (offscreen.surface == EGL_NO_SURFACE) {
        return fail(offscreen, message, "no EGL pbuffer");
    }
    if (eglMakeCurrent(offscreen.display, offscreen.surface, offscreen.surface,
                       offscreen.context) != EGL_TRUE) {
        return fail(offscreen, message, "cannot make the EGL context current");
    }
    if (!pbuffer && !openFramebufferObject(offscreen, size)) {
        return fail(offscreen, message, "no framebuffer object of that size");
    }
    return true;
}

// Releases in reverse order of opening: the framebuffer objects first, while the context is still
// current, then the current binding, the surface, the context and the display.
void closeOffscreenFrame(OffscreenFrame& offscreen)
{
    // A nonzero framebuffer means openFramebufferObject got past all its lookups, so both delete
    // calls are set.
    if (offscreen.framebuffer != 0) {
        offscreen.calls.deleteRenderbuffers(2, offscreen.renderbuffers.data());
        offscreen.calls.deleteFramebuffers(1, &offscreen.framebuffer);
    }
    if (offscreen.display != EGL_NO_DISPLAY) {
        // The context is released from this thread before the surface and context are destroyed.
        eglMakeCurrent(offscreen.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (offscreen.surface != EGL_NO_SURFACE) {
            eglDestroySurface(offscreen.display, offscreen.surface);
        }
        if (offscreen.context != EGL_NO_CONTEXT) {
            eglDestroyContext(offscreen.display, offscreen.context);
        }
        eglTerminate(offscreen.display);
        eglReleaseThread();
    }
    // Leaves every field at the struct's defaults, whichever step was reached.
    offscreen = OffscreenFrame{};
}
