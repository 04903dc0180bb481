#include "testkit/stand_in_window.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Every glyph of a stand-in type: a solid block with a one-pixel gap after
// it, drawn as GLUT draws its bitmap glyphs; the larger types have larger
// blocks. All bits are set: glBitmap reads as many rows of as many whole
// bytes as a block needs and ignores the bits past its width.
struct StandInFont {
    int width;
    int height;
    int advance;
};

constexpr std::array<StandInFont, 3> STAND_IN_FONTS = {{
    {6, 9, 7},
    {9, 13, 10},
    {12, 18, 13},
}};

constexpr int MOST_GLYPH_BYTES = 2 * 18;  // 12 pixels wide, 18 high
constexpr std::array<std::uint8_t, MOST_GLYPH_BYTES> GLYPH_BITS = [] {
    std::array<std::uint8_t, MOST_GLYPH_BYTES> bits{};
    bits.fill(0xFFU);
    return bits;
}();

const StandInFont& standInFont(ListFont font)
{
    return STAND_IN_FONTS.at(static_cast<std::size_t>(font));
}

StandInWindow& notes(void* context) { return *static_cast<StandInWindow*>(context); }

void postRedisplay(void* context) { ++notes(context).redisplays; }
void toggleFullScreen(void* context) { ++notes(context).fullScreenToggles; }
void armTimer(void* context, unsigned /*delayMs*/, int timer)
{
    notes(context).timers.push_back(timer);
}

// Offscreen rendering has a single buffer: a swap only finishes the frame.
void swapBuffers(void* context)
{
    glFinish();
    ++notes(context).swaps;
}

void createQuitMenu(void* context) { ++notes(context).menus; }

void drawGlyph(void* context, ListFont font, unsigned char /*character*/)
{
    const StandInFont& glyph = standInFont(font);
    ++notes(context).glyphs;
    notes(context).glyphHeight = glyph.height;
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

int glyphWidth(void* /*context*/, ListFont font, unsigned char /*character*/)
{
    return standInFont(font).advance;
}

}  // namespace

WindowLayer standInLayer(StandInWindow& window)
{
    return {.context = &window,
            .postRedisplay = postRedisplay,
            .toggleFullScreen = toggleFullScreen,
            .armTimer = armTimer,
            .swapBuffers = swapBuffers,
            .drawGlyph = drawGlyph,
            .glyphWidth = glyphWidth,
            .createQuitMenu = createQuitMenu};
}

namespace stand_in {

ControlEffects deliver(TestVase& test, const ControlEvent& event)
{
    const ControlEffects effects = applyControl(test.vase, event);
    carryOutControlEffects(test.vase, effects);
    return effects;
}

ControlEffects keyboard(TestVase& test, unsigned char key)
{
    return deliver(test, keyEvent(key, test.window.modifiers, test.window.elapsedMs));
}

ControlEffects special(TestVase& test, int key)
{
    return deliver(test, specialKeyEvent(key, test.window.modifiers, test.window.elapsedMs));
}

ControlEffects mouse(TestVase& test, int button, int state, int x, int y)
{
    return deliver(test, buttonEvent(button, state, x, y, test.window.modifiers));
}

ControlEffects motion(TestVase& test, int x, int y) { return deliver(test, motionEvent(x, y)); }

ControlEffects passiveMotion(TestVase& test, int x, int y)
{
    return deliver(test, passiveMotionEvent(x, y));
}

ControlEffects wheel(TestVase& test, int wheel, int direction, int x, int y)
{
    return deliver(test, wheelEvent(wheel, direction, x, y));
}

void type(TestVase& test, const char* keys)
{
    for (const char* key = keys; *key != '\0'; ++key) {
        keyboard(test, static_cast<unsigned char>(*key));
    }
}

int fireTimers(TestVase& test)
{
    std::vector<int> due;
    due.swap(test.window.timers);
    for (const int timer : due) {
        deliver(test, timerEvent(timer, test.window.elapsedMs));
    }
    return static_cast<int>(due.size());
}

}  // namespace stand_in
