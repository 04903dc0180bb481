// The overlays drawn on the vase itself, a quarter at a time under the
// quarter's matrix: the control net, the evaluator grid's lines, the
// normals and the circle of latitude at t.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "profile/de_casteljau.h"
#include "scene_colours.h"
#include "vase_overlays.h"

namespace {

constexpr Colour GRID_LINES = {0.08F, 0.08F, 0.1F};
constexpr Colour NORMALS = {0.25F, 1.0F, 0.35F};
constexpr Colour LATITUDE = {1.0F, 0.0F, 1.0F};
// The normals' length, in the vase's units.
constexpr double NORMAL_LENGTH = 0.45;
// The circle of latitude stands this much outside the surface, so that the
// surface never hides its near half.
constexpr float LATITUDE_LIFT = 1.01F;
constexpr int LATITUDE_PIECES = 32;
constexpr float QUARTER_TURN_DEGREES = 90.0F;
// A dense grid's lines and normals are drawn every few steps: no more than
// this many each way on a quarter, which still read apart, and cost little
// beside the surface.
constexpr int MOST_LINES = 40;

int lineStride(int steps) { return std::max(1, (steps + MOST_LINES - 1) / MOST_LINES); }

// Flat colour, no texture, no evaluated surface: lines over the vase.
void enterLineState(float width)
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_EVAL_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // Unlit, untextured lines need no normals and no texture coordinates:
    // the evaluator is spared them.
    glDisable(GL_AUTO_NORMAL);
    glDisable(GL_NORMALIZE);
    glDisable(GL_MAP2_TEXTURE_COORD_2);
    glLineWidth(width);
}

void drawNet(const ControlNet& net, int rows)
{
    for (int row = 0; row < rows; ++row) {
        glBegin(GL_LINE_STRIP);
        for (const ControlPoint& point : net.at(static_cast<std::size_t>(row))) {
            glVertex3fv(point.data());
        }
        glEnd();
    }
    for (std::size_t column = 0; column < ARC_POINTS; ++column) {
        glBegin(GL_LINE_STRIP);
        for (int row = 0; row < rows; ++row) {
            glVertex3fv(net.at(static_cast<std::size_t>(row)).at(column).data());
        }
        glEnd();
    }
}

}  // namespace

ArcAt arcAt(double u)
{
    const double h = ARC_HANDLE;
    const double s = 1.0 - u;
    // Control points (1, 0), (1, h), (h, 1), (0, 1).
    const double x = s * s * s + 3.0 * u * s * s + 3.0 * u * u * s * h;
    const double z = 3.0 * u * s * s * h + 3.0 * u * u * s + u * u * u;
    const double tangentX = 3.0 * (u * u * (0.0 - h) + 2.0 * u * s * (h - 1.0));
    const double tangentZ = 3.0 * (s * s * h + 2.0 * u * s * (1.0 - h));
    return {x, z, tangentX, tangentZ};
}

namespace {

// A point of the first quarter as the quarter `quarter` turns it about +Y,
// a quarter turn each: coordinates swapped and negated, as glRotatef turns
// the surface, so that all four quarters go in one batch of lines.
void quarterVertex(int quarter, double x, double y, double z)
{
    for (int turn = 0; turn < quarter; ++turn) {
        const double turnedX = z;
        z = -x;
        x = turnedX;
    }
    glVertex3d(x, y, z);
}

// A row of the grid: the profile's point at v.
CurvePoint rowAt(const Profile& profile, int j, int steps)
{
    DeCasteljau row;
    buildDeCasteljau(profile, static_cast<double>(j) / steps, row);
    return row.point;
}

// The grid's lines of constant v, then of constant u, every stride steps and
// at both ends, on all four quarters, as one batch: the surface's own points
// worked out here in double precision rather than by the evaluator, which
// would draw each short strip on its own.
void drawGridLines(const VaseState& state)
{
    const SceneState& scene = state.scene;
    const int uStride = lineStride(scene.uSteps);
    const int vStride = lineStride(scene.vSteps);
    const auto onLine = [](int index, int stride, int steps) {
        return index % stride == 0 || index == steps;
    };
    glBegin(GL_LINES);
    CurvePoint below = rowAt(state.editor.working, 0, scene.vSteps);
    for (int j = 0; j <= scene.vSteps; ++j) {
        const CurvePoint row = rowAt(state.editor.working, j, scene.vSteps);
        ArcAt before = arcAt(0.0);
        for (int i = 0; i <= scene.uSteps; ++i) {
            const ArcAt arc = arcAt(static_cast<double>(i) / scene.uSteps);
            for (int quarter = 0; quarter < 4; ++quarter) {
                if (i > 0 && onLine(j, vStride, scene.vSteps)) {
                    quarterVertex(quarter, row.radius * before.x, row.height,
                                  row.radius * before.z);
                    quarterVertex(quarter, row.radius * arc.x, row.height, row.radius * arc.z);
                }
                // The line at u = 1 is the next quarter's at u = 0.
                if (j > 0 && i < scene.uSteps && onLine(i, uStride, scene.uSteps)) {
                    quarterVertex(quarter, below.radius * arc.x, below.height,
                                  below.radius * arc.z);
                    quarterVertex(quarter, row.radius * arc.x, row.height, row.radius * arc.z);
                }
            }
            before = arc;
        }
        below = row;
    }
    glEnd();
}

// At each grid point (every stride steps) of every quarter, the outward
// normal: the arc's outward side turned by the profile's slope, R'(v)
// against Y'(v).
void drawNormals(const VaseState& state)
{
    const SceneState& scene = state.scene;
    DeCasteljau row;
    const int uStride = lineStride(scene.uSteps);
    const int vStride = lineStride(scene.vSteps);
    glBegin(GL_LINES);
    for (int j = 0; j <= scene.vSteps; j += vStride) {
        buildDeCasteljau(state.editor.working, static_cast<double>(j) / scene.vSteps, row);
        const auto [radius, height] = row.point;
        const auto [slopeR, slopeY] = row.tangent;
        for (int i = 0; i <= scene.uSteps; i += uStride) {
            const ArcAt arc = arcAt(static_cast<double>(i) / scene.uSteps);
            const double turn = arc.x * arc.tangentZ - arc.z * arc.tangentX;
            const std::array<double, 3> normal = {arc.tangentZ * slopeY, -slopeR * turn,
                                                  -arc.tangentX * slopeY};
            const double length = std::hypot(normal[0], normal[1], normal[2]);
            if (length == 0.0) {
                continue;
            }
            const double scale = NORMAL_LENGTH / length;
            for (int quarter = 0; quarter < 4; ++quarter) {
                quarterVertex(quarter, radius * arc.x, height, radius * arc.z);
                quarterVertex(quarter, radius * arc.x + normal[0] * scale,
                              height + normal[1] * scale, radius * arc.z + normal[2] * scale);
            }
        }
    }
    glEnd();
}

// The surface's own row at t, a hair outside it: the arc the evaluator
// turns, scaled to R(t) at height Y(t), loaded for glEvalMesh1.
void loadLatitude(const VaseState& state)
{
    DeCasteljau construction;
    buildDeCasteljau(state.editor.working, curveParameter(state.scene), construction);
    const auto r = static_cast<float>(construction.point.radius) * LATITUDE_LIFT;
    const auto y = static_cast<float>(construction.point.height);
    const float a = r * ARC_HANDLE;
    const std::array<float, std::size_t{ARC_POINTS}* POINT_FLOATS> arc = {r, y, 0.0F, r,    y, a,
                                                                          a, y, r,    0.0F, y, r};
    glMap1f(GL_MAP1_VERTEX_3, 0.0F, 1.0F, POINT_FLOATS, ARC_POINTS, arc.data());
    glEnable(GL_MAP1_VERTEX_3);
    glMapGrid1f(LATITUDE_PIECES, 0.0F, 1.0F);
}

}  // namespace

float overlayScale(int windowHeight)
{
    constexpr int BASE_HEIGHT = 300;
    return std::max(1.0F, std::floor(static_cast<float>(windowHeight) / BASE_HEIGHT));
}

void drawSurfaceOverlays(const VaseState& state)
{
    const SceneState& scene = state.scene;
    if ((scene.overlays & ~(OVERLAY_CIRCLE | OVERLAY_CUTAWAY)) == 0U) {
        return;
    }
    ControlNet net;
    fillControlNet(state.editor.working, net);
    const int rows = state.editor.working.count;
    const float scale = overlayScale(state.windowHeight);
    // One change of state for all four quarters.
    enterLineState(scale);
    const auto eachQuarter = [](const Colour& colour, const auto& draw) {
        glColor3fv(colour.data());
        glPushMatrix();
        for (int quarter = 0; quarter < 4; ++quarter) {
            draw();
            glRotatef(QUARTER_TURN_DEGREES, 0.0F, 1.0F, 0.0F);
        }
        glPopMatrix();
    };
    if (overlayShown(scene, OVERLAY_ISO_LINES)) {
        glColor3fv(GRID_LINES.data());
        drawGridLines(state);
    }
    if (overlayShown(scene, OVERLAY_NET)) {
        eachQuarter(NET_COLOUR, [&net, rows] { drawNet(net, rows); });
    }
    if (overlayShown(scene, OVERLAY_NORMALS)) {
        glColor3fv(NORMALS.data());
        drawNormals(state);
    }
    if (overlayShown(scene, OVERLAY_CONSTRUCTION)) {
        glLineWidth(2.0F * scale);
        loadLatitude(state);
        eachQuarter(LATITUDE, [] { glEvalMesh1(GL_LINE, 0, LATITUDE_PIECES); });
    }
    glPopAttrib();
}
