#include "testkit/glut_seam.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// The bitmap fonts are data inside freeglut, which the tests do not link:
// the handles only need to exist.
void* glutBitmapHelvetica12 = nullptr;
void* glutBitmapHelvetica18 = nullptr;
void* glutBitmapTimesRoman24 = nullptr;

namespace {

// Every glyph of a stand-in font: a solid block with a one-pixel gap after
// it, drawn the way freeglut draws its bitmap glyphs; the larger fonts have
// larger blocks. All bits are set: glBitmap reads as many rows of as many
// whole bytes as a block needs and ignores the bits past its width.
struct StandInFont {
    const void* font;
    int width;
    int height;
    int advance;
};

constexpr int MOST_GLYPH_BYTES = 2 * 18;  // 12 pixels wide, 18 high
constexpr std::array<std::uint8_t, MOST_GLYPH_BYTES> GLYPH_BITS = [] {
    std::array<std::uint8_t, MOST_GLYPH_BYTES> bits{};
    bits.fill(0xFFU);
    return bits;
}();

const std::array<StandInFont, 3>& standInFonts()
{
    static const std::array<StandInFont, 3> fonts = {{
        {GLUT_BITMAP_HELVETICA_12, 6, 9, 7},
        {GLUT_BITMAP_HELVETICA_18, 9, 13, 10},
        {GLUT_BITMAP_TIMES_ROMAN_24, 12, 18, 13},
    }};
    return fonts;
}

// Any other handle draws as Helvetica 12.
const StandInFont& standInFont(const void* font)
{
    const auto& fonts = standInFonts();
    const auto* const found = std::ranges::find(fonts, font, &StandInFont::font);
    return found == fonts.end() ? fonts.front() : *found;
}

struct Timer {
    void (*callback)(int);
    int value;
};

struct SeamState {
    int modifiers = 0;
    int windowWidth = 300;
    int windowHeight = 300;
    int elapsedMs = 0;
    int redisplayRequests = 0;
    int swaps = 0;
    int glyphs = 0;
    int glyphHeight = 0;
    int fullScreenToggles = 0;
    std::vector<Timer> timers;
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
void setElapsedMs(int elapsedMs) { seam.elapsedMs = elapsedMs; }
int redisplayRequests() { return seam.redisplayRequests; }
int swaps() { return seam.swaps; }
int glyphs() { return seam.glyphs; }
int lastGlyphHeight() { return seam.glyphHeight; }
int fullScreenToggles() { return seam.fullScreenToggles; }
int pendingTimers() { return static_cast<int>(seam.timers.size()); }

int fireTimers()
{
    std::vector<Timer> due;
    due.swap(seam.timers);
    for (const Timer& timer : due) {
        timer.callback(timer.value);
    }
    return static_cast<int>(due.size());
}
const Menu& menu() { return seam.menu; }

}  // namespace glut_seam

int FGAPIENTRY glutGetModifiers() { return seam.modifiers; }

int FGAPIENTRY glutGet(GLenum query)
{
    switch (query) {
    case GLUT_WINDOW_WIDTH: return seam.windowWidth;
    case GLUT_WINDOW_HEIGHT: return seam.windowHeight;
    case GLUT_ELAPSED_TIME: return seam.elapsedMs;
    default: return 0;
    }
}

void FGAPIENTRY glutPostRedisplay() { ++seam.redisplayRequests; }

void FGAPIENTRY glutTimerFunc(unsigned int /*time*/, void (*callback)(int), int value)
{
    seam.timers.push_back({callback, value});
}

void FGAPIENTRY glutFullScreenToggle() { ++seam.fullScreenToggles; }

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

void FGAPIENTRY glutBitmapCharacter(void* font, int /*character*/)
{
    const StandInFont& glyph = standInFont(font);
    ++seam.glyphs;
    seam.glyphHeight = glyph.height;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBitmap(glyph.width, glyph.height, 0.0F, 0.0F, static_cast<float>(glyph.advance), 0.0F,
             GLYPH_BITS.data());
    glPopClientAttrib();
}

int FGAPIENTRY glutBitmapWidth(void* font, int /*character*/) { return standInFont(font).advance; }
