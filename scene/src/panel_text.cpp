// Short lines of text as strokes, beside the digits: the few letters and
// signs the panel's figures need, so that they too need no font and look
// the same in the window, offscreen and in the tests.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "profile_panel.h"

namespace {

// Strokes on a grid four units wide and six high above the baseline (the
// letters without ascenders four), two below it for g and p.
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
constexpr float GAP = 1.5F;
// A digit, drawn by drawDigits, in grid units: as wide as its height asks.
constexpr float DIGIT_WIDTH = 0.55F * GRID_HEIGHT;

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
constexpr std::array<Stroke, 1> DOT = {{{0.5F, 0, 0.5F, 0.8F}}};
constexpr std::array<Stroke, 4> DEGREE = {
    {{0, 6, 1.5F, 6}, {1.5F, 6, 1.5F, 4.5F}, {1.5F, 4.5F, 0, 4.5F}, {0, 4.5F, 0, 6}}};
constexpr std::array<Stroke, 4> CUBED = {
    {{0, 6, 1.5F, 6}, {1.5F, 6, 1.5F, 4}, {0, 5, 1.5F, 5}, {0, 4, 1.5F, 4}}};

constexpr std::array<Glyph, 22> GLYPHS = {{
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
    {U'.', 1, DOT},
    {U'\u00b0', 1.5F, DEGREE},
    {U'\u00b3', 1.5F, CUBED},
    {U' ', 2, {}},
}};

// The character at `text` and the bytes it takes: ASCII, or the two bytes
// of a Latin-1 sign in UTF-8.
char32_t characterAt(const char* text, int& length)
{
    const auto first = static_cast<std::uint8_t>(text[0]);
    if (first == 0xC2U && text[1] != '\0') {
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

// The width of the character in grid units, 0 for one the panel has no
// strokes for.
float widthOf(char32_t code)
{
    if (isDigit(code)) {
        return DIGIT_WIDTH;
    }
    const Glyph* const glyph = glyphOf(code);
    return glyph != nullptr ? glyph->width : 0.0F;
}

// Whole pixels, so that every character's strokes fall on pixel centres.
float advance(float width, float unit) { return std::round((width + GAP) * unit); }

}  // namespace

float panelTextWidth(const char* text, float height)
{
    const float unit = height / GRID_HEIGHT;
    float width = 0.0F;
    for (int length = 0; *text != '\0'; text += length) {
        width += advance(widthOf(characterAt(text, length)), unit);
    }
    return width;
}

void drawPanelText(const char* text, float x, float y, float height)
{
    const float unit = height / GRID_HEIGHT;
    for (int length = 0; *text != '\0'; text += length) {
        const char32_t code = characterAt(text, length);
        if (isDigit(code)) {
            drawDigits(static_cast<int>(code - U'0'), x, y, height);
        } else if (const Glyph* const glyph = glyphOf(code)) {
            glBegin(GL_LINES);
            for (const Stroke& stroke : glyph->strokes) {
                glVertex2f(x + stroke.x0 * unit, y + stroke.y0 * unit);
                glVertex2f(x + stroke.x1 * unit, y + stroke.y1 * unit);
            }
            glEnd();
        }
        x += advance(widthOf(code), unit);
    }
}
