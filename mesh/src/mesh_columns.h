// The columns the window's grid is made of, which the texture's laying is
// fitted to as well.
#pragma once

#include "mesh/vase_mesh.h"

// `index` of `steps`, 1 exactly at the last.
double gridParameter(int index, int steps);
// The unit quarter arc at u, from +X (u = 0) to +Z (u = 1).
MeshColumn arcColumn(double u);
