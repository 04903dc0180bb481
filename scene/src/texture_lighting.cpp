// The vase's look: the texture image, its coordinate evaluator and the light.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "picture/raw_texture.h"
#include "scene/vase_state.h"
#include "scene_start.h"
#include "shell/texture_file.h"
#include "view/view_control.h"

namespace {

// Shines from -Z in eye space, fixed relative to the viewer.
constexpr std::array<float, 4> LIGHT_DIRECTION = {0.0F, 0.0F, -1.0F, 0.0F};
constexpr float MATERIAL_SHININESS = 50.0F;
constexpr const char* NON_POWER_OF_TWO = "GL_ARB_texture_non_power_of_two";

}  // namespace

// Loads the picture transposed, so that each file row runs along one arc of
// the vase. A missing, short or unreadable file leaves the texels it did not
// supply black, silently: the vase still draws.
void loadRawTexture(SceneTexture& texture, const char* fileName, int count, int stride)
{
    texture.texels.assign(TEXTURE_BYTES, 0);
    texture.width = TEXTURE_SIZE;
    texture.height = TEXTURE_SIZE;
    texture.mipmapped = 0;
    readRawTexture(fileName, texture.texels, count, stride);
}

namespace {

struct GlVersion {
    int major;
    int minor;
};

// "MAJOR.MINOR ..." as glGetString(GL_VERSION) begins; 1.0, the least,
// when it does not.
GlVersion glVersionOf(const char* version)
{
    constexpr GlVersion LEAST = {.major = 1, .minor = 0};
    constexpr int BASE = 10;
    if (version == nullptr) {
        return LEAST;
    }
    char* end = nullptr;
    const long major = std::strtol(version, &end, BASE);
    if (end == version || *end != '.') {
        return LEAST;
    }
    const char* const minorAt = end + 1;
    const long minor = std::strtol(minorAt, &end, BASE);
    if (end == minorAt || major < 1 || major > BASE || minor < 0 || minor > BASE) {
        return LEAST;
    }
    return {.major = static_cast<int>(major), .minor = static_cast<int>(minor)};
}

}  // namespace

TextureUpload textureUploadFor(const char* version, const char* extensions, int largest, int width,
                               int height)
{
    const GlVersion gl = glVersionOf(version);
    const int major = gl.major;
    const int minor = gl.minor;
    const auto atLeast = [&](int wantMajor, int wantMinor) {
        return major > wantMajor || (major == wantMajor && minor >= wantMinor);
    };
    const bool anySides = atLeast(2, 0) || (extensions != nullptr &&
                                            std::strstr(extensions, NON_POWER_OF_TWO) != nullptr);
    const PictureSides fitted = sharpSides(width, height, std::max(1, largest));
    const auto powerOfTwoWithin = [](int side) {
        int power = 1;
        while (power <= side / 2) {
            power *= 2;
        }
        return power;
    };
    return {.width = anySides ? fitted.width : powerOfTwoWithin(fitted.width),
            .height = anySides ? fitted.height : powerOfTwoWithin(fitted.height),
            .mipmaps = atLeast(1, 4) ? 1 : 0};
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

// A picture of the user's, with its mipmaps, filtered trilinearly (without
// mipmaps, before GL 1.4, bilinearly), brought down first when GL does not
// take its sides. Its rows are packed tight, whatever their length.
void loadMipmappedTexture(const SceneTexture& texture)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const auto* const version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* const extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const TextureUpload upload =
        textureUploadFor(version, extensions, largest, texture.width, texture.height);
    PictureTexture shrunk = {.texels = {}, .width = upload.width, .height = upload.height};
    const bool asItIs = upload.width == texture.width && upload.height == texture.height;
    if (!asItIs && !shrinkPictureTexture(texture.texels, texture.width, texture.height, shrunk)) {
        return;  // no memory: the vase is drawn untextured
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    upload.mipmaps != 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, upload.mipmaps != 0 ? GL_TRUE : GL_FALSE);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, upload.width, upload.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 asItIs ? texture.texels.data() : shrunk.texels.data());
    glPopClientAttrib();
}

}  // namespace

// The one-time OpenGL set-up, run once the window and its context exist,
// with the record's texels, whichever file supplied them.
void initScene(const VaseState& state)
{
    glClearColor(0.5F, 0.5F, 0.5F, 1.0F);
    glEnable(GL_MAP2_TEXTURE_COORD_2);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (state.texture.mipmapped != 0) {
        loadMipmappedTexture(state.texture);
    } else {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, state.texture.width, state.texture.height, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, textureImage(state));
    }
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
        state.texture.texels.assign(picture->begin(), picture->end());
        state.texture.width = TEXTURE_SIZE;
        state.texture.height = TEXTURE_SIZE;
        state.texture.mipmapped = 1;
    } else {
        TextureCopies copies = {};
        loadRawTexture(state.texture, textureFileToRead(RAW_TEXTURE_FILE, copies), TEXTURE_SIZE,
                       TEXTURE_SIZE);
    }
}

void takeSceneTexture(VaseState& state, PictureTexture& picture)
{
    state.texture.texels = std::move(picture.texels);
    state.texture.width = picture.width;
    state.texture.height = picture.height;
    state.texture.mipmapped = 1;
}
