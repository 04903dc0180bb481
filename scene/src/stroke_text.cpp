// Text as strokes: the digits as the seven segments of a display, the few
// letters and signs the figures need on a grid of their own.
#include "stroke_text.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// The letters' strokes lie on a grid four units wide and six high above the
// baseline (the letters without ascenders four), two below it for g and p;
// x is stretched to the glyph's width in whole pixels, so that every
// glyph starts on a pixel's edge.
struct Stroke {
    float x0;
    float y0;
    float x1;
    float y1;
};

struct Glyph {
    char32_t code;
    float width;  // in grid units
    std::span<const Stroke> strokes;
};

constexpr float GRID_HEIGHT = 6.0F;
// A digit's width, the gap after any character and the decimal point's
// side, as fractions of the height.
constexpr float DIGIT_WIDTH = 0.55F;
// A one lights only its right-hand segments: at a digit's width it would
// leave a gap on its left that splits "121" into "12 1".
constexpr float ONE_WIDTH = 0.1F;
constexpr float GAP = 0.25F;
constexpr float POINT_SIDE = 0.16F;
constexpr int DECIMAL = 10;

constexpr std::array<Stroke, 5> A = {
    {{0, 4, 4, 4}, {4, 4, 4, 0}, {0, 0, 4, 0}, {0, 0, 0, 2}, {0, 2, 4, 2}}};
constexpr std::array<Stroke, 4> B = {{{0, 6, 0, 0}, {0, 0, 4, 0}, {4, 0, 4, 4}, {0, 4, 4, 4}}};
constexpr std::array<Stroke, 3> C = {{{0, 4, 4, 4}, {0, 4, 0, 0}, {0, 0, 4, 0}}};
constexpr std::array<Stroke, 4> D = {{{4, 6, 4, 0}, {0, 0, 4, 0}, {0, 0, 0, 4}, {0, 4, 4, 4}}};
constexpr std::array<Stroke, 5> E = {
    {{0, 4, 4, 4}, {4, 4, 4, 2}, {0, 2, 4, 2}, {0, 4, 0, 0}, {0, 0, 4, 0}}};
constexpr std::array<Stroke, 5> G = {
    {{0, 4, 4, 4}, {0, 4, 0, 1}, {0, 1, 4, 1}, {4, 4, 4, -2}, {0, -2, 4, -2}}};
constexpr std::array<Stroke, 3> H = {{{0, 6, 0, 0}, {0, 4, 4, 4}, {4, 4, 4, 0}}};
constexpr std::array<Stroke, 2> I = {{{2, 4, 2, 0}, {2, 5, 2, 6}}};
constexpr std::array<Stroke, 1> L = {{{2, 6, 2, 0}}};
constexpr std::array<Stroke, 4> M = {{{0, 4, 0, 0}, {0, 4, 4, 4}, {2, 4, 2, 0}, {4, 4, 4, 0}}};
constexpr std::array<Stroke, 3> N = {{{0, 4, 0, 0}, {0, 4, 4, 4}, {4, 4, 4, 0}}};
constexpr std::array<Stroke, 4> O = {{{0, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 0, 4}, {0, 4, 0, 0}}};
constexpr std::array<Stroke, 4> P = {{{0, 4, 0, -2}, {0, 4, 4, 4}, {4, 4, 4, 1}, {0, 1, 4, 1}}};
constexpr std::array<Stroke, 2> R = {{{0, 4, 0, 0}, {0, 4, 3, 4}}};
constexpr std::array<Stroke, 5> S = {
    {{0, 4, 4, 4}, {0, 4, 0, 2}, {0, 2, 4, 2}, {4, 2, 4, 0}, {0, 0, 4, 0}}};
constexpr std::array<Stroke, 3> T = {{{1, 6, 1, 0}, {0, 4, 3, 4}, {1, 0, 3, 0}}};
constexpr std::array<Stroke, 2> V = {{{0, 4, 2, 0}, {2, 0, 4, 4}}};
constexpr std::array<Stroke, 4> W = {{{0, 4, 1, 0}, {1, 0, 2, 3}, {2, 3, 3, 0}, {3, 0, 4, 4}}};
constexpr std::array<Stroke, 4> DEGREE = {
    {{0, 6, 1.5F, 6}, {1.5F, 6, 1.5F, 4.5F}, {1.5F, 4.5F, 0, 4.5F}, {0, 4.5F, 0, 6}}};
constexpr std::array<Stroke, 4> CUBED = {
    {{0, 6, 1.5F, 6}, {1.5F, 6, 1.5F, 4}, {0, 5, 1.5F, 5}, {0, 4, 1.5F, 4}}};

constexpr std::array<Glyph, 21> GLYPHS = {{
    {U'a', 4, A},
    {U'b', 4, B},
    {U'c', 4, C},
    {U'd', 4, D},
    {U'e', 4, E},
    {U'g', 4, G},
    {U'h', 4, H},
    {U'i', 4, I},
    {U'l', 4, L},
    {U'm', 4, M},
    {U'n', 4, N},
    {U'o', 4, O},
    {U'p', 4, P},
    {U'r', 3, R},
    {U's', 4, S},
    {U't', 3, T},
    {U'v', 4, V},
    {U'w', 4, W},
    {U'\u00b0', 1.5F, DEGREE},
    {U'\u00b3', 1.5F, CUBED},
    {U' ', 2, {}},
}};

// The segments, from bit 0: top, top right, bottom right, bottom, bottom
// left, top left, middle; x in units of the digit's width, y of its height.
constexpr std::array<Stroke, 7> SEGMENTS = {{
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
constexpr std::array<Stroke, 4> SQUARE = {{{0.0F, 0.0F, 1.0F, 0.0F},
                                           {1.0F, 0.0F, 1.0F, 1.0F},
                                           {1.0F, 1.0F, 0.0F, 1.0F},
                                           {0.0F, 1.0F, 0.0F, 0.0F}}};

// The character at `text` and the bytes it takes: ASCII, or the two bytes
// of a Latin-1 sign in UTF-8.
char32_t characterAt(std::string_view text, std::size_t& length)
{
    const auto first = static_cast<std::uint8_t>(text[0]);
    if (first == 0xC2U && text.size() > 1) {
        length = 2;
        return static_cast<char32_t>(static_cast<std::uint8_t>(text[1]));
    }
    length = 1;
    return first;
}

const Glyph* glyphOf(char32_t code)
{
    const auto* const glyph =
        std::ranges::find_if(GLYPHS, [code](const Glyph& row) { return row.code == code; });
    return glyph != GLYPHS.end() ? glyph : nullptr;
}

bool isDigit(char32_t code) { return code >= U'0' && code <= U'9'; }
bool onSegments(char32_t code) { return isDigit(code) || code == U'-'; }

float pointSide(float height) { return std::max(1.0F, std::round(height * POINT_SIDE)); }

// The character's width in whole pixels, or -1 for one there are no strokes
// for.
float widthOf(char32_t code, float height)
{
    if (code == U'1') {
        return std::max(1.0F, std::round(height * ONE_WIDTH));
    }
    if (onSegments(code)) {
        return std::round(height * DIGIT_WIDTH);
    }
    if (code == U'.') {
        return pointSide(height);
    }
    const Glyph* const glyph = glyphOf(code);
    return glyph != nullptr ? std::max(1.0F, std::round(glyph->width * height / GRID_HEIGHT))
                            : -1.0F;
}

float gapOf(float height) { return std::ceil(height * GAP); }

// Strokes of x in units of `width` and y in units of `height`, placed at
// (x, y).
void drawStrokes(std::span<const Stroke> strokes, float x, float y, float width, float height)
{
    for (const Stroke& stroke : strokes) {
        glVertex2f(x + stroke.x0 * width, y + stroke.y0 * height);
        glVertex2f(x + stroke.x1 * width, y + stroke.y1 * height);
    }
}

void drawSegments(unsigned lit, float x, float y, float width, float height)
{
    for (std::size_t i = 0; i < SEGMENTS.size(); ++i) {
        if ((lit >> i & 1U) != 0U) {
            drawStrokes(std::span(SEGMENTS).subspan(i, 1), x, y, width, height);
        }
    }
}

void drawCharacter(char32_t code, float x, float y, float width, float height)
{
    if (isDigit(code)) {
        drawSegments(DIGIT_SEGMENTS.at(static_cast<std::size_t>(code - U'0')), x, y, width, height);
    } else if (code == U'-') {
        drawSegments(MINUS_SEGMENTS, x, y, width, height);
    } else if (code == U'.') {
        drawStrokes(SQUARE, x, y, width, width);
    } else if (const Glyph* const glyph = glyphOf(code)) {
        drawStrokes(glyph->strokes, x, y, width / glyph->width, height / GRID_HEIGHT);
    }
}

}  // namespace

float strokeTextWidth(std::string_view text, float height)
{
    float width = 0.0F;
    for (std::size_t length = 0; !text.empty(); text.remove_prefix(length)) {
        const float own = widthOf(characterAt(text, length), height);
        width += own < 0.0F ? 0.0F : own + gapOf(height);
    }
    return std::max(0.0F, width - gapOf(height));
}

void drawStrokeText(std::string_view text, float x, float y, float height)
{
    glBegin(GL_LINES);
    for (std::size_t length = 0; !text.empty(); text.remove_prefix(length)) {
        const char32_t code = characterAt(text, length);
        const float width = widthOf(code, height);
        if (width >= 0.0F) {
            drawCharacter(code, x, y, width, height);
            x += width + gapOf(height);
        }
    }
    glEnd();
}
