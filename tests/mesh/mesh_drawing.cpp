#include "mesh_drawing.h"

#include <GL/gl.h>

#include <vector>

#include "scene/vase_scene.h"
#include "testkit/offscreen.h"
#include "testkit/stand_in_window.h"
#include "view/view_control.h"

namespace {

std::array<float, 3> modelPoint(const std::array<float, 3>& p, const FileFrame& frame)
{
    const double scale = frame.unitsPerModelUnit;
    // Standing on +Z: the file's (x, y, z) is the vase's (x, -z, y).
    const std::array<double, 3> upright = frame.zUp ? std::array<double, 3>{p[0], p[2], -p[1]}
                                                    : std::array<double, 3>{p[0], p[1], p[2]};
    return {static_cast<float>(upright[0] / scale),
            static_cast<float>(upright[1] / scale + frame.lowest),
            static_cast<float>(upright[2] / scale)};
}

// The window lights the side its evaluator's normal faces, which is the
// inside (dP/du x dP/dv turns inward), with its one light behind the vase;
// the files' normals face out, so they are turned in to light the same way.
std::array<float, 3> windowNormal(const std::array<float, 3>& n, const FileFrame& frame)
{
    return frame.zUp ? std::array<float, 3>{-n[0], -n[2], n[1]}
                     : std::array<float, 3>{-n[0], -n[1], -n[2]};
}

}  // namespace

RgbImage drawReadMesh(const ReadMesh& mesh, const FileFrame& frame, const char* viewKeys,
                      Sampling sampling)
{
    TestVase test;
    offscreen::startProgram(test, nullptr);
    stand_in::type(test, viewKeys);
    std::vector<std::array<float, 3>> points;
    std::vector<std::array<float, 3>> normals;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        points.push_back(modelPoint(mesh.positions[i], frame));
        normals.push_back(windowNormal(mesh.normals[i], frame));
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (mesh.texCoords.empty()) {
        // One texel of the plain colour, everywhere: lit as the window lights it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     PLAIN_COLOUR.data());
        glTexCoord2f(0.0F, 0.0F);
    } else {
        if (sampling == Sampling::TRILINEAR) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
        }
        // The picture's top row first: glTF's (0, 0) is its top left corner.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, mesh.texture.width, mesh.texture.height, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, mesh.texture.rgb.data());
        glTexCoordPointer(2, GL_FLOAT, 0, mesh.texCoords.data());
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glVertexPointer(3, GL_FLOAT, 0, points.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glEnable(GL_DEPTH_TEST);
    viewApplyModelTransform(test.vase.view);
    viewApplyKeyRotations(test.vase.view);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT,
                   mesh.indices.data());
    glPopMatrix();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    RgbImage picture = offscreen::readFrame();
    offscreen::release();
    return picture;
}
