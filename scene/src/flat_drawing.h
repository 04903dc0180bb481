// The way back from drawing flat in window pixels (the panel, the overlays,
// the list of controls): each enters with the matrices and attributes it
// needs pushed, and leaves through this one function.
#pragma once

// Pops the projection and model-view matrices and the attributes pushed on
// entering, in that order.
void leaveFlatDrawing();
