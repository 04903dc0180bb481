// The vase's look: the texture image, its coordinate evaluator and the light.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

#include "picture/regular_file.h"
#include "scene/vase_state.h"
#include "shell/texture_file.h"
#include "view/view_control.h"

namespace {

constexpr const char* TEXTURE_FILE = "VentPrairie.raw";
constexpr int TEXEL_BYTES = 3;

// Spreads the whole image over each patch: s follows the profile (v), t the arc (u).
constexpr std::array<float, 8> TEXTURE_COORD_NET = {0.0F, 0.0F, 0.0F, 1.0F, 1.0F, 0.0F, 1.0F, 1.0F};

// Shines from -Z in eye space, fixed relative to the viewer.
constexpr std::array<float, 4> LIGHT_DIRECTION = {0.0F, 0.0F, -1.0F, 0.0F};
constexpr float MATERIAL_SHININESS = 50.0F;

// The file is read a chunk of triples at a time: one read per triple would
// cost more than the rest of start-up's own work together.
constexpr long long CHUNK_TEXELS = 256;

// Stores the file's k-th triple (k = i * stride + j) in texel j * stride + i,
// or only as many of its bytes as there are. Texels that count and stride
// place outside the image are dropped, so no call writes past it.
void storeTexel(TextureImage& texture, long long k, int stride, const unsigned char* bytes,
                std::size_t length)
{
    const long long i = k / stride;
    const long long j = k % stride;
    const long long offset = (j * stride + i) * TEXEL_BYTES;
    if (offset >= 0 && offset + TEXEL_BYTES <= TEXTURE_BYTES) {
        std::copy_n(bytes, length, &texture[offset]);
    }
}

// Reads count x stride triples in file order until the file ends; a short
// last triple keeps the bytes that were there.
void readTransposed(TextureImage& texture, std::FILE* file, int count, int stride)
{
    if (count <= 0 || stride <= 0) {
        return;
    }
    const long long total = static_cast<long long>(count) * stride;
    std::array<unsigned char, CHUNK_TEXELS * TEXEL_BYTES> chunk{};
    for (long long first = 0; first < total; first += CHUNK_TEXELS) {
        const std::size_t wanted = std::min(CHUNK_TEXELS, total - first) * TEXEL_BYTES;
        const std::size_t got = std::fread(chunk.data(), 1, wanted, file);
        for (std::size_t at = 0; at < got; at += TEXEL_BYTES) {
            storeTexel(texture, first + static_cast<long long>(at / TEXEL_BYTES), stride,
                       &chunk[at], std::min<std::size_t>(TEXEL_BYTES, got - at));
        }
        if (got < wanted) {
            return;
        }
    }
}

}  // namespace

// Loads the picture transposed, so that each file row runs along one arc of
// the vase. A missing, short or unreadable file leaves the texels it did not
// supply black, silently: the vase still draws. Only a regular file is read:
// a FIFO nobody writes or a terminal would hold start-up for ever, so those,
// devices, sockets and folders count as missing.
void loadRawTexture(TextureImage& texture, const char* fileName, int count, int stride)
{
    texture.fill(0);
    RegularFileStatus status = REGULAR_FILE_MISSING;
    std::FILE* const file = openRegularFile(fileName, status);
    if (file == nullptr) {
        return;
    }
    readTransposed(texture, file, count, stride);
    std::fclose(file);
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
        loadRawTexture(state.texture, textureFileToRead(TEXTURE_FILE, copies), TEXTURE_SIZE,
                       TEXTURE_SIZE);
    }
}
