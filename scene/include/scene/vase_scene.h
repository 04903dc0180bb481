// The vase scene: a textured, lit surface of revolution drawn with OpenGL's
// two-dimensional evaluators from the working profile, the profile panel
// beside it, and the program's display, reshape, keyboard and mouse callbacks.
#pragma once

#include <array>
#include <cstdint>

#include "base/texture_size.h"
#include "picture/picture_loader.h"
#include "profile/profile.h"

inline constexpr int ARC_POINTS = 4;
inline constexpr int POINT_FLOATS = 3;
// Handle length of the cubic arc for a quarter circle, as a fraction of the radius.
inline constexpr float ARC_HANDLE = 0.55F;

// One quarter's control points, row after row: a point's stride is 3 floats
// and a row's stride 12, as glMap2f reads them. A row for each profile
// point; the rows past the profile's count are not read.
using ControlPoint = std::array<float, POINT_FLOATS>;
using ControlRow = std::array<ControlPoint, ARC_POINTS>;
using ControlNet = std::array<ControlRow, PROFILE_MAX_POINTS>;
static_assert(sizeof(ControlNet) == sizeof(float) * PROFILE_MAX_POINTS * ARC_POINTS * POINT_FLOATS);

struct SceneState {
    int uSteps;
    int vSteps;
    int wireframe;
    int showControlPoints;
};

// Scene state and texture image, read-only outside the scene.
const SceneState& sceneState();
const std::uint8_t* textureImage();
// Back to start-up values with a black texture, the default profile, no
// history and the panel hidden, so that tests can start afresh.
void sceneResetState();

// The profile the vase is drawn from: the start profile, then as edited.
const Profile& workingProfile();
// The profile the program starts with, and `o` puts back; forgets every edit.
void sceneStartWithProfile(const Profile& profile);
// The profile point chosen with n / N or a drag, or -1 for none.
int selectedProfilePoint();

// Frame, reshape, keys and mouse.
void display();
// The frame as display draws it, without the list of controls, buffers not swapped.
void drawFrame();
// The reshape callback: the panel, when shown, takes the left of the window
// and the view the rest.
void sceneReshape(int width, int height);
void sceneKeyboard(unsigned char key, int x, int y);
// The special-key callback: the view control's arrow and page keys, then F11 and F12.
void sceneSpecialCallback(int key, int x, int y);
// The mouse callbacks: the panel takes a plain left drag on one of its
// points and marks the point under the pointer; everything else goes on to
// the view control.
void sceneMouseCallback(int button, int state, int x, int y);
void sceneMotionCallback(int x, int y);
void scenePassiveMotionCallback(int x, int y);

// The vase surface: the working profile's rows as quarter arcs.
void fillControlNet(ControlNet& net);
void drawVase();

// Reads the texture file transposed into the texture image (see texture_lighting.cpp).
void loadRawTexture(const char* fileName, int count, int stride);
// The texels alone, without GL: the picture's, or the raw file's as initScene
// reads it (nullptr).
void loadSceneTexels(const PictureTexels* picture);
