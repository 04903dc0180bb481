/*
 * Puts a record into its starting view, scene, editor and print settings, and reads from it the
 * working profile, the chosen profile point and the texture.
 */
#include "scene/vase_state.h"

#include "profile_editor.h"

void startVaseState(VaseState& state, const Profile& start, const WindowLayer& window)
{
    state.view = VIEW_START_STATE;
    state.scene = SCENE_START_STATE;
    startProfileEditor(state.editor, start);
    state.panelShown = 0;
    state.controlsShown = 0;
    state.windowWidth = 0;
    state.windowHeight = 0;
    // Until a context tells otherwise (never, for --export, which opens
    // none), the evaluator takes as many points as a profile may have.
    state.evaluatorOrder = PROFILE_MAX_POINTS;
    // Notices go to standard output and problems stay null until showNoticesInWindow swaps in its
    // keeping streams.
    state.notices = stdout;
    state.notice = {};
    state.noticeSerial = 0;
    state.problems = nullptr;
    // Only the address is kept, so the window layer must outlive the record.
    state.window = &window;
    state.print = MESH_DEFAULT_PRINT;
    state.panelFigures.current = false;
    state.panelFigures.marked = false;
    state.laying.current = false;
}

const std::uint8_t* textureImage(const VaseState& state) { return state.texture.texels.data(); }

MeshTexture exportTexture(const VaseState& state)
{
    // The span views the record's texels rather than copying them, so the export must finish
    // before they change.
    return {.texels = std::span<const std::uint8_t>(state.texture.texels),
            .width = state.texture.width,
            .height = state.texture.height,
            .smooth = state.texture.mipmapped};
}

const Profile& workingProfile(const VaseState& state) { return state.editor.working; }

int selectedProfilePoint(const VaseState& state) { return state.editor.selected; }
