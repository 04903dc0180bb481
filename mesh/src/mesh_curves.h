// The two curves the surface is made of, in double precision: the
// profile's Bézier curve and the unit quarter arc.
#pragma once

#include <span>

#include "mesh/vase_mesh.h"

struct Planar {
    double radius;
    double height;
};

// The profile at v.
Planar profileAt(std::span<const ProfilePoint> profile, double v);
// The unit direction in which it moves as v grows (see mesh_grid.cpp).
Planar profileDirection(std::span<const ProfilePoint> profile, double v);
// `index` of `steps`, 1 exactly at the last.
double gridParameter(int index, int steps);
// The unit quarter arc at u, from +X (u = 0) to +Z (u = 1).
MeshColumn arcColumn(double u);
