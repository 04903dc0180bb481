// Digits as the seven segments of a display, drawn as lines: they need no
// font, so they look the same in the window, offscreen and in the tests.
#include <GL/gl.h>

#include <array>
#include <cstdint>

#include "profile_panel.h"

namespace {

constexpr int DECIMAL = 10;
// A digit's width, and the gap after it, as fractions of its height.
constexpr float DIGIT_WIDTH = 0.55F;
constexpr float DIGIT_GAP = 0.3F;

// The segments, from bit 0: top, top right, bottom right, bottom, bottom
// left, top left, middle. Each as its two ends, in units of the width
// (x) and height (y).
struct Segment {
    float x0;
    float y0;
    float x1;
    float y1;
};

constexpr std::array<Segment, 7> SEGMENTS = {{
    {0.0F, 1.0F, 1.0F, 1.0F},
    {1.0F, 1.0F, 1.0F, 0.5F},
    {1.0F, 0.5F, 1.0F, 0.0F},
    {0.0F, 0.0F, 1.0F, 0.0F},
    {0.0F, 0.0F, 0.0F, 0.5F},
    {0.0F, 0.5F, 0.0F, 1.0F},
    {0.0F, 0.5F, 1.0F, 0.5F},
}};

constexpr std::array<std::uint8_t, DECIMAL> DIGIT_SEGMENTS = {
    0x3FU, 0x06U, 0x5BU, 0x4FU, 0x66U, 0x6DU, 0x7DU, 0x07U, 0x7FU, 0x6FU,
};

void drawDigit(int digit, float x, float y, float width, float height)
{
    const unsigned lit = DIGIT_SEGMENTS.at(static_cast<std::size_t>(digit));
    for (std::size_t i = 0; i < SEGMENTS.size(); ++i) {
        if ((lit >> i & 1U) != 0U) {
            const Segment& segment = SEGMENTS.at(i);
            glVertex2f(x + segment.x0 * width, y + segment.y0 * height);
            glVertex2f(x + segment.x1 * width, y + segment.y1 * height);
        }
    }
}

}  // namespace

void drawDigits(int value, float x, float y, float height)
{
    const float width = static_cast<float>(static_cast<int>(height * DIGIT_WIDTH + 0.5F));
    const float advance = width + static_cast<float>(static_cast<int>(height * DIGIT_GAP + 1.0F));
    glBegin(GL_LINES);
    if (value >= DECIMAL) {
        drawDigit(value / DECIMAL % DECIMAL, x, y, width, height);
        x += advance;
    }
    drawDigit(value % DECIMAL, x, y, width, height);
    glEnd();
}
