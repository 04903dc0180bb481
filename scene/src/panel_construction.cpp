// The de Casteljau construction at t over the panel: each level's polygon
// and points, from the control polygon's first division down to the point
// C(t), the tangent there, and beside each control point the Bernstein
// weight it has at t.
#include <GL/gl.h>

#include <array>
#include <cstddef>

#include "flat_drawing.h"
#include "profile/de_casteljau.h"
#include "scene_colours.h"
#include "stroke_text.h"
#include "vase_overlays.h"

namespace {

// The levels go from blue to green as they come down to the point.
constexpr Colour FIRST_LEVEL = {0.35F, 0.55F, 1.0F};
constexpr Colour LAST_LEVEL = {0.3F, 1.0F, 0.45F};
constexpr Colour POINT_ON_CURVE = {1.0F, 0.0F, 1.0F};
constexpr Colour TANGENT = {1.0F, 0.3F, 0.3F};
constexpr Colour WEIGHT = {1.0F, 0.84F, 0.3F};

void levelColour(int level, int levels)
{
    const float share =
        levels > 1 ? static_cast<float>(level - 1) / static_cast<float>(levels - 1) : 0.0F;
    glColor3f(FIRST_LEVEL[0] + share * (LAST_LEVEL[0] - FIRST_LEVEL[0]),
              FIRST_LEVEL[1] + share * (LAST_LEVEL[1] - FIRST_LEVEL[1]),
              FIRST_LEVEL[2] + share * (LAST_LEVEL[2] - FIRST_LEVEL[2]));
}

void vertexOf(const PanelPlane& plane, const CurvePoint& point)
{
    glVertex2fv(panelPixelOf(plane, point.radius, point.height).data());
}

void drawLevels(const PanelPlane& plane, const DeCasteljau& construction, float pointSize)
{
    const int last = construction.count - 1;
    for (int level = 1; level < last; ++level) {
        const auto& points = construction.levels.at(static_cast<std::size_t>(level));
        const auto count = static_cast<std::size_t>(construction.count - level);
        levelColour(level, last - 1);
        glBegin(GL_LINE_STRIP);
        for (std::size_t i = 0; i < count; ++i) {
            vertexOf(plane, points.at(i));
        }
        glEnd();
        glPointSize(pointSize);
        glBegin(GL_POINTS);
        for (std::size_t i = 0; i < count; ++i) {
            vertexOf(plane, points.at(i));
        }
        glEnd();
    }
}

// The tangent as far on each side of C(t) as C'(t) / n reaches: the last
// level's segment, twice.
void drawTangent(const PanelPlane& plane, const DeCasteljau& construction)
{
    const double degree = construction.count - 1;
    const CurvePoint& at = construction.point;
    const CurvePoint step = {construction.tangent.radius / degree,
                             construction.tangent.height / degree};
    glColor3fv(TANGENT.data());
    glBegin(GL_LINES);
    vertexOf(plane, {at.radius - step.radius, at.height - step.height});
    vertexOf(plane, {at.radius + step.radius, at.height + step.height});
    glEnd();
}

// Each control point's weight where panelLabels puts it.
void drawWeights(const VaseState& state, const DeCasteljau& construction, float height)
{
    glColor3fv(WEIGHT.data());
    PanelLabels labels;
    panelLabels(state, labels);
    WeightText text = {};
    const auto points = static_cast<std::size_t>(construction.count);
    for (std::size_t i = 0; i < points; ++i) {
        drawStrokeText(weightText(construction.weights.at(i), text), labels.weights.at(i).left,
                       labels.weights.at(i).bottom, height);
    }
}

}  // namespace

void drawPanelConstruction(const VaseState& state, const PanelLayout& layout,
                           const PanelPlane& plane)
{
    if (!overlayShown(state.scene, OVERLAY_CONSTRUCTION) || state.panelShown == 0) {
        return;
    }
    DeCasteljau construction;
    buildDeCasteljau(state.editor.working, curveParameter(state.scene), construction);
    const PanelSizes sizes = panelSizes(layout.panel.height);
    enterPanelState(layout.panel);
    glLineWidth(sizes.lineWidth);
    drawLevels(plane, construction, sizes.pointSize - sizes.lineWidth);
    drawTangent(plane, construction);
    drawWeights(state, construction, static_cast<float>(sizes.digitHeight));
    glPointSize(sizes.selectedSize);
    glColor3fv(POINT_ON_CURVE.data());
    glBegin(GL_POINTS);
    vertexOf(plane, construction.point);
    glEnd();
    leaveFlatDrawing();
    glViewport(0, 0, layout.panel.width + layout.vase.width, layout.vase.height);
}
