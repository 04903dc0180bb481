// The panel's figures, worked out once for each profile the panel shows
// with the record's print options, so that no frame works them out.
#include "mesh/print_figures.h"
#include "mesh/vase_mesh.h"
#include "scene/vase_state.h"

// Keeps two caches, each keyed by a copy of the profile it was made from: overhang marks follow
// every change to the working profile, while the print figures wait until no point is dragged.
void refreshPanelFigures(VaseState& state)
{
    PanelFigures& shown = state.panelFigures;
    const Profile& working = state.editor.working;
    // While the panel is hidden nothing is refreshed, and both caches keep their old profiles
    // until it shows again.
    if (state.panelShown == 0) {
        return;
    }
    if (!shown.marked || !sameProfile(shown.marksOf, working)) {
        shown.marksOf = working;
        shown.marked = true;
        shown.overhangs = findOverhangs(profilePoints(working), PRINT_SUPPORT_FREE_DEGREES);
    }
    // dragged holds the held point's index, and is negative when no point is held.
    const bool dragging = state.editor.dragged >= 0;
    if (dragging || (shown.current && sameProfile(shown.of, working))) {
        return;
    }
    // The profile is recorded as current before measuring, so a failed measure is not retried
    // until the profile changes.
    shown.of = working;
    shown.current = true;
    const MeshRequest request = {.profile = profilePoints(shown.of),
                                 .sampling = MESH_SAMPLING_ROUND,
                                 .uSteps = 0,
                                 .vSteps = 0,
                                 .toleranceMm = state.print.toleranceMm,
                                 .heightMm = state.print.heightMm,
                                 .shaping = state.print.shaping,
                                 .texture = exportTexture(state),
                                 .wrap = state.scene.textureWrap};
    MeshProblem problem = {};
    // made is true only when the request has no problem and measuring succeeds; a request with a
    // problem is never measured.
    shown.made =
        meshRequestProblem(request) == nullptr && measurePrint(request, shown.figures, problem);
}
