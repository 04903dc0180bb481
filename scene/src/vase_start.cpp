#include <GL/gl.h>

#include "profile_editor.h"
#include "scene/vase_state.h"
#include "scene/vase_window.h"
#include "scene_start.h"
#include "view/view_control.h"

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
