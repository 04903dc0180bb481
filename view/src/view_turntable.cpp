// The turntable: a steady turn of the model about its own Y axis, its angle
// read from the clock so that it turns at the same speed on any machine.
// A timer runs only while it turns; stopped, nothing asks for frames.
#include <cmath>

#include "view/view_state.h"

namespace {

constexpr double FULL_TURN = 360.0;

ControlEffects armTick(int number) { return {EFFECT_ARM_TIMER, number}; }

float angleAt(const ViewState& view, int nowMs)
{
    return viewTurntableAngle(view.spinStartAngle, nowMs - view.spinStartMs);
}

}  // namespace

float viewTurntableAngle(float startAngle, int elapsedMs)
{
    const double turned = FULL_TURN * static_cast<double>(elapsedMs) / VIEW_TURN_PERIOD_MS;
    double angle = std::fmod(static_cast<double>(startAngle) + turned, FULL_TURN);
    if (angle < 0.0) {
        angle += FULL_TURN;
    }
    return static_cast<float>(angle);
}

// A new start gets a timer of its own: one left over from an earlier start
// finds another number in spinTimer and dies at its next tick.
ControlEffects viewToggleTurntable(ViewState& view, int nowMs)
{
    if (view.spinning != 0) {
        view.spinAngle = angleAt(view, nowMs);
        view.spinning = 0;
        return NO_EFFECTS;
    }
    view.spinning = 1;
    view.spinStartAngle = view.spinAngle;
    view.spinStartMs = nowMs;
    view.spinTimer += 1;
    return armTick(view.spinTimer);
}

void viewStopTurntable(ViewState& view) { view.spinning = 0; }

void viewSetTurntableAngle(ViewState& view, float degrees) { view.spinAngle = degrees; }

ControlEffects viewTurntableTick(ViewState& view, int timer, int nowMs)
{
    if (view.spinning == 0 || timer != view.spinTimer) {
        return NO_EFFECTS;
    }
    view.spinAngle = angleAt(view, nowMs);
    return REDRAW | armTick(timer);
}
