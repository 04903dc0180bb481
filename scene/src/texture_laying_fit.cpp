// The picture's laying, fitted once for each profile, wrap and evaluator
// order the vase is drawn with, so that no frame fits it.
#include <algorithm>

#include "mesh/vase_mesh.h"
#include "scene/vase_state.h"

void refreshTextureLaying(VaseState& state)
{
    FittedLaying& fitted = state.laying;
    const Profile& working = state.editor.working;
    const int order = std::min(state.evaluatorOrder, LAYING_MAX_ORDER);
    if (fitted.current && fitted.order == order && fitted.wrap == state.scene.textureWrap &&
        sameProfile(fitted.of, working)) {
        return;
    }
    fitted.of = working;
    fitted.wrap = state.scene.textureWrap;
    fitted.order = order;
    fitted.current = true;
    fitted.laying = textureLaying(profilePoints(fitted.of), fitted.wrap, fitted.order);
}
