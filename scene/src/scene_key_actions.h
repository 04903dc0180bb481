// What the scene's keys do, for its rows of the table of controls. Each
// takes the place of the key typed in its row's keys: "qQ" gives 0 for q
// and 1 for Q.
#pragma once

#include <span>

#include "view/control_table.h"

// The scene's own rows: the mesh, what is shown, the window, the saved
// picture, and the profile's panel, keys and file.
std::span<const ControlBinding> sceneControlRows();

// The mesh, the wire frame, the control points, the list, the window, F12.
void meshAroundByKey(int which);
void meshAlongByKey(int which);
void wireFrameByKey(int which);
void controlPointsByKey(int which);
void controlListByKey(int which);
void fullScreenByKey(int which);
void savePictureByKey(int which);
// g: the vase on screen as vase-NNN.glb.
void exportMeshByKey(int which);

// The profile: the panel, the chosen point and its moves, the points added
// and removed, the history, the start profile and the file.
void profilePanelByKey(int which);
void choosePointByKey(int which);
void moveUpDownByKey(int which);
void moveAcrossByKey(int which);
void addPointByKey(int which);
void removePointByKey(int which);
void undoRedoByKey(int which);
void undoOrRedoWithShiftByKey(int which);
void redoByKey(int which);
void originalProfileByKey(int which);
void saveProfileByKey(int which);
