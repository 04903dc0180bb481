#include "testkit/glut_seam.h"

#include <GL/glut.h>

#include <array>
#include <cstdint>

namespace {

// Every glyph of the stand-in font: a solid block with a one-pixel gap after
// it, drawn the way freeglut draws its bitmap glyphs.
constexpr int GLYPH_WIDTH = 6;
constexpr int GLYPH_HEIGHT = 9;
constexpr int GLYPH_ADVANCE = 7;
constexpr std::array<std::uint8_t, GLYPH_HEIGHT> GLYPH_ROWS = {0xFC, 0xFC, 0xFC, 0xFC, 0xFC,
                                                               0xFC, 0xFC, 0xFC, 0xFC};

struct SeamState {
    int modifiers = 0;
    int windowWidth = 300;
    int windowHeight = 300;
    int redisplayRequests = 0;
    int swaps = 0;
    int glyphs = 0;
    glut_seam::Menu menu;
};

SeamState seam;

}  // namespace

namespace glut_seam {

void reset() { seam = SeamState{}; }
void setModifiers(int modifiers) { seam.modifiers = modifiers; }
void setWindowSize(int width, int height)
{
    seam.windowWidth = width;
    seam.windowHeight = height;
}
int redisplayRequests() { return seam.redisplayRequests; }
int swaps() { return seam.swaps; }
int glyphs() { return seam.glyphs; }
const Menu& menu() { return seam.menu; }

}  // namespace glut_seam

int FGAPIENTRY glutGetModifiers() { return seam.modifiers; }

int FGAPIENTRY glutGet(GLenum query)
{
    switch (query) {
    case GLUT_WINDOW_WIDTH: return seam.windowWidth;
    case GLUT_WINDOW_HEIGHT: return seam.windowHeight;
    default: return 0;
    }
}

void FGAPIENTRY glutPostRedisplay() { ++seam.redisplayRequests; }

// Offscreen rendering has a single buffer: a swap only finishes the frame.
void FGAPIENTRY glutSwapBuffers()
{
    glFinish();
    ++seam.swaps;
}

int FGAPIENTRY glutCreateMenu(void (*callback)(int))
{
    ++seam.menu.created;
    seam.menu.callback = callback;
    return seam.menu.created;
}

void FGAPIENTRY glutAddMenuEntry(const char* label, int value)
{
    seam.menu.entry = label;
    seam.menu.entryValue = value;
}

void FGAPIENTRY glutAttachMenu(int button) { seam.menu.attachedButton = button; }

// The bitmap fonts are data inside freeglut, which the tests do not link:
// the handles only need to exist.
void* glutBitmapHelvetica12 = nullptr;

void FGAPIENTRY glutBitmapCharacter(void* /*font*/, int /*character*/)
{
    ++seam.glyphs;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBitmap(GLYPH_WIDTH, GLYPH_HEIGHT, 0.0F, 0.0F, GLYPH_ADVANCE, 0.0F, GLYPH_ROWS.data());
    glPopClientAttrib();
}

int FGAPIENTRY glutBitmapWidth(void* /*font*/, int /*character*/) { return GLYPH_ADVANCE; }
