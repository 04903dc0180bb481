// The panel's picture: a dark plane with a grid and the axis, the control
// polygon, the curve the evaluators make of it, and the points, numbered
// from 0 at the base, the chosen one and the one under the pointer marked.
#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "profile_panel.h"

namespace {

using Colour = std::array<float, 3>;

constexpr Colour PLANE = {0.21F, 0.23F, 0.26F};
constexpr Colour EDGE = {0.12F, 0.13F, 0.15F};
constexpr Colour GRID = {0.27F, 0.29F, 0.33F};
constexpr Colour AXIS = {0.62F, 0.66F, 0.72F};
constexpr Colour POLYGON = {0.45F, 0.58F, 0.78F};
constexpr Colour CURVE = {1.0F, 0.84F, 0.3F};
constexpr Colour POINT = {1.0F, 1.0F, 1.0F};
constexpr Colour SELECTED = {1.0F, 0.45F, 0.15F};
constexpr Colour HOVERED = {0.2F, 0.95F, 1.0F};
constexpr Colour NUMBER = {0.86F, 0.89F, 0.93F};

// Straight pieces of the drawn curve: smooth at any size the panel takes.
constexpr int CURVE_PIECES = 128;
// Grid lines never closer than this many pixels.
constexpr double GRID_SPACING_PIXELS = 14.0;

// 1, 2, 5, 10, 20, 50 ... units: the first whose lines are far enough apart.
double gridStep(double pixelsPerUnit)
{
    double step = 1.0;
    for (int i = 0; i < 12 && step * pixelsPerUnit < GRID_SPACING_PIXELS; ++i) {
        step *= (i % 3 == 1) ? 2.5 : 2.0;
    }
    return step;
}

void colour(const Colour& rgb) { glColor3fv(rgb.data()); }

// The window pixel a point of the plane falls in, at its centre.
std::array<float, 2> pixelOf(const PanelPlane& plane, const ProfilePoint& point)
{
    return {
        static_cast<float>(std::floor(plane.originX + point.radius * plane.pixelsPerUnit)) + 0.5F,
        static_cast<float>(std::floor(plane.originY + point.height * plane.pixelsPerUnit)) + 0.5F};
}

void fillBox(const PixelBox& box)
{
    glRectf(static_cast<float>(box.x), static_cast<float>(box.y),
            static_cast<float>(box.x + box.width), static_cast<float>(box.y + box.height));
}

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
    for (double r = std::ceil(left / step) * step; r <= right; r += step) {
        const auto x = static_cast<float>(std::floor(plane.originX + r * unit) + 0.5);
        glVertex2f(x, static_cast<float>(box.y));
        glVertex2f(x, static_cast<float>(box.y + box.height));
    }
    for (double h = std::ceil(bottom / step) * step; h <= top; h += step) {
        const auto y = static_cast<float>(std::floor(plane.originY + h * unit) + 0.5);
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
// the same points.
void drawCurve(const PanelPlane& plane, const Profile& profile, float width)
{
    std::array<float, PROFILE_MAX_POINTS* 3> points = {};
    for (std::size_t i = 0; i < static_cast<std::size_t>(profile.count); ++i) {
        points.at(i * 3) = profile.points.at(i).radius;
        points.at(i * 3 + 1) = profile.points.at(i).height;
    }
    glPushMatrix();
    glTranslated(plane.originX, plane.originY, 0.0);
    glScaled(plane.pixelsPerUnit, plane.pixelsPerUnit, 1.0);
    glMap1f(GL_MAP1_VERTEX_3, 0.0F, 1.0F, 3, profile.count, points.data());
    glEnable(GL_MAP1_VERTEX_3);
    glMapGrid1f(CURVE_PIECES, 0.0F, 1.0F);
    glLineWidth(width);
    colour(CURVE);
    glEvalMesh1(GL_LINE, 0, CURVE_PIECES);
    glDisable(GL_MAP1_VERTEX_3);
    glPopMatrix();
}

void drawPoints(const PanelPlane& plane, const Profile& profile, const PanelMarks& marks,
                const PanelSizes& sizes)
{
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

// Each point's number to its upper right.
void drawNumbers(const PanelPlane& plane, const Profile& profile, const PanelSizes& sizes)
{
    colour(NUMBER);
    const float offset = sizes.selectedSize / 2.0F + 2.0F;
    for (int i = 0; i < profile.count; ++i) {
        const std::array<float, 2> at =
            pixelOf(plane, profile.points.at(static_cast<std::size_t>(i)));
        drawDigits(i, std::floor(at[0] + offset) + 0.5F, std::floor(at[1] + offset / 2.0F) + 0.5F,
                   static_cast<float>(sizes.digitHeight));
    }
}

// Window pixels over the panel, flat colour, nothing drawn outside it.
void enterPanelState(const PixelBox& panel)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(panel.x, panel.y, panel.width, panel.height);
    glScissor(panel.x, panel.y, panel.width, panel.height);
    glEnable(GL_SCISSOR_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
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
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void leavePanelState()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

}  // namespace

void drawProfilePanel(const PanelLayout& layout, const PanelPlane& plane, const Profile& profile,
                      const PanelMarks& marks)
{
    const PixelBox& panel = layout.panel;
    const PanelSizes sizes = panelSizes(panel.height);
    enterPanelState(panel);
    colour(PLANE);
    fillBox(panel);
    drawGrid(panel, plane);
    glLineWidth(sizes.lineWidth);
    drawPolygon(plane, profile);
    drawCurve(plane, profile, sizes.curveWidth);
    glLineWidth(sizes.lineWidth);
    // The numbers under the points, so that no number hides a point.
    drawNumbers(plane, profile, sizes);
    drawPoints(plane, profile, marks, sizes);
    colour(EDGE);
    fillBox({panel.x + panel.width - static_cast<int>(sizes.lineWidth), panel.y,
             static_cast<int>(sizes.lineWidth), panel.height});
    leavePanelState();
    glViewport(0, 0, layout.panel.width + layout.vase.width, layout.vase.height);
}
