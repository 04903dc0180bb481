// What follows an event, carried out the same way for the window and for
// the keys typed without one: the record's window layer does what only a
// window can, and the files are saved here.
#include <cstdlib>

#include "scene/vase_export.h"
#include "scene/vase_state.h"
#include "shell/profile_save.h"
#include "shell/program_texts.h"
#include "view/view_control.h"

void carryOutControlEffects(VaseState& state, const ControlEffects& effects)
{
    const WindowLayer& window = *state.window;
    if (hasEffect(effects, EFFECT_SAVE_PICTURE)) {
        saveShownFrame(state);
    }
    if (hasEffect(effects, EFFECT_EXPORT)) {
        saveVaseExport(state, MESH_FORMAT_GLB);
    }
    if (hasEffect(effects, EFFECT_EXPORT_STL)) {
        saveVaseExport(state, MESH_FORMAT_STL);
    }
    if (hasEffect(effects, EFFECT_SAVE_PROFILE)) {
        saveProfileFile(state.editor.working, state.notices);
    }
    if (hasEffect(effects, EFFECT_FULL_SCREEN)) {
        window.toggleFullScreen(window.context);
    }
    if (hasEffect(effects, EFFECT_ARM_TIMER)) {
        window.armTimer(window.context, VIEW_TURNTABLE_TICK_MS, effects.timer);
    }
    if (hasEffect(effects, EFFECT_QUIT)) {
        std::exit(EXIT_QUIT);
    }
    if (hasEffect(effects, EFFECT_REDRAW)) {
        window.postRedisplay(window.context);
    }
}
