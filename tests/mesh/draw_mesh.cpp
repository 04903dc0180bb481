// Draws an exported mesh as the window would show it, without the program
// and without Blender: the file read back by tinygltf, tinyobjloader or
// ADMesh, drawn with vertex arrays on offscreen Mesa under the window's view
// and light, after the view keys given, and written as a PNG picture.
//
// Usage: draw_mesh FILE.glb|FILE.obj|FILE.stl OUT.png [KEYS]
#include <algorithm>
#include <cstdio>
#include <string>

#include "mesh_drawing.h"
#include "mesh_readers.h"

namespace {

ReadMesh readMesh(const std::string& path)
{
    if (path.ends_with(".glb")) {
        return readGlb(path);
    }
    return path.ends_with(".obj") ? readObj(path) : readStl(path);
}

// Whatever its height, the vase is drawn as tall as the window's default
// one, standing where it stands.
FileFrame fittedFrame(const ReadMesh& mesh, bool zUp)
{
    const std::size_t axis = zUp ? 2 : 1;
    float lowest = mesh.positions.front()[axis];
    float highest = lowest;
    for (const auto& p : mesh.positions) {
        lowest = std::min(lowest, p[axis]);
        highest = std::max(highest, p[axis]);
    }
    constexpr double WINDOW_VASE_HEIGHT = 10.0;
    constexpr double WINDOW_VASE_LOWEST = -5.0;
    const double scale = (highest - lowest) / WINDOW_VASE_HEIGHT;
    return {scale, WINDOW_VASE_LOWEST - lowest / scale, zUp};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: draw_mesh FILE.glb|FILE.obj|FILE.stl OUT.png [KEYS]\n");
        return 2;
    }
    const std::string path = argv[1];
    const bool stl = path.ends_with(".stl");
    const ReadMesh mesh = readMesh(path);
    if (!mesh.problem.empty() || mesh.positions.empty()) {
        std::fprintf(stderr, "draw_mesh: %s: %s\n", path.c_str(),
                     mesh.problem.empty() ? "no triangles" : mesh.problem.c_str());
        return 1;
    }
    const RgbImage picture = drawReadMesh(mesh, fittedFrame(mesh, stl), argc == 4 ? argv[3] : "");
    if (!writePng(argv[2], picture)) {
        std::fprintf(stderr, "draw_mesh: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
