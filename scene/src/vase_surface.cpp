// The vase: four evaluator patches, one per quarter turn about +Y.
#include <GL/gl.h>

#include "scene/vase_scene.h"
#include "view/view_control.h"

namespace {

constexpr float QUARTER_TURN = 90.0F;
constexpr float CONTROL_POINT_SIZE = 5.0F;

}  // namespace

// Each profile row becomes a cubic arc from (r, y, 0) on +X to (0, y, r) on +Z.
void fillControlNet(ControlNet& net)
{
    for (int row = 0; row < PROFILE_ROWS; ++row) {
        const float r = vaseProfile[row].radius;
        const float y = vaseProfile[row].height;
        const float a = r * ARC_HANDLE;
        net[row] = {{{r, y, 0.0F}, {r, y, a}, {a, y, r}, {0.0F, y, r}}};
    }
}

// Draws the whole vase under the current matrix and leaves the matrix as it was.
void drawVase()
{
    glPushMatrix();
    drawVaseQuarter();
    for (int quarter = 1; quarter < 4; ++quarter) {
        glRotatef(QUARTER_TURN, 0.0F, 1.0F, 0.0F);
        drawVaseQuarter();
    }
    glPopMatrix();
}

// Rebuilds the net and lets OpenGL evaluate it into this frame's mesh; the
// normals come from the evaluator's derivatives.
void drawVaseQuarter()
{
    glPushMatrix();
    ControlNet net;
    fillControlNet(net);
    glMap2f(GL_MAP2_VERTEX_3, 0.0F, 1.0F, POINT_FLOATS, ARC_POINTS, 0.0F, 1.0F,
            POINT_FLOATS * ARC_POINTS, PROFILE_ROWS, net[0][0].data());
    glEnable(GL_MAP2_VERTEX_3);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    const SceneState& scene = sceneState();
    glMapGrid2f(scene.uSteps, 0.0F, 1.0F, scene.vSteps, 0.0F, 1.0F);
    glEvalMesh2(scene.wireframe != 0 ? GL_LINE : GL_FILL, 0, scene.uSteps, 0, scene.vSteps);
    if (scene.showControlPoints != 0) {
        drawControlPoints(net);
    }
    glPopMatrix();
}

// The 40 points of one quarter's net, white, unlit and untextured.
void drawControlPoints(const ControlNet& net)
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glPointSize(CONTROL_POINT_SIZE);
    glColor4fv(colorWhite());
    glBegin(GL_POINTS);
    for (const ControlRow& row : net) {
        for (const ControlPoint& point : row) {
            glVertex3fv(point.data());
        }
    }
    glEnd();
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
}
