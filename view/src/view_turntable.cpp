// The turntable: a steady turn of the model about its own Y axis, its angle
// read from the clock so that it turns at the same speed on any machine.
// A timer runs only while it turns; stopped, nothing asks for frames.
#include <GL/glut.h>

#include <cmath>

#include "view_state_update.h"

namespace {

constexpr double FULL_TURN = 360.0;
// About one tick a frame at 60 frames a second; the angle does not depend on it.
constexpr unsigned TICK_MS = 16;

void armTick(int number) { glutTimerFunc(TICK_MS, viewTurntableTick, number); }

float angleNow(const ViewState& view)
{
    return viewTurntableAngle(view.spinStartAngle, glutGet(GLUT_ELAPSED_TIME) - view.spinStartMs);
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
void viewToggleTurntable()
{
    ViewState& view = viewStateForUpdate();
    if (view.spinning != 0) {
        view.spinAngle = angleNow(view);
        view.spinning = 0;
        return;
    }
    view.spinning = 1;
    view.spinStartAngle = view.spinAngle;
    view.spinStartMs = glutGet(GLUT_ELAPSED_TIME);
    view.spinTimer += 1;
    armTick(view.spinTimer);
}

void viewStopTurntable() { viewStateForUpdate().spinning = 0; }

void viewTurntableTick(int timer)
{
    ViewState& view = viewStateForUpdate();
    if (view.spinning == 0 || timer != view.spinTimer) {
        return;
    }
    view.spinAngle = angleNow(view);
    glutPostRedisplay();
    armTick(timer);
}
