#include <GL/gl.h>

#include "profile_editor.h"
#include "scene/vase_state.h"
#include "scene/vase_window.h"
#include "scene_start.h"
#include "view/view_control.h"

// The picture decoder keeps its own idea of the texture's size, so that it
// needs nothing of the scene; here is where the two must agree.
static_assert(PICTURE_TEXTURE_SIZE == TEXTURE_SIZE);
static_assert(PICTURE_TEXTURE_BYTES == TEXTURE_BYTES);

bool startVase(VaseState& state)
{
    const bool drawable = startVaseScene(state);
    state.window->createQuitMenu(state.window->context);
    return drawable;
}

bool startVaseScene(VaseState& state)
{
    initScene(state);
    const ViewVolume& volume = VASE_VIEW_VOLUME;
    viewSetVolume(state.view, static_cast<float>(volume.left), static_cast<float>(volume.right),
                  static_cast<float>(volume.bottom), static_cast<float>(volume.top),
                  static_cast<float>(volume.nearPlane), static_cast<float>(volume.farPlane));
    viewSetPanFactor(state.view, VASE_PAN_FACTOR);
    readEvaluatorOrder(state);
    return evaluatorTakes(state, state.editor.working.count);
}
