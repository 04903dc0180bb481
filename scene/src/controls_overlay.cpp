// The on-screen list of controls: the table's short forms in two columns
// over a translucent dark panel in the top left corner.
#include "scene/controls_overlay.h"
#include "flat_drawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ranges>

namespace {

// The list's type and spacing. Helvetica 12 stays legible on the default
// 300 x 300 window and lets the whole list fit in it; a taller window, full
// screen on a projector, gets larger type so that the room can read it.
struct ListType {
    int fromHeight;  // the least window height in pixels that takes it
    ListFont font;
    int lineHeight;
    int baselineDrop;  // from a line's top to its baseline
    int margin;        // between the window's edge and the panel
    int padding;       // between the panel's edge and the text
    int columnGap;
    int rowIndent;
};

constexpr int HEADING_INDENT = 0;
constexpr float PANEL_ALPHA = 0.72F;
constexpr std::array<float, 3> HEADING_COLOUR = {1.0F, 0.85F, 0.45F};
constexpr std::array<float, 3> INPUT_COLOUR = {1.0F, 1.0F, 1.0F};
constexpr std::array<float, 3> EFFECT_COLOUR = {0.78F, 0.86F, 0.95F};
constexpr std::array<const char*, 4> GROUP_HEADINGS = {"Mouse", "Keys", "Profile", "Overlays"};

// From the smallest type up: GLUT's Helvetica 12, Helvetica 18 and Times
// Roman 24 in the window.
constexpr std::array<ListType, 3> LIST_TYPES = {{
    {0, LIST_FONT_SMALL, 14, 11, 6, 7, 12, 6},
    {600, LIST_FONT_MEDIUM, 21, 16, 9, 10, 18, 9},
    {900, LIST_FONT_LARGE, 28, 22, 12, 14, 24, 12},
}};

// The largest type the window is tall enough for.
const ListType& listTypeFor(int windowHeight)
{
    const auto tallestFirst = std::views::reverse(LIST_TYPES);
    const auto largest = std::ranges::find_if(tallestFirst, [windowHeight](const ListType& type) {
        return windowHeight >= type.fromHeight;
    });
    return largest == tallestFirst.end() ? LIST_TYPES.front() : *largest;
}

// The next character of UTF-8 `text` as Latin-1, the bitmap fonts' range;
// characters beyond it come out as '?'. Advances `text`.
unsigned char nextLatin1(const char*& text)
{
    const auto lead = static_cast<unsigned char>(*text++);
    if (lead < 0x80U) {
        return lead;
    }
    int continuation = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        continuation = 1;
    } else if ((lead & 0xF0U) == 0xE0U) {
        continuation = 2;
    } else if ((lead & 0xF8U) == 0xF0U) {
        continuation = 3;
    }
    unsigned code = lead & (0x3FU >> static_cast<unsigned>(continuation));
    for (int i = 0; i < continuation && (static_cast<unsigned char>(*text) & 0xC0U) == 0x80U; ++i) {
        code = (code << 6U) | (static_cast<unsigned char>(*text++) & 0x3FU);
    }
    return code <= 0xFFU ? static_cast<unsigned char>(code) : '?';
}

int textWidth(const WindowLayer& window, ListFont font, const char* text)
{
    int width = 0;
    while (*text != '\0') {
        width += window.glyphWidth(window.context, font, nextLatin1(text));
    }
    return width;
}

void drawText(const WindowLayer& window, ListFont font, int x, int y, const char* text,
              const std::array<float, 3>& colour)
{
    glColor3fv(colour.data());
    glRasterPos2i(x, y);
    while (*text != '\0') {
        window.drawGlyph(window.context, font, nextLatin1(text));
    }
}

bool listed(const ControlBinding& row, ControlGroups groups)
{
    return row.shortInput != nullptr && (groups & controlGroupBit(row.group)) != 0U;
}

struct ListSize {
    int lines;
    int inputWidth;
    int effectWidth;
};

// How many lines a page of the list takes in a window `height` tall, two
// at least: a heading and a row.
int pageLines(const ListType& type, int height)
{
    return std::max(2, (height - 2 * type.margin - 2 * type.padding) / type.lineHeight);
}

// Calls `line(row, headed)` for each row of page `page` (from 0), `headed`
// when its group's heading goes before it: at a new group, and again at
// the top of a page that goes on with one. Returns the number of pages.
template <typename Line>
int walkPage(ControlTable table, ControlGroups groups, int lines, int page, Line line)
{
    int current = 0;
    int used = 0;
    int group = -1;
    for (int i = 0; i < controlCount(table); ++i) {
        const ControlBinding& row = controlAt(table, i);
        if (!listed(row, groups)) {
            continue;
        }
        const bool newGroup = row.group != group;
        if (used > 0 && used + (newGroup ? 2 : 1) > lines) {
            current += 1;
            used = 0;
        }
        const bool headed = newGroup || used == 0;
        group = row.group;
        used += headed ? 2 : 1;
        if (current == page) {
            line(row, headed);
        }
    }
    return current + 1;
}

// Lines (headings included) and column widths of the page.
ListSize measureList(const WindowLayer& window, ControlTable table, ControlGroups groups,
                     const ListType& type, int lines, int page)
{
    ListSize size = {0, 0, 0};
    walkPage(table, groups, lines, page, [&](const ControlBinding& row, bool headed) {
        size.lines += headed ? 2 : 1;
        size.inputWidth = std::max(size.inputWidth,
                                   type.rowIndent + textWidth(window, type.font, row.shortInput));
        size.effectWidth =
            std::max(size.effectWidth, textWidth(window, type.font, row.shortEffect));
    });
    return size;
}

void drawPanel(int left, int bottom, int right, int top)
{
    glColor4f(0.0F, 0.0F, 0.0F, PANEL_ALPHA);
    glBegin(GL_QUADS);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glVertex2i(left, top);
    glEnd();
}

// Headings and rows of the page from `top` (window pixels from the bottom)
// downwards.
void drawList(const WindowLayer& window, ControlTable table, ControlGroups groups,
              const ListType& type, int lines, int page, int left, int top, int effectColumn)
{
    int lineTop = top;
    walkPage(table, groups, lines, page, [&](const ControlBinding& row, bool headed) {
        if (headed) {
            drawText(window, type.font, left + HEADING_INDENT, lineTop - type.baselineDrop,
                     GROUP_HEADINGS.at(static_cast<std::size_t>(row.group)), HEADING_COLOUR);
            lineTop -= type.lineHeight;
        }
        const int baseline = lineTop - type.baselineDrop;
        drawText(window, type.font, left + type.rowIndent, baseline, row.shortInput, INPUT_COLOUR);
        drawText(window, type.font, left + effectColumn, baseline, row.shortEffect, EFFECT_COLOUR);
        lineTop -= type.lineHeight;
    });
}

// Window coordinates in pixels, origin at the bottom left, nothing but
// flat colour and blending.
void enterOverlayState(int width, int height)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    const double right = width;
    const double top = height;
    glOrtho(0.0, right, 0.0, top, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_MAP2_VERTEX_3);
    glDisable(GL_MAP2_TEXTURE_COORD_2);
    glDisable(GL_AUTO_NORMAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

int controlsOverlayPages(ControlTable table, ControlGroups groups, int windowHeight)
{
    const ListType& type = listTypeFor(windowHeight);
    return walkPage(table, groups, pageLines(type, windowHeight), -1,
                    [](const ControlBinding& /*row*/, bool /*headed*/) {});
}

void drawControlsOverlay(const WindowLayer& window, ControlTable table, ControlGroups groups,
                         int page)
{
    std::array<GLint, 4> viewport = {};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    const int width = viewport[2];
    const int height = viewport[3];
    const ListType& type = listTypeFor(height);
    const int lines = pageLines(type, height);
    const ListSize size = measureList(window, table, groups, type, lines, page);
    const int effectColumn = size.inputWidth + type.columnGap;
    const int left = type.margin;
    const int top = height - type.margin;
    const int right = left + 2 * type.padding + effectColumn + size.effectWidth;
    const int bottom = top - 2 * type.padding - size.lines * type.lineHeight;
    enterOverlayState(width, height);
    drawPanel(left, bottom, right, top);
    drawList(window, table, groups, type, lines, page, left + type.padding, top - type.padding,
             effectColumn);
    leaveFlatDrawing();
}

void drawNoticeLine(const WindowLayer& window, const char* text)
{
    std::array<GLint, 4> viewport = {};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    const ListType& type = listTypeFor(viewport[3]);
    const int left = type.margin;
    const int bottom = type.margin;
    const int right = left + 2 * type.padding + textWidth(window, type.font, text);
    const int top = bottom + 2 * type.padding + type.lineHeight;
    enterOverlayState(viewport[2], viewport[3]);
    drawPanel(left, bottom, right, top);
    drawText(window, type.font, left + type.padding, top - type.padding - type.baselineDrop, text,
             INPUT_COLOUR);
    leaveFlatDrawing();
}
