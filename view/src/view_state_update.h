// Writable access to the view's state and the turntable's switches, for the
// module's own handlers only.
#pragma once

#include "view/view_state.h"

ViewState& viewStateForUpdate();

// Puts the picture back as at start-up: rotations, zoom, pan and the
// turntable's angle. Drags, the volume and the pan factor are left alone.
void viewRestoreStartView(ViewState& view);

// The turntable: starts and stops the steady turn, and its GLUT timer
// callback.
void viewToggleTurntable();
void viewStopTurntable();
void viewTurntableTick(int timer);
