// Digits as the seven segments of a display, drawn as lines: they need no
// font, so they look the same in the window, offscreen and in the tests.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string_view>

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
constexpr std::uint8_t MINUS_SEGMENTS = 0x40U;
// The decimal point: a small square on the base line, this fraction of the
// height on each side.
constexpr float POINT_SIDE = 0.16F;

void drawSegments(unsigned lit, float x, float y, float width, float height)
{
    for (std::size_t i = 0; i < SEGMENTS.size(); ++i) {
        if ((lit >> i & 1U) != 0U) {
            const Segment& segment = SEGMENTS.at(i);
            glVertex2f(x + segment.x0 * width, y + segment.y0 * height);
            glVertex2f(x + segment.x1 * width, y + segment.y1 * height);
        }
    }
}

float digitWidth(float height) { return static_cast<float>(std::lround(height * DIGIT_WIDTH)); }
float pointSide(float height) { return std::max(1.0F, std::round(height * POINT_SIDE)); }
float glyphGap(float height) { return std::ceil(height * DIGIT_GAP); }

float glyphAdvance(char glyph, float height)
{
    return (glyph == '.' ? pointSide(height) : digitWidth(height)) + glyphGap(height);
}

void drawPoint(float x, float y, float side)
{
    for (const auto& [x0, y0, x1, y1] : std::array<Segment, 4>{{{0.0F, 0.0F, 1.0F, 0.0F},
                                                                {1.0F, 0.0F, 1.0F, 1.0F},
                                                                {1.0F, 1.0F, 0.0F, 1.0F},
                                                                {0.0F, 1.0F, 0.0F, 0.0F}}}) {
        glVertex2f(x + x0 * side, y + y0 * side);
        glVertex2f(x + x1 * side, y + y1 * side);
    }
}

void drawDigit(int digit, float x, float y, float width, float height)
{
    drawSegments(DIGIT_SEGMENTS.at(static_cast<std::size_t>(digit)), x, y, width, height);
}

}  // namespace

void drawDigits(int value, float x, float y, float height)
{
    // Whole pixels, so that every digit's lines fall on the same columns.
    const auto width = static_cast<float>(std::lround(height * DIGIT_WIDTH));
    const float advance = width + std::ceil(height * DIGIT_GAP);
    glBegin(GL_LINES);
    if (value >= DECIMAL) {
        drawDigit(value / DECIMAL % DECIMAL, x, y, width, height);
        x += advance;
    }
    drawDigit(value % DECIMAL, x, y, width, height);
    glEnd();
}

float numberTextWidth(std::string_view text, float height)
{
    const float width = std::accumulate(
        text.begin(), text.end(), 0.0F,
        [height](float sum, char glyph) { return sum + glyphAdvance(glyph, height); });
    return text.empty() ? 0.0F : width - glyphGap(height);
}

void drawNumberText(std::string_view text, float x, float y, float height)
{
    const float width = digitWidth(height);
    glBegin(GL_LINES);
    for (const char glyph : text) {
        if (glyph >= '0' && glyph <= '9') {
            drawDigit(glyph - '0', x, y, width, height);
        } else if (glyph == '-') {
            drawSegments(MINUS_SEGMENTS, x, y, width, height);
        } else if (glyph == '.') {
            drawPoint(x, y, pointSide(height));
        }
        x += glyphAdvance(glyph, height);
    }
    glEnd();
}
