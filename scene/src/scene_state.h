// Writable access to the scene's state, for the scene's own files only.
#pragma once

#include <array>
#include <cstdint>

#include "scene/vase_scene.h"

using TextureImage = std::array<std::uint8_t, TEXTURE_BYTES>;

SceneState& sceneStateForUpdate();
TextureImage& textureImageForUpdate();
