/*
 * Draws the frames that the benchmark times against each other: the program's own display, bare
 * evaluator calls, and buffers evaluated once and drawn with glDrawElements. The evaluator and
 * buffer paths both draw the patch four times, turning a quarter about the y axis before each
 * quarter after the first, and end with glFinish so that a frame's time includes its drawing. The
 * buffer names live in one file-level record, so uploadArrays must come before drawArrayFrame, and
 * releaseArrays deletes them.
 */
#include "frame_paths.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>

#include "bench_context.h"

namespace bench {

namespace {

constexpr float QUARTER_TURN = 90.0F;

struct Buffers {
    std::array<GLuint, 4> names{};  // positions, normals, texture coordinates, indices
    GLsizei indexCount = 0;
};

Buffers buffers;

// Leaves name bound to target, because each gl*Pointer call that follows takes its nullptr offset
// from whichever buffer is bound at that moment.
template <typename T>
void upload(GLenum target, GLuint name, const std::vector<T>& data)
{
    glBindBuffer(target, name);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
                 GL_STATIC_DRAW);
}

}  // namespace

void drawProgramFrame() { display(benchVase()); }

void prepareBareEvaluators()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_MAP2_VERTEX_3);
}

void drawBareEvaluatorFrame(const ControlNet& net, int steps)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The push and pop undo the three quarter turns, so the frames do not accumulate rotation; the
    // quarters sit at 0, 90, 180 and 270 degrees.
    glPushMatrix();
    for (int quarter = 0; quarter < 4; ++quarter) {
        if (quarter > 0) {
            glRotatef(QUARTER_TURN, 0.0F, 1.0F, 0.0F);
        }
        // u runs along an arc of ARC_POINTS points, POINT_FLOATS floats apart, and v runs across
        // the working profile's count arcs, each a whole arc apart.
        glMap2f(GL_MAP2_VERTEX_3, 0.0F, 1.0F, POINT_FLOATS, ARC_POINTS, 0.0F, 1.0F,
                POINT_FLOATS * ARC_POINTS, workingProfile(benchVase()).count, net[0][0].data());
        glMapGrid2f(steps, 0.0F, 1.0F, steps, 0.0F, 1.0F);
        // Each quarter gives steps x steps quads, so 4 * steps * steps in all, the figure that
        // setCounters reports.
        glEvalMesh2(GL_FILL, 0, steps, 0, steps);
    }
    glPopMatrix();
    glFinish();
}

void uploadArrays(const PatchArrays& arrays)
{
    glGenBuffers(static_cast<GLsizei>(buffers.names.size()), buffers.names.data());
    upload(GL_ARRAY_BUFFER, buffers.names[0], arrays.positions);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    upload(GL_ARRAY_BUFFER, buffers.names[1], arrays.normals);
    glNormalPointer(GL_FLOAT, 0, nullptr);
    upload(GL_ARRAY_BUFFER, buffers.names[2], arrays.texCoords);
    glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    upload(GL_ELEMENT_ARRAY_BUFFER, buffers.names[3], arrays.indices);
    buffers.indexCount = static_cast<GLsizei>(arrays.indices.size());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_DEPTH_TEST);
}

void drawArrayFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    for (int quarter = 0; quarter < 4; ++quarter) {
        if (quarter > 0) {
            glRotatef(QUARTER_TURN, 0.0F, 1.0F, 0.0F);
        }
        // The element buffer is still bound from uploadArrays, so the null pointer means offset
        // zero into the indices.
        glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glPopMatrix();
    glFinish();
}

void releaseArrays()
{
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(static_cast<GLsizei>(buffers.names.size()), buffers.names.data());
    buffers = Buffers{};
}

}  // namespace bench
