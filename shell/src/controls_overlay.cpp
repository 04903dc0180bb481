// The on-screen list of controls: the table's short forms in two columns
// over a translucent dark panel in the top left corner.
#include "shell/controls_overlay.h"

#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "shell/control_list.h"

namespace {

// Helvetica 12 stays legible on the default 300 x 300 window and lets the
// whole list fit in it.
void* const FONT = GLUT_BITMAP_HELVETICA_12;
constexpr int LINE_HEIGHT = 14;
constexpr int BASELINE_DROP = 11;  // from a line's top to its baseline
constexpr int MARGIN = 6;          // between the window's edge and the panel
constexpr int PADDING = 7;         // between the panel's edge and the text
constexpr int COLUMN_GAP = 12;
constexpr int HEADING_INDENT = 0;
constexpr int ROW_INDENT = 6;
constexpr float PANEL_ALPHA = 0.72F;
constexpr std::array<float, 3> HEADING_COLOUR = {1.0F, 0.85F, 0.45F};
constexpr std::array<float, 3> INPUT_COLOUR = {1.0F, 1.0F, 1.0F};
constexpr std::array<float, 3> EFFECT_COLOUR = {0.78F, 0.86F, 0.95F};
constexpr std::array<const char*, 2> GROUP_HEADINGS = {"Mouse", "Keys"};

bool shown = false;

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

int textWidth(const char* text)
{
    int width = 0;
    while (*text != '\0') {
        width += glutBitmapWidth(FONT, nextLatin1(text));
    }
    return width;
}

void drawText(int x, int y, const char* text, const std::array<float, 3>& colour)
{
    glColor3fv(colour.data());
    glRasterPos2i(x, y);
    while (*text != '\0') {
        glutBitmapCharacter(FONT, nextLatin1(text));
    }
}

bool listed(const ControlBinding& row) { return row.shortInput != nullptr; }

struct ListSize {
    int lines;
    int inputWidth;
    int effectWidth;
};

// Lines (headings included) and column widths of the list.
ListSize measureList(ControlTable table)
{
    ListSize size = {0, 0, 0};
    int group = -1;
    for (int i = 0; i < controlCount(table); ++i) {
        const ControlBinding& row = controlAt(table, i);
        if (!listed(row)) {
            continue;
        }
        if (row.group != group) {
            group = row.group;
            size.lines += 1;
        }
        size.lines += 1;
        size.inputWidth = std::max(size.inputWidth, ROW_INDENT + textWidth(row.shortInput));
        size.effectWidth = std::max(size.effectWidth, textWidth(row.shortEffect));
    }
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

// Headings and rows from `top` (window pixels from the bottom) downwards.
void drawList(ControlTable table, int left, int top, int effectColumn)
{
    int group = -1;
    int lineTop = top;
    for (int i = 0; i < controlCount(table); ++i) {
        const ControlBinding& row = controlAt(table, i);
        if (!listed(row)) {
            continue;
        }
        if (row.group != group) {
            group = row.group;
            drawText(left + HEADING_INDENT, lineTop - BASELINE_DROP,
                     GROUP_HEADINGS.at(static_cast<std::size_t>(group)), HEADING_COLOUR);
            lineTop -= LINE_HEIGHT;
        }
        drawText(left + ROW_INDENT, lineTop - BASELINE_DROP, row.shortInput, INPUT_COLOUR);
        drawText(left + effectColumn, lineTop - BASELINE_DROP, row.shortEffect, EFFECT_COLOUR);
        lineTop -= LINE_HEIGHT;
    }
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

void leaveOverlayState()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

}  // namespace

void toggleControlsOverlay() { shown = !shown; }

bool controlsOverlayShown() { return shown; }

void hideControlsOverlay() { shown = false; }

void drawControlsOverlay(ControlTable table)
{
    if (!shown) {
        return;
    }
    std::array<GLint, 4> viewport = {};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    const int width = viewport[2];
    const int height = viewport[3];
    const ListSize size = measureList(table);
    const int effectColumn = size.inputWidth + COLUMN_GAP;
    const int left = MARGIN;
    const int top = height - MARGIN;
    const int right = left + 2 * PADDING + effectColumn + size.effectWidth;
    const int bottom = top - 2 * PADDING - size.lines * LINE_HEIGHT;
    enterOverlayState(width, height);
    drawPanel(left, bottom, right, top);
    drawList(table, left + PADDING, top - PADDING, effectColumn);
    leaveOverlayState();
}
