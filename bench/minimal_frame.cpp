// The least code that draws the viewer's first frame: the same GL state,
// the same four evaluator patches at 20 x 20, and nothing else. Shared by
// the minimal window and the minimal file maker, the viewer's yardsticks.
#include "minimal_frame.h"

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "mesh/mesh_limits.h"
#include "picture/raw_texture.h"
#include "scene/vase_scene.h"
#include "scene/vase_window.h"

namespace {

constexpr std::size_t SIDE = TEXTURE_SIZE;
constexpr int STEPS = MESH_DEFAULT_STEPS;

// One quarter's net: each profile row is a cubic arc from +X to +Z.
constexpr std::array<float, 120> makeNet()
{
    std::array<float, 120> net{};
    for (std::size_t row = 0; row < vaseProfile.size(); ++row) {
        const float r = vaseProfile[row].radius;
        const float y = vaseProfile[row].height;
        const float a = r * ARC_HANDLE;
        const std::array<float, 12> points = {r, y, 0.0F, r, y, a, a, y, r, 0.0F, y, r};
        for (std::size_t k = 0; k < points.size(); ++k) {
            net[row * points.size() + k] = points[k];
        }
    }
    return net;
}

constexpr std::array<float, 120> NET = makeNet();
constexpr std::array<float, 8> TEXTURE_NET = {0.0F, 0.0F, 0.0F, 1.0F, 1.0F, 0.0F, 1.0F, 1.0F};
constexpr std::array<float, 4> WHITE = {1.0F, 1.0F, 1.0F, 1.0F};
constexpr std::array<float, 4> DARK_GREY = {0.25F, 0.25F, 0.25F, 1.0F};
constexpr std::array<float, 4> LIGHT_DIRECTION = {0.0F, 0.0F, -1.0F, 0.0F};
constexpr float SHININESS = 50.0F;

std::array<unsigned char, SIDE * SIDE * 3> texels{};

// The file in one read, then transposed in place: the viewer's texel layout.
void loadTexture()
{
    std::FILE* const file = std::fopen(RAW_TEXTURE_FILE, "rb");
    if (file == nullptr) {
        return;
    }
    // A short file leaves the rest black, as the viewer draws it.
    const std::size_t read = std::fread(texels.data(), 1, texels.size(), file);
    static_cast<void>(read);
    std::fclose(file);
    for (std::size_t row = 0; row < SIDE; ++row) {
        for (std::size_t column = row + 1; column < SIDE; ++column) {
            for (std::size_t c = 0; c < 3; ++c) {
                std::swap(texels[(row * SIDE + column) * 3 + c],
                          texels[(column * SIDE + row) * 3 + c]);
            }
        }
    }
}

}  // namespace

namespace minimal {

void initState()
{
    glClearColor(0.5F, 0.5F, 0.5F, 1.0F);
    loadTexture();
    glMap2f(GL_MAP2_TEXTURE_COORD_2, 0.0F, 1.0F, 2, 2, 0.0F, 1.0F, 4, 2, TEXTURE_NET.data());
    glEnable(GL_MAP2_TEXTURE_COORD_2);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, TEXTURE_SIZE, TEXTURE_SIZE, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 texels.data());
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_MAP2_VERTEX_3);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, DARK_GREY.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, WHITE.data());
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT_DIRECTION.data());
    glMaterialfv(GL_FRONT, GL_SPECULAR, WHITE.data());
    glMaterialfv(GL_FRONT, GL_SHININESS, &SHININESS);
}

// The square volume: only square frames are drawn here.
void reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const ViewVolume& v = VASE_VIEW_VOLUME;
    glOrtho(v.left, v.right, v.bottom, v.top, v.nearPlane, v.farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void drawVase()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    for (int quarter = 0; quarter < 4; ++quarter) {
        if (quarter > 0) {
            glRotatef(90.0F, 0.0F, 1.0F, 0.0F);
        }
        glMap2f(GL_MAP2_VERTEX_3, 0.0F, 1.0F, 3, 4, 0.0F, 1.0F, 12, 10, NET.data());
        glMapGrid2f(STEPS, 0.0F, 1.0F, STEPS, 0.0F, 1.0F);
        glEvalMesh2(GL_FILL, 0, STEPS, 0, STEPS);
    }
    glPopMatrix();
}

}  // namespace minimal
