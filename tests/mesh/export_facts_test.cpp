// What the glTF file holds, read by tinygltf: the vase in metres standing on
// y = 0, unit normals facing out, the true normal (straight down) at the
// centre of the base where the evaluator's vanishes, no triangle without
// area, and the texture in effect as the upright picture.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "mesh_readers.h"
#include "mesh_run.h"
#include "testkit/print_oracle.h"
#include "testkit/test_files.h"

namespace {

using Vec = std::array<double, 3>;

Vec toVec(const std::array<float, 3>& p) { return {p[0], p[1], p[2]}; }

Vec minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

ReadMesh exported(const WorkFolder& folder, const std::vector<std::string>& options)
{
    std::vector<std::string> arguments = {"--export", "vase.glb"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const FinishedRun run = runVaseIn(folder, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    ReadMesh mesh = readGlb(folder.file("vase.glb"));
    EXPECT_EQ(mesh.problem, "");
    return mesh;
}

TEST(ExportFacts, StandsInMetresWithUnitNormalsFacingOut)
{
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    const ReadMesh mesh = exported(folder, {"--steps", "7x9"});
    ASSERT_FALSE(mesh.positions.empty());
    float lowest = 1.0F;
    float highest = -1.0F;
    int onAxis = 0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const auto& p = mesh.positions[i];
        const auto& n = mesh.normals[i];
        lowest = std::min(lowest, p[1]);
        highest = std::max(highest, p[1]);
        EXPECT_NEAR(std::sqrt(dot(toVec(n), toVec(n))), 1.0, 1e-6) << "normal " << i;
        if (p[0] == 0.0F && p[2] == 0.0F) {
            // The centre of the base: the profile leaves the axis level,
            // so the surface faces straight down there.
            ++onAxis;
            EXPECT_NEAR(n[1], -1.0, 1e-6) << "at the centre of the base";
        } else if (std::abs(p[1] - 0.1F) < 0.02F) {
            // Around the waist the surface faces away from the axis.
            EXPECT_GT(n[0] * p[0] + n[2] * p[2], 0.0F) << "vertex " << i;
        }
    }
    EXPECT_EQ(lowest, 0.0F);
    EXPECT_EQ(highest, 0.2F) << "200 mm";
    // One point of the base's centre per column and quarter, each with its
    // own texture coordinate, as the window's mesh has.
    EXPECT_EQ(onAxis, 4 * 8);

    // Every triangle has an area, and faces the way its corners' normals do.
    ASSERT_EQ(mesh.indices.size() % 3, 0U);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec a = toVec(mesh.positions[mesh.indices[t]]);
        const Vec b = toVec(mesh.positions[mesh.indices[t + 1]]);
        const Vec c = toVec(mesh.positions[mesh.indices[t + 2]]);
        const Vec facing = cross(minus(b, a), minus(c, a));
        EXPECT_GT(dot(facing, facing), 0.0) << "triangle " << t / 3 << " has no area";
        for (int k = 0; k < 3; ++k) {
            EXPECT_GT(dot(facing, toVec(mesh.normals[mesh.indices[t + k]])), 0.0)
                << "triangle " << t / 3 << " faces away from its normals";
        }
    }
}

// The picture given stands in the file as it is: 256 x 256 is used unscaled.
TEST(ExportFacts, TextureIsThePictureUpright)
{
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    ASSERT_TRUE(writeArrowPicture(folder.path));
    const ReadMesh mesh = exported(folder, {"picture.png"});
    RgbImage picture;
    ASSERT_TRUE(readPng(folder.file("picture.png"), picture));
    EXPECT_EQ(mesh.texture.width, 256);
    EXPECT_TRUE(mesh.texture.rgb == picture.rgb) << "the embedded picture is not the one given";
}

// Without a picture the raw file is the texture, which the README's recipe
// makes from an upright picture by flipping it both ways: ImageMagick turns
// it back.
TEST(ExportFacts, TextureIsTheRawFileUpright)
{
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    const ReadMesh mesh = exported(folder, {});
    ASSERT_TRUE(test_files::convert("-size 256x256 -depth 8 rgb:" + folder.file("VentPrairie.raw") +
                                    " -flip -flop " + folder.file("upright.png")));
    RgbImage upright;
    ASSERT_TRUE(readPng(folder.file("upright.png"), upright));
    EXPECT_TRUE(mesh.texture.rgb == upright.rgb) << "the embedded picture is not the raw file's";
}

// A hollow vase in glTF and OBJ shows its inside on a web page: at mid
// height, where the wall stands, the outside's normals face away from the
// axis and the inside's face the cavity (a step along one goes deeper into
// it), and every texture coordinate lies on the picture.
TEST(ExportFacts, HollowFacesItsCavity)
{
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    constexpr double WALL = 2.0;
    constexpr double TOLERANCE = 0.05;
    const print_oracle::Vase vase =
        print_oracle::sizeVase({vase_bezier::PROFILE.begin(), vase_bezier::PROFILE.end()}, 200.0);
    for (const std::string name : {"vase.glb", "vase.obj"}) {
        const FinishedRun run = runVaseIn(folder, {"--export", name, "--wall", "2"});
        ASSERT_EQ(run.status, 0) << run.err;
        const ReadMesh mesh =
            name == "vase.glb" ? readGlb(folder.file(name)) : readObj(folder.file(name));
        ASSERT_EQ(mesh.problem, "");
        int outside = 0;
        int inside = 0;
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            const auto& uv = mesh.texCoords[i];
            EXPECT_TRUE(uv[0] >= 0.0F && uv[0] <= 1.0F && uv[1] >= 0.0F && uv[1] <= 1.0F)
                << name << " vertex " << i;
            // Millimetres, in the meridian plane.
            const Vec p = {mesh.positions[i][0] * 1000.0, mesh.positions[i][1] * 1000.0,
                           mesh.positions[i][2] * 1000.0};
            const Vec n = toVec(mesh.normals[i]);
            if (p[1] < 50.0 || p[1] > 150.0) {
                continue;
            }
            const double radius = std::hypot(p[0], p[2]);
            const double outward = (n[0] * p[0] + n[2] * p[2]) / radius;
            const double d = print_oracle::distance(vase, {radius, p[1]});
            if (d <= TOLERANCE) {
                ++outside;
                EXPECT_GT(outward, 0.0) << name << " outside, vertex " << i;
            } else if (d >= WALL - TOLERANCE) {
                ++inside;
                EXPECT_LT(outward, 0.0) << name << " inside, vertex " << i;
                constexpr double STEP = 0.01;
                const Vec q = {p[0] + STEP * n[0], p[1] + STEP * n[1], p[2] + STEP * n[2]};
                EXPECT_GT(print_oracle::distance(vase, {std::hypot(q[0], q[2]), q[1]}),
                          d + STEP / 2.0)
                    << name << " inside, vertex " << i;
            }
        }
        EXPECT_GT(outside, 0) << name;
        EXPECT_GT(inside, 0) << name;
    }
}

}  // namespace
