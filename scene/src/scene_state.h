// Writable access to the scene's state, for the scene's own files only.
#pragma once

#include <array>
#include <cstdint>

#include "scene/vase_scene.h"

using TextureImage = std::array<std::uint8_t, TEXTURE_BYTES>;

SceneState& sceneStateForUpdate();
TextureImage& textureImageForUpdate();

// One-time set-up: clear colour, texture, texture-coordinate evaluator,
// light. initScene reads the raw texture file; initSceneWithTexels takes
// texels already laid out as the texture image holds them.
void initScene();
void initSceneWithTexels(const TextureImage& texels);
