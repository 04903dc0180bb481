// The vase's look: the texture image, its coordinate evaluator and the light.
#include <GL/gl.h>

#include <array>

#include "picture/raw_texture.h"
#include "scene/vase_state.h"
#include "shell/texture_file.h"
#include "view/view_control.h"

namespace {

// Spreads the whole image over each patch: s follows the profile (v), t the arc (u).
constexpr std::array<float, 8> TEXTURE_COORD_NET = {0.0F, 0.0F, 0.0F, 1.0F, 1.0F, 0.0F, 1.0F, 1.0F};

// Shines from -Z in eye space, fixed relative to the viewer.
constexpr std::array<float, 4> LIGHT_DIRECTION = {0.0F, 0.0F, -1.0F, 0.0F};
constexpr float MATERIAL_SHININESS = 50.0F;

}  // namespace

// Loads the picture transposed, so that each file row runs along one arc of
// the vase. A missing, short or unreadable file leaves the texels it did not
// supply black, silently: the vase still draws.
void loadRawTexture(TextureImage& texture, const char* fileName, int count, int stride)
{
    texture.fill(0);
    readRawTexture(fileName, texture, count, stride);
}

namespace {

// The light and the front material. The light is placed while the model-view
// matrix is the identity, so it stays put when the vase turns.
void initLighting()
{
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, colorDarkGrey());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, colorWhite());
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT_DIRECTION.data());
    glMaterialfv(GL_FRONT, GL_SPECULAR, colorWhite());
    glMaterialfv(GL_FRONT, GL_SHININESS, &MATERIAL_SHININESS);
}

}  // namespace

// The one-time OpenGL set-up, run once the window and its context exist,
// with the record's texels, whichever file supplied them.
void initScene(const VaseState& state)
{
    glClearColor(0.5F, 0.5F, 0.5F, 1.0F);
    glMap2f(GL_MAP2_TEXTURE_COORD_2, 0.0F, 1.0F, 2, 2, 0.0F, 1.0F, 4, 2, TEXTURE_COORD_NET.data());
    glEnable(GL_MAP2_TEXTURE_COORD_2);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, TEXTURE_SIZE, TEXTURE_SIZE, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 textureImage(state));
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glDepthFunc(GL_LESS);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    initLighting();
}

void loadSceneTexels(VaseState& state, const PictureTexels* picture)
{
    if (picture != nullptr) {
        state.texture = *picture;
    } else {
        TextureCopies copies = {};
        loadRawTexture(state.texture, textureFileToRead(RAW_TEXTURE_FILE, copies), TEXTURE_SIZE,
                       TEXTURE_SIZE);
    }
}
