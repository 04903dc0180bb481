#include "scene_state.h"

#include "profile_editor.h"

namespace {

constexpr SceneState INITIAL_SCENE_STATE = {
    .uSteps = 20,
    .vSteps = 20,
    .wireframe = 0,
    .showControlPoints = 0,
};

SceneState state = INITIAL_SCENE_STATE;

// Texels as red, green, blue bytes, row after row; black until a file fills them.
TextureImage texture = {};

}  // namespace

const SceneState& sceneState() { return state; }

SceneState& sceneStateForUpdate() { return state; }

const std::uint8_t* textureImage() { return texture.data(); }

TextureImage& textureImageForUpdate() { return texture; }

void sceneResetState()
{
    state = INITIAL_SCENE_STATE;
    texture.fill(0);
    resetProfileEditor();
}
