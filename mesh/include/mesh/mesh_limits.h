// The mesh's steps and real height: what an export takes, what it takes
// without being told, and the words of --help and the messages, which read
// them from here. Numbers alone, so that the command line can read them
// without the mesh.
#pragma once

// Steps per quarter around and along the profile, each way.
inline constexpr int MESH_MIN_STEPS = 3;
inline constexpr int MESH_MAX_STEPS = 1000;
// The window's grid at start-up, which an export without --steps takes.
inline constexpr int MESH_DEFAULT_STEPS = 20;
// The vase's real height in millimetres. Below a millimetre a printed vase
// would be a speck, and the mesh all but flat; the files would hold a solid
// of no use.
inline constexpr double MESH_DEFAULT_HEIGHT_MM = 200.0;
inline constexpr double MESH_MIN_HEIGHT_MM = 1.0;
inline constexpr double MESH_MAX_HEIGHT_MM = 10000.0;
// The largest distance of the export's mesh from the round surface, by
// default and at the least and the most; the least a tenth of the shapes'
// own precision.
inline constexpr double MESH_DEFAULT_TOLERANCE_MM = 0.05;
inline constexpr double MESH_MIN_TOLERANCE_MM = 0.001;
inline constexpr double MESH_MAX_TOLERANCE_MM = 10.0;
// A cut, a wall and a floor are above 0 and at most this.
inline constexpr double MESH_MAX_SHAPING_MM = 10000.0;
// The widest vase the cut and the wall are worked out for.
inline constexpr double MESH_MAX_SHAPED_RADIUS_MM = 10000.0;
