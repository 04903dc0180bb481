#include <GL/gl.h>

#include "profile_editor.h"
#include "scene/vase_scene.h"
#include "scene/vase_window.h"
#include "scene_state.h"
#include "view/view_control.h"

bool startVase(const PictureTexels* picture)
{
    const bool drawable = startVaseScene(picture);
    viewCreateQuitMenu();
    return drawable;
}

bool startVaseScene(const PictureTexels* picture)
{
    if (picture != nullptr) {
        initSceneWithTexels(*picture);
    } else {
        initScene();
    }
    const ViewVolume& volume = VASE_VIEW_VOLUME;
    viewSetVolume(static_cast<float>(volume.left), static_cast<float>(volume.right),
                  static_cast<float>(volume.bottom), static_cast<float>(volume.top),
                  static_cast<float>(volume.nearPlane), static_cast<float>(volume.farPlane));
    viewSetPanFactor(VASE_PAN_FACTOR);
    readEvaluatorOrder();
    return evaluatorTakes(workingProfile().count);
}
