// The program's one way in: every event, from the window, from --keys or
// from a test, is answered here, the keys through the one table of controls.
#include "scene/controls.h"
#include "scene/vase_state.h"
#include "view/view_control.h"

ControlEffects sceneKeyboard(VaseState& state, const ControlEvent& event)
{
    int which = 0;
    const ControlBinding* const row =
        event.kind == CONTROL_KEY
            ? findKeyRow(programControls(), static_cast<unsigned char>(event.code), which)
            : findSpecialKeyRow(programControls(), event.code, which);
    const KeyInput press = {
        .which = which, .key = event.code, .modifiers = event.modifiers, .timeMs = event.timeMs};
    ControlEffects done = viewKeyboard(state.view, row, press);
    if (row == nullptr) {
        return done;
    }
    if (row->act.vase != nullptr) {
        done = done | row->act.vase(state, press);
    }
    // Every character key a row answers is redrawn; the special keys that
    // turn the vase ask for it themselves, and F11 and F12 need none.
    return event.kind == CONTROL_KEY ? done | REDRAW : done;
}

// The notice's time is up: it goes, unless a newer one took its place.
ControlEffects noticeTimerTick(VaseState& state, int serial)
{
    if (serial != state.noticeSerial || state.notice[0] == '\0') {
        return NO_EFFECTS;
    }
    state.notice[0] = '\0';
    return REDRAW;
}

namespace {

ControlEffects answerControl(VaseState& state, const ControlEvent& event)
{
    switch (event.kind) {
    case CONTROL_KEY:
    case CONTROL_SPECIAL_KEY: return sceneKeyboard(state, event);
    case CONTROL_MOUSE_BUTTON: return sceneMouseButton(state, event);
    case CONTROL_MOTION: return sceneMotion(state, event.x, event.y);
    case CONTROL_PASSIVE_MOTION: return scenePassiveMotion(state, event.x, event.y);
    case CONTROL_WHEEL:
        return viewMouseWheelCallback(state.view, event.code, event.state, event.x, event.y);
    case CONTROL_RESHAPE: sceneReshape(state, event.x, event.y); return NO_EFFECTS;
    case CONTROL_MENU: return viewQuitMenuSelect(event.code);
    case CONTROL_TIMER:
        return event.code < 0 ? noticeTimerTick(state, -event.code)
                              : viewTurntableTick(state.view, event.code, event.timeMs);
    }
    return NO_EFFECTS;
}

}  // namespace

ControlEffects applyControl(VaseState& state, const ControlEvent& event)
{
    const ControlEffects done = answerControl(state, event);
    refreshPanelFigures(state);
    refreshTextureLaying(state);
    return done;
}

void typeKeys(VaseState& state, const char* keys)
{
    for (const char* key = keys; *key != '\0'; ++key) {
        carryOutControlEffects(state,
                               applyControl(state, keyEvent(static_cast<unsigned char>(*key))));
    }
}
