// The start after the window: the scene's set-up, the view volume that
// shows the profile whole, the pan, and whether the GL takes the profile.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "profile_editor.h"
#include "scene/vase_state.h"
#include "scene/vase_window.h"
#include "scene_start.h"
#include "view/view_control.h"

namespace {

// Room around a profile that the window's own volume does not hold, as a
// share of its extent, and the depth the volume keeps for any turn of it.
constexpr double FIT_ROOM = 1.1;
constexpr double FIT_DEPTH = 3.0;

}  // namespace

ViewVolume fittedViewVolume(const Profile& profile)
{
    double widest = 0.0;
    double lowest = 0.0;
    double highest = 0.0;
    bool first = true;
    for (const ProfilePoint& point : profilePoints(profile)) {
        widest = std::max(widest, static_cast<double>(point.radius));
        lowest = first ? point.height : std::min(lowest, static_cast<double>(point.height));
        highest = first ? point.height : std::max(highest, static_cast<double>(point.height));
        first = false;
    }
    const ViewVolume& window = VASE_VIEW_VOLUME;
    const double reach = std::max({widest, std::abs(lowest), std::abs(highest)}) * FIT_ROOM;
    if (reach <= window.top && reach <= window.right) {
        return window;
    }
    // The curve lies within its points' hull: about their middle height,
    // the larger of half their height and their widest radius.
    const double middle = (lowest + highest) / 2.0;
    const double half = std::max((highest - lowest) / 2.0, widest) * FIT_ROOM;
    const double depth = std::max(window.farPlane, FIT_DEPTH * (half + std::abs(middle)));
    return {.left = -half,
            .right = half,
            .bottom = middle - half,
            .top = middle + half,
            .nearPlane = -depth,
            .farPlane = depth};
}

void fitViewToProfile(VaseState& state)
{
    const ViewVolume volume = fittedViewVolume(state.editor.working);
    viewSetVolume(state.view, static_cast<float>(volume.left), static_cast<float>(volume.right),
                  static_cast<float>(volume.bottom), static_cast<float>(volume.top),
                  static_cast<float>(volume.nearPlane), static_cast<float>(volume.farPlane));
    if (state.windowWidth > 0 && state.windowHeight > 0) {
        sceneReshape(state, state.windowWidth, state.windowHeight);
    }
}

bool startVase(VaseState& state)
{
    const bool drawable = startVaseScene(state);
    state.window->createQuitMenu(state.window->context);
    return drawable;
}

bool startVaseScene(VaseState& state)
{
    initScene(state);
    fitViewToProfile(state);
    viewSetPanFactor(state.view, VASE_PAN_FACTOR);
    readEvaluatorOrder(state);
    refreshTextureLaying(state);
    return evaluatorTakes(state, state.editor.working.count);
}
