// The vase scene: a textured, lit surface of revolution drawn with OpenGL's
// two-dimensional evaluators, and the program's display and keyboard callbacks.
#pragma once

#include <array>
#include <cstdint>

#include "picture/picture_loader.h"
#include "profile/profile.h"

inline constexpr int PROFILE_ROWS = static_cast<int>(vaseProfile.size());
inline constexpr int ARC_POINTS = 4;
inline constexpr int POINT_FLOATS = 3;
// Handle length of the cubic arc for a quarter circle, as a fraction of the radius.
inline constexpr float ARC_HANDLE = 0.55F;
inline constexpr int TEXTURE_SIZE = 256;
inline constexpr int TEXTURE_BYTES = TEXTURE_SIZE * TEXTURE_SIZE * 3;

// One quarter's control points, row after row: a point's stride is 3 floats
// and a row's stride 12, as glMap2f reads them.
using ControlPoint = std::array<float, POINT_FLOATS>;
using ControlRow = std::array<ControlPoint, ARC_POINTS>;
using ControlNet = std::array<ControlRow, PROFILE_ROWS>;
static_assert(sizeof(ControlNet) == sizeof(float) * PROFILE_ROWS * ARC_POINTS * POINT_FLOATS);

struct SceneState {
    int uSteps;
    int vSteps;
    int wireframe;
    int showControlPoints;
};

// Scene state and texture image, read-only outside the scene.
const SceneState& sceneState();
const std::uint8_t* textureImage();
// Back to start-up values with a black texture, so that tests can start afresh.
void sceneResetState();

// Frame and keys.
void display();
// The frame as display draws it, without the list of controls, buffers not swapped.
void drawFrame();
void sceneKeyboard(unsigned char key, int x, int y);
// The special-key callback: the view control's arrow and page keys, then F12.
void sceneSpecialCallback(int key, int x, int y);

// The vase surface.
void fillControlNet(ControlNet& net);
void drawVase();
void drawVaseQuarter();
void drawControlPoints(const ControlNet& net);

// One-time set-up: clear colour, texture, texture-coordinate evaluator, light.
// initScene reads the raw texture file; initSceneWithTexels takes texels
// already laid out as the texture image holds them.
void initScene();
void initSceneWithTexels(const std::array<std::uint8_t, TEXTURE_BYTES>& texels);
void initLighting();
void loadRawTexture(const char* fileName, int count, int stride);
// The texels alone, without GL: the picture's, or the raw file's as initScene
// reads it (nullptr).
void loadSceneTexels(const PictureTexels* picture);
