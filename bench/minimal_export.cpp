// The least work that makes vase --export --steps's STL: the same grid (rings
// of the profile, columns of the quarter arc, from the mesh module's own
// shape, which is a few hundred evaluations), each point worked out once per band,
// every facet's normal from its corners, written into one large buffer and
// out with large write(2) calls, then fsync as the program does. No stream,
// no sink, no temporary name. The yardstick for the cost of the export.
//
// Usage: minimal_export FILE.stl STEPS   (the default vase, 200 mm high)
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "mesh/mesh_files.h"
#include "mesh/vase_mesh.h"

namespace {

// A binary STL facet is 12 floats (normal, then three corners), which is 48 bytes, plus a 2-byte
// attribute count that is written as zero.
constexpr std::size_t FACET_BYTES = 50;
// 4 MiB buffer: with 50-byte facets, about 83 886 of them go out in each write; the first 84 bytes
// of the first fill are the header and the count.
constexpr std::size_t BUFFER_BYTES = std::size_t{4} << 20U;

// Filled once by buildMeshShape in main, then only read by facet, fill and band.
MeshShape shape;

struct Output {
    int fd;
    std::vector<std::uint8_t> buffer;
    std::size_t used = 0;
};

// Loops because write(2) may take fewer bytes than asked; an error or a zero-byte write ends the
// process with status 1.
void flush(Output& out)
{
    std::size_t done = 0;
    while (done < out.used) {
        const ssize_t written = write(out.fd, out.buffer.data() + done, out.used - done);
        if (written <= 0) {
            std::perror("minimal_export");
            std::exit(1);
        }
        done += static_cast<std::size_t>(written);
    }
    // Resetting used lets the next facets refill the buffer from its start.
    out.used = 0;
}

void facet(Output& out, MeshPoint a, MeshPoint b, MeshPoint c)
{
    // Swapping two corners reverses the winding, so a flipped shape still gets outward normals.
    if (shape.flipped) {
        std::swap(b, c);
    }
    // Turns the mesh's Y-up points into Z-up: (x, y, z) becomes (x, -z, y), e.g. (1, 2, 3) becomes
    // (1, -3, 2).
    a = {a.x, 0.0F - a.z, a.y};
    b = {b.x, 0.0F - b.z, b.y};
    c = {c.x, 0.0F - c.z, c.y};
    const double e1x = static_cast<double>(b.x) - a.x;
    const double e1y = static_cast<double>(b.y) - a.y;
    const double e1z = static_cast<double>(b.z) - a.z;
    const double e2x = static_cast<double>(c.x) - a.x;
    const double e2y = static_cast<double>(c.y) - a.y;
    const double e2z = static_cast<double>(c.z) - a.z;
    // The normal is (b - a) x (c - a), worked in double from the already rotated corners and then
    // scaled to unit length.
    const double nx = e1y * e2z - e1z * e2y;
    const double ny = e1z * e2x - e1x * e2z;
    const double nz = e1x * e2y - e1y * e2x;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    const std::array<float, 12> numbers = {static_cast<float>(nx / length),
                                           static_cast<float>(ny / length),
                                           static_cast<float>(nz / length),
                                           a.x,
                                           a.y,
                                           a.z,
                                           b.x,
                                           b.y,
                                           b.z,
                                           c.x,
                                           c.y,
                                           c.z};
    // Flushing before the copy means a facet never straddles two writes and the memcpy never runs
    // past the buffer.
    if (out.used + FACET_BYTES > out.buffer.size()) {
        flush(out);
    }
    std::memcpy(&out.buffer[out.used], numbers.data(), sizeof(numbers));
    std::memset(&out.buffer[out.used + sizeof(numbers)], 0, FACET_BYTES - sizeof(numbers));
    out.used += FACET_BYTES;
}

using Row = std::array<MeshPoint, MESH_MAX_STEPS + 1>;

// Works out one ring's points across all columns of one quarter; band calls it for both edges of
// every band, so each point is evaluated once per band.
void fill(Row& points, int quarter, int ring)
{
    for (int i = 0; i < shape.columns; ++i) {
        points[i] = meshShapePoint(shape, quarter, ring, i);
    }
}

// One band of a piece: a cap's triangles start at its centre.
void band(Output& out, const MeshPiece& piece, int quarter, int ring, Row& low, Row& high)
{
    // A band whose two rings are both poles has no area and gives no facets.
    const bool lowPole = shape.ring[ring].pole;
    const bool highPole = shape.ring[ring + 1].pole;
    if (lowPole && highPole) {
        return;
    }
    fill(low, quarter, ring);
    fill(high, quarter, ring + 1);
    for (int i = 0; i + 1 < shape.columns; ++i) {
        // On a cap whose upper ring is a pole, each column gives one triangle fanned from that
        // pole; elsewhere each quad gives two, and the triangle whose edge collapses onto a pole
        // is left out.
        if (piece.cap && highPole) {
            facet(out, high[i], low[i + 1], low[i]);
            continue;
        }
        if (!lowPole) {
            facet(out, low[i], high[i], low[i + 1]);
        }
        if (!highPole) {
            facet(out, low[i + 1], high[i], high[i + 1]);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE.stl STEPS\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const long readSteps = std::strtol(argv[2], &end, 10);
    // The end check rejects trailing characters such as "20x"; the range keeps every row within
    // the Row arrays of MESH_MAX_STEPS + 1 points.
    if (*end != '\0' || readSteps < 1 || readSteps > MESH_MAX_STEPS) {
        std::fprintf(stderr, "%s: STEPS must be 1 to %d\n", argv[0], MESH_MAX_STEPS);
        return 2;
    }
    const int steps = static_cast<int>(readSteps);
    // An all-zero texture of the required size fills the request's texture field.
    static const std::array<std::uint8_t, TEXTURE_BYTES> texels = {};
    const MeshRequest request = {
        .profile = vaseProfile,
        .sampling = MESH_SAMPLING_GRID,
        .uSteps = steps,
        .vSteps = steps,
        .toleranceMm = MESH_DEFAULT_TOLERANCE_MM,
        .heightMm = MESH_DEFAULT_HEIGHT_MM,
        .shaping = {},
        .texture = {.texels = texels, .width = TEXTURE_SIZE, .height = TEXTURE_SIZE, .smooth = 0},
        .wrap = QUARTER_WRAP};
    MeshProblem problem = {};
    // A rejected request or a failed shape build ends with status 1 and no message of its own.
    if (meshRequestProblem(request) != nullptr ||
        !buildMeshShape(request, MESH_FORMAT_STL, shape, problem)) {
        return 1;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): POSIX open
    Output out = {open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644),
                  std::vector<std::uint8_t>(BUFFER_BYTES)};
    if (out.fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::array<char, 80> header = {};
    // strncpy pads the rest of the 80-byte header with zeros.
    std::strncpy(header.data(), "vase: binary STL, millimetres, Z up", header.size());
    std::memcpy(out.buffer.data(), header.data(), header.size());
    // The triangle count goes just after the header and before any facet, so it must equal the
    // number of facets that band writes.
    const auto count = static_cast<std::uint32_t>(meshShapeTriangles(shape));
    std::memcpy(&out.buffer[header.size()], &count, sizeof(count));
    out.used = header.size() + sizeof(count);

    // The two rows live on the heap and are reused for every band.
    auto low = std::make_unique<Row>();
    auto high = std::make_unique<Row>();
    // Facets go out piece by piece, each piece quarter by quarter, each quarter ring by ring from
    // the bottom up.
    for (int p = 0; p < shape.pieces; ++p) {
        const MeshPiece& piece = shape.piece[p];
        for (int q = 0; q < MESH_QUARTERS; ++q) {
            for (int ring = piece.first; ring < piece.last; ++ring) {
                band(out, piece, q, ring, *low, *high);
            }
        }
    }
    flush(out);
    // Success is reported only once the data is synced to disk and the file is closed.
    if (fsync(out.fd) != 0 || close(out.fd) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
