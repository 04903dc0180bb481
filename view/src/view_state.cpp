#include "view/view_state.h"

namespace {

constexpr ViewState INITIAL_VIEW_STATE = {
    .mode = VIEW_MODE_NONE,
    .lastButton = 0,
    .buttonDown = 0,
    .lastX = 0,
    .lastY = 0,
    .viewportWidth = 0,
    .placedWidth = 0,
    .placedHeight = 0,
    .projection = {},
    .mouseRotX = 0.0F,
    .mouseRotY = 0.0F,
    .mouseRotZ = 0.0F,
    .transX = 0.0F,
    .transY = 0.0F,
    .scale = 1.0F,
    .panFactor = 1.0F,
    .keyRotX = 0.0F,
    .keyRotY = 0.0F,
    .keyRotZ = 0.0F,
    .spinAngle = 0.0F,
    .spinStartAngle = 0.0F,
    .spinStartMs = 0,
    .spinning = 0,
    .spinTimer = 0,
    .volume = {},
};

ViewState state = INITIAL_VIEW_STATE;

constexpr std::array<float, 4> COLOR_WHITE = {1.0F, 1.0F, 1.0F, 1.0F};
constexpr std::array<float, 4> COLOR_DARK_GREY = {0.25F, 0.25F, 0.25F, 1.0F};

}  // namespace

const ViewState& viewState() { return state; }

ViewState& viewStateForUpdate() { return state; }

void viewResetState() { state = INITIAL_VIEW_STATE; }

void viewRestoreStartView(ViewState& view)
{
    view.mouseRotX = INITIAL_VIEW_STATE.mouseRotX;
    view.mouseRotY = INITIAL_VIEW_STATE.mouseRotY;
    view.mouseRotZ = INITIAL_VIEW_STATE.mouseRotZ;
    view.transX = INITIAL_VIEW_STATE.transX;
    view.transY = INITIAL_VIEW_STATE.transY;
    view.scale = INITIAL_VIEW_STATE.scale;
    view.keyRotX = INITIAL_VIEW_STATE.keyRotX;
    view.keyRotY = INITIAL_VIEW_STATE.keyRotY;
    view.keyRotZ = INITIAL_VIEW_STATE.keyRotZ;
    view.spinAngle = INITIAL_VIEW_STATE.spinAngle;
}

const float* colorWhite() { return COLOR_WHITE.data(); }

const float* colorDarkGrey() { return COLOR_DARK_GREY.data(); }
