// What the scene's keys do, for its rows of the table of controls. Each
// takes the place of the key typed in its row's keys ("qQ" gives 0 for q and
// 1 for Q) and returns what the window must do besides the redraw that
// follows every character key.
#pragma once

#include "scene/vase_state.h"
#include "view/control_table.h"

// The mesh, the wire frame, the control points, the list, the window, F12.
ControlEffects meshAroundByKey(VaseState& state, const KeyInput& press);
ControlEffects meshAlongByKey(VaseState& state, const KeyInput& press);
ControlEffects wireFrameByKey(VaseState& state, const KeyInput& press);
ControlEffects controlPointsByKey(VaseState& state, const KeyInput& press);
ControlEffects controlListByKey(VaseState& state, const KeyInput& press);
ControlEffects fullScreenByKey(VaseState& state, const KeyInput& press);
ControlEffects savePictureByKey(VaseState& state, const KeyInput& press);
// g: the vase on screen as vase-NNN.glb.
ControlEffects exportMeshByKey(VaseState& state, const KeyInput& press);
ControlEffects exportStlByKey(VaseState& state, const KeyInput& press);

// r's part beyond the view's: the view volume fitted to the profile as it
// stands, so that a profile shaped taller than the view is seen whole.
ControlEffects refitViewByKey(VaseState& state, const KeyInput& press);

// The overlays 1 to 6, and t of the construction moved by [ and ].
ControlEffects overlayByKey(VaseState& state, const KeyInput& press);
ControlEffects curveParameterByKey(VaseState& state, const KeyInput& press);
// T: one turn of the vase on screen as vase-NNN.webp.
ControlEffects saveTurntableByKey(VaseState& state, const KeyInput& press);

// The profile: the panel, the chosen point and its moves, the points added
// and removed, the history, the start profile and the file.
ControlEffects profilePanelByKey(VaseState& state, const KeyInput& press);
ControlEffects choosePointByKey(VaseState& state, const KeyInput& press);
ControlEffects moveUpDownByKey(VaseState& state, const KeyInput& press);
ControlEffects moveAcrossByKey(VaseState& state, const KeyInput& press);
ControlEffects addPointByKey(VaseState& state, const KeyInput& press);
ControlEffects removePointByKey(VaseState& state, const KeyInput& press);
ControlEffects undoRedoByKey(VaseState& state, const KeyInput& press);
ControlEffects undoOrRedoWithShiftByKey(VaseState& state, const KeyInput& press);
ControlEffects redoByKey(VaseState& state, const KeyInput& press);
ControlEffects originalProfileByKey(VaseState& state, const KeyInput& press);
ControlEffects saveProfileByKey(VaseState& state, const KeyInput& press);
