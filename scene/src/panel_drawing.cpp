// The panel's picture: a dark plane with a grid and the axis, the control
// polygon, the curve the evaluators make of it, and the points, numbered
// from 0 at the base, the chosen one and the one under the pointer marked.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string_view>

#include "flat_drawing.h"
#include "panel_ticks.h"
#include "profile_panel.h"
#include "scene_colours.h"
#include "stroke_text.h"

namespace {

constexpr Colour PLANE = {0.21F, 0.23F, 0.26F};
constexpr Colour GRID = {0.27F, 0.29F, 0.33F};
constexpr Colour AXIS = {0.62F, 0.66F, 0.72F};
constexpr Colour POLYGON = {0.45F, 0.58F, 0.78F};
constexpr Colour CURVE = {1.0F, 0.84F, 0.3F};
constexpr Colour POINT = {1.0F, 1.0F, 1.0F};
constexpr Colour SELECTED = {1.0F, 0.45F, 0.15F};
constexpr Colour HOVERED = {0.2F, 0.95F, 1.0F};
constexpr Colour NUMBER = {0.86F, 0.89F, 0.93F};
// The curve where a printer would need support, and the figures' backing.
constexpr Colour OVERHANG = {1.0F, 0.2F, 0.35F};
constexpr Colour FIGURES_BACK = {0.14F, 0.15F, 0.17F};
constexpr Colour FIGURES = {0.78F, 0.93F, 0.8F};
constexpr Colour TICK = {0.55F, 0.59F, 0.65F};

// Straight pieces of the drawn curve: smooth at any size the panel takes.
constexpr int CURVE_PIECES = 128;

void colour(const Colour& rgb) { glColor3fv(rgb.data()); }

// A profile point in panel pixels, through panelPixelOf.
std::array<float, 2> pixelOf(const PanelPlane& plane, const ProfilePoint& point)
{
    return panelPixelOf(plane, point.radius, point.height);
}

// Fills a box given in window pixels, which the flat projection makes vertex coordinates.
void fillBox(const PixelBox& box)
{
    glRectf(static_cast<float>(box.x), static_cast<float>(box.y),
            static_cast<float>(box.x + box.width), static_cast<float>(box.y + box.height));
}

// The box's edges are turned into plane units, and only lines at multiples of step inside them are
// drawn. Each line sits at floor + 0.5, a pixel centre, so one-pixel lines stay sharp. For
// example, originX 40.3, step 0.5 and 100 pixels per unit put column 1 at floor(90.3) + 0.5 =
// 90.5.
void drawGrid(const PixelBox& box, const PanelPlane& plane)
{
    const double step = gridStep(plane.pixelsPerUnit);
    const double unit = plane.pixelsPerUnit;
    const double left = (box.x - plane.originX) / unit;
    const double right = (box.x + box.width - plane.originX) / unit;
    const double bottom = (box.y - plane.originY) / unit;
    const double top = (box.y + box.height - plane.originY) / unit;
    colour(GRID);
    glBegin(GL_LINES);
    // ceil and floor keep the first and last lines inside the box; for example, left = -0.4 with
    // step 0.5 starts at column 0.
    const auto firstColumn = static_cast<long>(std::ceil(left / step));
    const auto lastColumn = static_cast<long>(std::floor(right / step));
    for (long column = firstColumn; column <= lastColumn; ++column) {
        const auto x = static_cast<float>(
            std::floor(plane.originX + static_cast<double>(column) * step * unit) + 0.5);
        glVertex2f(x, static_cast<float>(box.y));
        glVertex2f(x, static_cast<float>(box.y + box.height));
    }
    const auto firstRow = static_cast<long>(std::ceil(bottom / step));
    const auto lastRow = static_cast<long>(std::floor(top / step));
    for (long row = firstRow; row <= lastRow; ++row) {
        const auto y = static_cast<float>(
            std::floor(plane.originY + static_cast<double>(row) * step * unit) + 0.5);
        glVertex2f(static_cast<float>(box.x), y);
        glVertex2f(static_cast<float>(box.x + box.width), y);
    }
    glEnd();
    // The axis the profile turns about: radius 0.
    const auto axis = static_cast<float>(std::floor(plane.originX) + 0.5);
    colour(AXIS);
    glBegin(GL_LINES);
    glVertex2f(axis, static_cast<float>(box.y));
    glVertex2f(axis, static_cast<float>(box.y + box.height));
    glEnd();
}

void drawPolygon(const PanelPlane& plane, const Profile& profile)
{
    colour(POLYGON);
    glBegin(GL_LINE_STRIP);
    for (const ProfilePoint& point : profilePoints(profile)) {
        glVertex2fv(pixelOf(plane, point).data());
    }
    glEnd();
}

// The same curve the surface turns, from a one-dimensional evaluator over
// the same points; over it, thicker and in a colour of their own, the parts
// that overhang, from the same evaluator over their part of the parameter.
void drawCurve(const PanelPlane& plane, const Profile& profile, float width,
               const OverhangRanges* overhangs)
{
    // Three floats per point for GL_MAP1_VERTEX_3, with z left at 0. The array is sized for the
    // largest profile, so any count fits.
    std::array<float, std::size_t{PROFILE_MAX_POINTS}* 3> points = {};
    std::size_t at = 0;
    for (const ProfilePoint& point : profilePoints(profile)) {
        points.at(at) = point.radius;
        points.at(at + 1) = point.height;
        at += 3;
    }
    glPushMatrix();
    // The evaluator works in plane units, and this transform maps them to pixels. It matches
    // panelPixelOf without that function's rounding to pixel centres.
    glTranslated(plane.originX, plane.originY, 0.0);
    glScaled(plane.pixelsPerUnit, plane.pixelsPerUnit, 1.0);
    // profile.count control points give a curve of degree count - 1 over u in 0..1.
    glMap1f(GL_MAP1_VERTEX_3, 0.0F, 1.0F, 3, profile.count, points.data());
    glEnable(GL_MAP1_VERTEX_3);
    glMapGrid1f(CURVE_PIECES, 0.0F, 1.0F);
    glLineWidth(width);
    colour(CURVE);
    glEvalMesh1(GL_LINE, 0, CURVE_PIECES);
    if (overhangs != nullptr) {
        // One pixel wider, so it covers the curve drawn beneath.
        glLineWidth(width + 1.0F);
        colour(OVERHANG);
        for (int i = 0; i < overhangs->count; ++i) {
            const CurveRange& range = overhangs->range.at(static_cast<std::size_t>(i));
            // Pieces in proportion to the range's share of the parameter, at least one. For
            // example, a range from 0.2 to 0.35 gives ceil(0.15 * 128) = 20.
            const int pieces =
                std::max(1, static_cast<int>(std::ceil((range.to - range.from) * CURVE_PIECES)));
            // Only the grid changes; the map loaded above still applies, so the overhang follows
            // the drawn curve exactly.
            glMapGrid1d(pieces, range.from, range.to);
            glEvalMesh1(GL_LINE, 0, pieces);
        }
    }
    glDisable(GL_MAP1_VERTEX_3);
    glPopMatrix();
}

using FigureLine = std::array<char, 48>;

// The maker's figures as five short lines, top to bottom, or one line when
// the options make no piece of this profile.
int figureLines(const PanelFigures& shown, std::array<FigureLine, PANEL_FIGURE_LINES>& lines)
{
    // Volume is held in cubic millimetres; for example, 250000 shows as 250.0 cm³.
    constexpr double MM3_PER_CM3 = 1000.0;
    const PrintFigures& figures = shown.figures;
    // Only one line when nothing can be made; drawFigures draws as many lines as this returns.
    if (!shown.made) {
        std::snprintf(lines[0].data(), lines[0].size(), "cannot print");
        return 1;
    }
    std::snprintf(lines[0].data(), lines[0].size(), "%.1f mm tall", figures.tallMm);
    std::snprintf(lines[1].data(), lines[1].size(), "%.1f mm wide", figures.wideMm);
    std::snprintf(lines[2].data(), lines[2].size(), "base %.1f mm", figures.baseMm);
    std::snprintf(lines[3].data(), lines[3].size(), "%.1f cm\u00b3",
                  figures.volumeMm3 / MM3_PER_CM3);
    // The last line shows either the overhang angle rounded to whole degrees or that there is
    // none.
    if (figures.overhangs) {
        std::snprintf(lines[4].data(), lines[4].size(), "overhang %.0f\u00b0",
                      figures.overhangDegrees);
    } else {
        std::snprintf(lines[4].data(), lines[4].size(), "no overhang");
    }
    return PANEL_FIGURE_LINES;
}

// The figures in the band under the grid, on a backing of their own, a
// line each from the band's top.
void drawFigures(const PixelBox& panel, const PanelFigures& shown, const PanelSizes& sizes)
{
    std::array<FigureLine, PANEL_FIGURE_LINES> lines = {};
    const int count = figureLines(shown, lines);
    const auto height = static_cast<float>(sizes.digitHeight);
    const auto step = static_cast<float>(sizes.figureStep);
    // The space a step leaves beside a digit's height, used also as the left inset.
    const float margin = step - height;
    const PixelBox grid = panelGrid(panel);
    colour(FIGURES_BACK);
    // The backing covers the band from the panel's bottom up to the grid's bottom edge.
    fillBox({panel.x, panel.y, panel.width, grid.y - panel.y});
    colour(FIGURES);
    const auto left = static_cast<float>(panel.x) + margin + 0.5F;
    for (int i = 0; i < count; ++i) {
        const float y = static_cast<float>(grid.y) - static_cast<float>(i + 1) * step + 0.5F;
        drawStrokeText(lines.at(static_cast<std::size_t>(i)).data(), left, y, height);
    }
}

void drawPoints(const PanelPlane& plane, const Profile& profile, const PanelMarks& marks,
                const PanelSizes& sizes)
{
    // The chosen point is drawn first at its own size, and the ordinary point is drawn over it
    // afterwards.
    if (marks.selected >= 0) {
        glPointSize(sizes.selectedSize);
        colour(SELECTED);
        glBegin(GL_POINTS);
        glVertex2fv(
            pixelOf(plane, profile.points.at(static_cast<std::size_t>(marks.selected))).data());
        glEnd();
    }
    glPointSize(sizes.pointSize);
    colour(POINT);
    glBegin(GL_POINTS);
    for (const ProfilePoint& point : profilePoints(profile)) {
        glVertex2fv(pixelOf(plane, point).data());
    }
    glEnd();
    if (marks.hovered >= 0) {
        const std::array<float, 2> at =
            pixelOf(plane, profile.points.at(static_cast<std::size_t>(marks.hovered)));
        // The square's half side is half the chosen size plus a line width, so it clears a chosen
        // marker on the same point.
        const float half = sizes.selectedSize / 2.0F + sizes.lineWidth;
        colour(HOVERED);
        glBegin(GL_LINE_LOOP);
        glVertex2f(at[0] - half, at[1] - half);
        glVertex2f(at[0] + half, at[1] - half);
        glVertex2f(at[0] + half, at[1] + half);
        glVertex2f(at[0] - half, at[1] + half);
        glEnd();
    }
}

// A number in the fewest digits that read back as it.
template <typename Number>
std::string_view numberText(Number value, NumberText& text)
{
    // std::to_chars without a format gives the shortest text that reads back to the same value,
    // and plain decimal for whole numbers.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return {text.data(), static_cast<std::size_t>(end - text.data())};
}

// Each point's number where placePointNumbers puts it.
void drawNumbers(const PanelPlane& plane, const Profile& profile, const PanelSizes& sizes)
{
    colour(NUMBER);
    std::array<LabelBox, PROFILE_MAX_POINTS> placed = {};
    // Positions come from placePointNumbers, the same layout any other caller of it gets.
    placePointNumbers(plane, profile, sizes, placed);
    NumberText text = {};
    const auto points = static_cast<std::size_t>(profile.count);
    for (std::size_t i = 0; i < points; ++i) {
        drawStrokeText(numberText(i, text), placed.at(i).left, placed.at(i).bottom,
                       static_cast<float>(sizes.digitHeight));
    }
}

// The values of the grid's lines, every few lines, along the bottom (the
// radius) and the left edge (the height).
void drawTicks(const PixelBox& box, const PanelPlane& plane, const PanelSizes& sizes)
{
    const auto height = static_cast<float>(sizes.digitHeight);
    colour(TICK);
    NumberText text = {};
    // eachTickLabel hands over each value with its position; the one text buffer is reused for
    // every label.
    eachTickLabel(box, plane, height, [&text, height](long value, float left, float bottom) {
        drawStrokeText(numberText(value, text), left, bottom, height);
    });
}

// The chosen point's radius and height, as its file would hold them, at
// the panel's top right.
void drawChosenPoint(const PixelBox& box, const ProfilePoint& point, const PanelSizes& sizes)
{
    // The gap between the two numbers is one digit height, the same gap chosenPointBox measures,
    // so the two must change together.
    const auto height = static_cast<float>(sizes.digitHeight);
    NumberText radiusText = {};
    NumberText heightText = {};
    const std::string_view radius = numberText(point.radius, radiusText);
    const std::string_view up = numberText(point.height, heightText);
    const LabelBox place = chosenPointBox(box, point, sizes);
    colour(SELECTED);
    drawStrokeText(radius, place.left, place.bottom, height);
    drawStrokeText(up, place.left + strokeTextWidth(radius, height) + height, place.bottom, height);
}

}  // namespace

// Whole numbers through the same formatting as the panel's own labels.
std::string_view wholeNumberText(long value, NumberText& text) { return numberText(value, text); }

// The box holding both numbers: its right edge sits two digit heights inside the box's right, and
// its bottom two digit heights below the top, both on pixel centres. For example, a box at 0 that
// is 400 wide and 600 tall, with digit height 12 and text 60 wide, gives left 316.5 and bottom
// 576.5.
LabelBox chosenPointBox(const PixelBox& box, const ProfilePoint& point, const PanelSizes& sizes)
{
    const auto height = static_cast<float>(sizes.digitHeight);
    NumberText text = {};
    // A digit's height between the two numbers.
    const float width = strokeTextWidth(numberText(point.radius, text), height) + height +
                        strokeTextWidth(numberText(point.height, text), height);
    const float left =
        std::floor(static_cast<float>(box.x + box.width) - width - 2.0F * height) + 0.5F;
    const float bottom = std::floor(static_cast<float>(box.y + box.height) - 2.0F * height) + 0.5F;
    return {left, bottom, left + width, bottom + height};
}

void placePointNumbers(const PanelPlane& plane, const Profile& profile, const PanelSizes& sizes,
                       std::span<LabelBox> boxes)
{
    const auto height = static_cast<float>(sizes.digitHeight);
    // Numbers keep 2 pixels clear of a chosen-size marker; for example, a chosen size of 10 gives
    // an offset of 7.
    const float offset = sizes.selectedSize / 2.0F + 2.0F;
    NumberText text = {};
    // Capped at the span's size, so a span shorter than the profile is never overrun.
    const std::size_t points = std::min(static_cast<std::size_t>(profile.count), boxes.size());
    for (std::size_t i = 0; i < points; ++i) {
        const std::array<float, 2> at = pixelOf(plane, profile.points.at(i));
        const std::string_view digits = numberText(i, text);
        // Each box is placed knowing only the boxes of the points before it.
        boxes[i] = placeLabel(
            boxes.first(i), at[0], at[1],
            {.width = strokeTextWidth(digits, height), .height = height, .offset = offset});
    }
}

std::array<float, 2> panelPixelOf(const PanelPlane& plane, double radius, double height)
{
    // Floor then + 0.5 puts every point on a pixel centre. For example, origin (40, 20), 100
    // pixels per unit, radius 0.5 and height 1.25 give (90.5, 145.5).
    return {static_cast<float>(std::floor(plane.originX + radius * plane.pixelsPerUnit)) + 0.5F,
            static_cast<float>(std::floor(plane.originY + height * plane.pixelsPerUnit)) + 0.5F};
}

void enterPanelState(const PixelBox& panel)
{
    // Every attribute group is saved, so the viewport, scissor, enables, widths and colours set
    // afterwards can all be restored.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(panel.x, panel.y, panel.width, panel.height);
    // The scissor keeps clears, fills and wide lines inside the panel, which the viewport alone
    // does not clip.
    glScissor(panel.x, panel.y, panel.width, panel.height);
    glEnable(GL_SCISSOR_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // A projection in window pixels over the panel's box, matching the coordinates panelPixelOf
    // gives.
    glOrtho(panel.x, panel.x + panel.width, panel.y, panel.y + panel.height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_MAP2_VERTEX_3);
    glDisable(GL_MAP2_TEXTURE_COORD_2);
    glDisable(GL_AUTO_NORMAL);
    // Fill mode is set so the plane and backings are filled whatever polygon mode was current.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void drawProfilePanel(const PanelLayout& layout, const PanelPlane& plane, const Profile& profile,
                      const PanelMarks& marks, const PanelFigures& figures)
{
    const PixelBox& panel = layout.panel;
    const PanelSizes sizes = panelSizes(panel.height);
    // Figures and overhang marks are drawn only when they were worked out for this same profile,
    // so figures from before an edit are never shown against it.
    const bool current = figures.current && sameProfile(figures.of, profile);
    const bool marked = figures.marked && sameProfile(figures.marksOf, profile);
    enterPanelState(panel);
    colour(PLANE);
    fillBox(panel);
    // The draw order gives the stacking: plane, grid, figures band, polygon, curve, ticks,
    // numbers, the chosen point's values, points, and last the edge strip.
    drawGrid(panel, plane);
    glLineWidth(sizes.lineWidth);
    if (current) {
        drawFigures(panel, figures, sizes);
    }
    drawPolygon(plane, profile);
    drawCurve(plane, profile, sizes.curveWidth, marked ? &figures.overhangs : nullptr);
    // drawCurve leaves its own width set, so the line width is set again for the later lines.
    glLineWidth(sizes.lineWidth);
    drawTicks(panelGrid(panel), plane, sizes);
    // The numbers under the points, so that no number hides a point.
    drawNumbers(plane, profile, sizes);
    if (marks.selected >= 0) {
        drawChosenPoint(panel, profile.points.at(static_cast<std::size_t>(marks.selected)), sizes);
    }
    drawPoints(plane, profile, marks, sizes);
    colour(EDGE_DARK);
    // A strip lineWidth pixels wide along the panel's right edge separates it from the vase.
    fillBox({panel.x + panel.width - static_cast<int>(sizes.lineWidth), panel.y,
             static_cast<int>(sizes.lineWidth), panel.height});
    leaveFlatDrawing();
    // The viewport goes back to the whole window: the panel and vase side by side, at the vase's
    // height.
    glViewport(0, 0, layout.panel.width + layout.vase.width, layout.vase.height);
}
