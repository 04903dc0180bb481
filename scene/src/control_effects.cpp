// What follows an event, carried out the same way for the window and for
// the keys typed without one: the record's window layer does what only a
// window can, and the files are saved here.
#include <cstdio>
#include <cstdlib>

#include "scene/vase_export.h"
#include "scene/vase_state.h"
#include "shell/profile_save.h"
#include "shell/program_texts.h"
#include "view/view_control.h"

namespace {

// A save that failed and said nothing of why, which no saver does.
constexpr const char* NOT_SAVED = "not saved";

// The files the keys save, each saying its name on the record's notices.
// True when every one asked for was saved.
bool saveEach(VaseState& state, const ControlEffects& effects)
{
    bool saved = true;
    if (hasEffect(effects, EFFECT_SAVE_PICTURE)) {
        saved = saveShownFrame(state) && saved;
    }
    if (hasEffect(effects, EFFECT_EXPORT)) {
        saved = saveVaseExport(state, MESH_FORMAT_GLB) && saved;
    }
    if (hasEffect(effects, EFFECT_EXPORT_STL)) {
        saved = saveVaseExport(state, MESH_FORMAT_STL) && saved;
    }
    if (hasEffect(effects, EFFECT_SAVE_TURNTABLE)) {
        saved = saveTurntableFile(state) && saved;
    }
    if (hasEffect(effects, EFFECT_SAVE_PROFILE)) {
        saved = saveProfileFile(state.editor.working, state.notices) && saved;
    }
    return saved;
}

// Why a save failed is said on standard error, one line from deep in the
// writer every saver shares; while the window shows notices, standard
// error stands for the record's stream of problems during the saves, so
// that the window says the line the terminal gets, whichever saver failed.
bool saveFiles(VaseState& state, const ControlEffects& effects)
{
    std::FILE* const terminal = stderr;
    if (state.problems != nullptr) {
        stderr = state.problems;
    }
    const bool saved = saveEach(state, effects);
    if (state.problems != nullptr) {
        std::fflush(state.problems);
    }
    stderr = terminal;
    return saved;
}

}  // namespace

void carryOutControlEffects(VaseState& state, const ControlEffects& effects)
{
    const WindowLayer& window = *state.window;
    const int noticesBefore = state.noticeSerial;
    if (!saveFiles(state, effects) && state.noticeSerial == noticesBefore) {
        setNotice(state, NOT_SAVED);
    }
    // A new notice is shown at once and taken away by its own timer, whose
    // number is the notice's, negated: the turntable's are positive.
    if (state.noticeSerial != noticesBefore) {
        window.armTimer(window.context, NOTICE_SHOWN_MS, -state.noticeSerial);
        window.postRedisplay(window.context);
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
