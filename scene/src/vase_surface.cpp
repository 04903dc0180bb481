// The vase: four evaluator patches, one per quarter turn about +Y, over the
// working profile's rows.
#include <GL/gl.h>

#include <array>
#include <cstddef>

#include "scene/vase_state.h"
#include "vase_overlays.h"
#include "view/view_control.h"

namespace {

constexpr float QUARTER_TURN = 90.0F;
constexpr float CONTROL_POINT_SIZE = 5.0F;
constexpr float SELECTED_POINT_SIZE = 9.0F;
constexpr std::array<float, 4> SELECTED_COLOUR = {1.0F, 0.45F, 0.15F, 1.0F};

void drawRowPoints(const ControlRow& row)
{
    for (const ControlPoint& point : row) {
        glVertex3fv(point.data());
    }
}

// One quarter's points of the net, unlit and untextured: white, and the
// chosen profile point's row larger and orange.
void drawControlPoints(const ControlNet& net, int rows, int selected)
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glPointSize(CONTROL_POINT_SIZE);
    glColor4fv(colorWhite());
    glBegin(GL_POINTS);
    for (int row = 0; row < rows; ++row) {
        if (row != selected) {
            drawRowPoints(net.at(static_cast<std::size_t>(row)));
        }
    }
    glEnd();
    if (selected >= 0 && selected < rows) {
        glPointSize(SELECTED_POINT_SIZE);
        glColor4fv(SELECTED_COLOUR.data());
        glBegin(GL_POINTS);
        drawRowPoints(net.at(static_cast<std::size_t>(selected)));
        glEnd();
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
}

constexpr int TEXTURE_COORDS = 2;
constexpr std::size_t TEXTURE_NET_FLOATS =
    static_cast<std::size_t>(LAYING_MAX_ORDER) * LAYING_MAX_ORDER * TEXTURE_COORDS;
using TextureNet = std::array<float, TEXTURE_NET_FLOATS>;

// The quarter's share of the picture as the evaluators lay it: s up the
// profile (v), t across the quarter's span along the arc (u), each by the
// laying's polynomial, which GL evaluates at every point of the grid.
void mapQuarterTexture(const VaseState& state, const TextureLaying& laying, int quarter)
{
    const QuarterSpan span = quarterTextureSpan(state.scene.textureWrap, quarter);
    TextureNet net = {};
    std::size_t at = 0;
    for (int j = 0; j < laying.alongOrder; ++j) {
        for (int i = 0; i < laying.acrossOrder; ++i) {
            const double across = laying.across.at(static_cast<std::size_t>(i));
            net.at(at++) = static_cast<float>(laying.along.at(static_cast<std::size_t>(j)));
            net.at(at++) = static_cast<float>(span.from + (across * (span.to - span.from)));
        }
    }
    glMap2f(GL_MAP2_TEXTURE_COORD_2, 0.0F, 1.0F, TEXTURE_COORDS, laying.acrossOrder, 0.0F, 1.0F,
            TEXTURE_COORDS * laying.acrossOrder, laying.alongOrder, net.data());
}

// The surface of one quarter; the cutaway takes the first away. Under the
// grid's lines the surface steps back, so that the lines are never half
// hidden in it.
void drawQuarterSurface(const SceneState& scene, int quarter)
{
    if (quarter == 0 && overlayShown(scene, OVERLAY_CUTAWAY)) {
        return;
    }
    const bool lined = overlayShown(scene, OVERLAY_ISO_LINES) && scene.wireframe == 0;
    if (lined) {
        glPolygonOffset(1.0F, 1.0F);
        glEnable(GL_POLYGON_OFFSET_FILL);
    }
    glEvalMesh2(scene.wireframe != 0 ? GL_LINE : GL_FILL, 0, scene.uSteps, 0, scene.vSteps);
    if (lined) {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// Rebuilds the net and lets OpenGL evaluate it into this frame's mesh; the
// normals come from the evaluator's derivatives.
void drawVaseQuarter(const VaseState& state, const TextureLaying& laying, int quarter)
{
    glPushMatrix();
    mapQuarterTexture(state, laying, quarter);
    ControlNet net;
    fillControlNet(state.editor.working, net);
    const int rows = state.editor.working.count;
    glMap2f(GL_MAP2_VERTEX_3, 0.0F, 1.0F, POINT_FLOATS, ARC_POINTS, 0.0F, 1.0F,
            POINT_FLOATS * ARC_POINTS, rows, net[0][0].data());
    glEnable(GL_MAP2_VERTEX_3);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    const SceneState& scene = state.scene;
    glMapGrid2f(scene.uSteps, 0.0F, 1.0F, scene.vSteps, 0.0F, 1.0F);
    drawQuarterSurface(scene, quarter);
    if (scene.showControlPoints != 0) {
        drawControlPoints(net, rows, state.editor.selected);
    }
    glPopMatrix();
}

}  // namespace

// Each profile row becomes a cubic arc from (r, y, 0) on +X to (0, y, r) on +Z.
void fillControlNet(const Profile& profile, ControlNet& net)
{
    std::size_t row = 0;
    for (const ProfilePoint& point : profilePoints(profile)) {
        const float r = point.radius;
        const float y = point.height;
        const float a = r * ARC_HANDLE;
        net.at(row++) = {{{r, y, 0.0F}, {r, y, a}, {a, y, r}, {0.0F, y, r}}};
    }
}

// Draws the whole vase under the current matrix and leaves the matrix as it
// was. Cut away, its inside shows: lit from its own side, as the outside is.
void drawVase(const VaseState& state)
{
    const bool cut = overlayShown(state.scene, OVERLAY_CUTAWAY);
    if (cut) {
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    }
    glPushMatrix();
    // Fitted after the event that changed the profile, not here.
    const TextureLaying& laying = state.laying.laying;
    drawVaseQuarter(state, laying, 0);
    for (int quarter = 1; quarter < MESH_QUARTERS; ++quarter) {
        glRotatef(QUARTER_TURN, 0.0F, 1.0F, 0.0F);
        drawVaseQuarter(state, laying, quarter);
    }
    glPopMatrix();
    drawSurfaceOverlays(state);
    if (cut) {
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    }
    drawNetNumbers(state);
}
