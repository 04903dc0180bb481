// Putting the view back, and the colours the scene shares.
#include "view/view_state.h"

namespace {

// RGBA from 0 to 1, in static arrays, so the pointers colorWhite and colorDarkGrey return stay
// valid for the whole program.
constexpr std::array<float, 4> COLOR_WHITE = {1.0F, 1.0F, 1.0F, 1.0F};
constexpr std::array<float, 4> COLOR_DARK_GREY = {0.25F, 0.25F, 0.25F, 1.0F};

}  // namespace

void viewRestoreStartView(ViewState& view)
{
    const ViewState& start = VIEW_START_STATE;
    view.mouseRotX = start.mouseRotX;
    view.mouseRotY = start.mouseRotY;
    view.mouseRotZ = start.mouseRotZ;
    view.transX = start.transX;
    view.transY = start.transY;
    view.scale = start.scale;
    view.keyRotX = start.keyRotX;
    view.keyRotY = start.keyRotY;
    view.keyRotZ = start.keyRotZ;
    // Only the turntable's angle goes back; whether it turns is viewStopTurntable's, which
    // backToStartByKey calls first.
    view.spinAngle = start.spinAngle;
}

const float* colorWhite() { return COLOR_WHITE.data(); }

const float* colorDarkGrey() { return COLOR_DARK_GREY.data(); }
