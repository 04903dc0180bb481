// What the glTF file holds, read by tinygltf: the vase in metres standing on
// y = 0, unit normals facing out, the true normal (straight down) at the
// centre of the base where the evaluator's vanishes, no triangle without
// area, and the texture in effect as the upright picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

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

// How the picture goes around: `wraps` copies, `start` where the picture
// stands at +X, in pictures across.
struct WrapCase {
    const char* name;
    std::vector<std::string> options;
    const char* picture;  // ImageMagick's making of picture.png, or nullptr for the raw file
    int wraps;            // 0: the picture's own, from its shape and the vase's
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

// The copies whose shape, the vase's mean girth over the copies by its
// profile's length, is nearest the picture's: from the file's meridian at
// +X, in double precision.
int wrapsForShape(const ReadMesh& mesh, double aspect)
{
    std::vector<std::array<double, 2>> meridian;  // radius, height at +X
    for (const auto& p : mesh.positions) {
        if (std::abs(p[2]) < 1e-9 && p[0] >= 0.0F) {
            meridian.push_back({p[0], p[1]});
        }
    }
    std::ranges::sort(meridian, [](const auto& a, const auto& b) { return a[1] < b[1]; });
    double length = 0.0;
    double weighted = 0.0;
    for (std::size_t i = 1; i < meridian.size(); ++i) {
        const double chord =
            std::hypot(meridian[i][0] - meridian[i - 1][0], meridian[i][1] - meridian[i - 1][1]);
        length += chord;
        weighted += chord * (meridian[i][0] + meridian[i - 1][0]) / 2.0;
    }
    const double girth = 2.0 * M_PI * weighted / length;
    int best = 0;
    for (const int wraps : {1, 2, 4}) {
        const double stretch = std::abs(std::log(girth / wraps / length / aspect));
        if (best == 0 || stretch < std::abs(std::log(girth / best / length / aspect))) {
            best = wraps;
        }
    }
    return best;
}

class ExportWrap : public testing::TestWithParam<WrapCase> {};

// The texture's u follows the angle around the axis: `wraps` pictures in a
// turn, from the raw file's edge at +X, or a picture of the user's centred
// at the front (+Z), which faces the viewer at start, when --wrap leaves
// the count to its shape.
TEST_P(ExportWrap, PictureGoesAroundAsOftenAsAsked)
{
    const WrapCase& c = GetParam();
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    std::vector<std::string> options = c.options;
    double aspect = 1.0;
    if (c.picture != nullptr) {
        ASSERT_TRUE(test_files::convert(std::string(c.picture) + " " + folder.file("picture.png")));
        RgbImage picture;
        ASSERT_TRUE(readPng(folder.file("picture.png"), picture));
        aspect = static_cast<double>(picture.width) / picture.height;
        options.emplace_back("picture.png");
    }
    options.insert(options.end(), {"--steps", "12x6"});
    const ReadMesh mesh = exported(folder, options);
    ASSERT_EQ(mesh.texCoords.size(), mesh.positions.size());
    const int wraps = c.wraps != 0 ? c.wraps : wrapsForShape(mesh, aspect);
    const bool centred = c.wraps == 0;
    const double start = centred ? 0.5 - wraps / 4.0 : 0.0;
    // A cubic arc is not a circle: its parameter runs a little ahead of the
    // angle and behind it again within each quarter.
    const double tolerance = 0.012 * wraps;
    double worst = 0.0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const auto& p = mesh.positions[i];
        if (std::hypot(p[0], p[2]) < 1e-6) {
            continue;  // on the axis every angle is the same point
        }
        const double angle = std::atan2(static_cast<double>(p[2]), static_cast<double>(p[0]));
        const double expected = start + wraps * angle / (2.0 * M_PI);
        const double across = 1.0 - mesh.texCoords[i][0];
        const double off = across - expected;
        worst = std::max(worst, std::abs(off - std::round(off)));
    }
    EXPECT_LE(worst, tolerance) << wraps << " pictures around";
}

// How the export samples the vase: the window's grid on cubic arcs, or the
// round vase within the tolerance on exact circles.
struct SamplingCase {
    const char* name;
    std::vector<std::string> options;
};

void PrintTo(const SamplingCase& c, std::ostream* out) { *out << c.name; }

class ExportLaying : public testing::TestWithParam<SamplingCase> {};

// A picture of the user's is laid by length: across it follows the angle
// around the axis, within 0.0011 of a turn once around, and up it the
// profile's length, evenly within 5 %, measured on the file's own points.
TEST_P(ExportLaying, PictureIsLaidByLength)
{
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    ASSERT_TRUE(test_files::convert("-size 400x50 xc:red " + folder.file("picture.png")));
    std::vector<std::string> options = GetParam().options;
    options.insert(options.end(), {"--wrap", "1", "picture.png"});
    const ReadMesh mesh = exported(folder, options);
    ASSERT_EQ(mesh.texCoords.size(), mesh.positions.size());
    double worstAcross = 0.0;
    std::vector<std::array<double, 3>> meridian;  // along, radius, height at +X
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const auto& p = mesh.positions[i];
        if (std::hypot(p[0], p[2]) > 1e-6) {
            const double turns =
                std::atan2(static_cast<double>(p[2]), static_cast<double>(p[0])) / (2.0 * M_PI);
            const double off = (1.0 - mesh.texCoords[i][0]) - turns;
            worstAcross = std::max(worstAcross, std::abs(off - std::round(off)));
        }
        if (p[2] == 0.0F && p[0] >= 0.0F) {
            meridian.push_back({1.0 - mesh.texCoords[i][1], p[0], p[1]});
        }
    }
    EXPECT_LE(worstAcross, 0.0011) << "turns off the angle";

    std::ranges::sort(meridian);
    double length = 0.0;
    std::vector<std::array<double, 2>> steps;  // along, length
    for (std::size_t i = 1; i < meridian.size(); ++i) {
        const double along = meridian[i][0] - meridian[i - 1][0];
        const double chord =
            std::hypot(meridian[i][1] - meridian[i - 1][1], meridian[i][2] - meridian[i - 1][2]);
        if (along > 1e-9) {
            steps.push_back({along, chord});
            length += chord;
        }
    }
    ASSERT_GT(steps.size(), 20U);
    EXPECT_NEAR(meridian.front()[0], 0.0, 1e-6) << "the base";
    EXPECT_NEAR(meridian.back()[0], 1.0, 1e-6) << "the rim";
    for (const auto& [along, chord] : steps) {
        EXPECT_NEAR(chord / along / length, 1.0, 0.05) << "at the picture's " << along;
    }
}

// On a piece cut flat and hollowed, a picture of the user's keeps its rule:
// the outside's points (the cut's edge too) at their share of the whole
// profile's length, the base's disc at its edge's, the rim at the mouth's
// (the top of the picture), and the cavity's at their share of the
// piece's height; measured at +X against the profile in double precision.
TEST(ExportFacts, CutAndHollowPieceKeepsThePictureByLength)
{
    constexpr double CUT = 20.0;
    constexpr double WALL = 3.0;
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    ASSERT_TRUE(test_files::convert("-size 400x50 xc:red " + folder.file("picture.png")));
    const ReadMesh mesh =
        exported(folder, {"--flat-base", "20", "--wall", "3", "--wrap", "1", "picture.png"});
    ASSERT_EQ(mesh.texCoords.size(), mesh.positions.size());
    const print_oracle::Vase vase =
        print_oracle::sizeVase({vase_bezier::PROFILE.begin(), vase_bezier::PROFILE.end()}, 200.0);
    constexpr int SAMPLES = 4000;
    std::vector<double> shares(SAMPLES + 1, 0.0);  // of the length, at t = k / SAMPLES
    for (int k = 1; k <= SAMPLES; ++k) {
        const print_oracle::Point a = print_oracle::at(vase, (k - 1.0) / SAMPLES);
        const print_oracle::Point b = print_oracle::at(vase, static_cast<double>(k) / SAMPLES);
        shares[k] = shares[k - 1] + std::hypot(b.radius - a.radius, b.height - a.height);
    }
    const double length = shares.back();
    std::ranges::transform(shares, shares.begin(),
                           [length](double share) { return share / length; });
    const auto shareNearest = [&](double radius, double height) {
        int best = 0;
        double nearest = HUGE_VAL;
        for (int k = 0; k <= SAMPLES; ++k) {
            const print_oracle::Point p = print_oracle::at(vase, static_cast<double>(k) / SAMPLES);
            const double d = std::hypot(p.radius - radius, p.height - height);
            if (d < nearest) {
                nearest = d;
                best = k;
            }
        }
        return shares[best];
    };
    const double tall = 200.0 - CUT;
    const double edgeShare =
        shares[static_cast<int>(std::lround(print_oracle::firstCrossing(vase, CUT) * SAMPLES))];
    int outside = 0;
    int inside = 0;
    int flat = 0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const auto& p = mesh.positions[i];
        if (p[2] != 0.0F || p[0] < 0.0F) {
            continue;
        }
        const double radius = p[0] * 1000.0;
        const double height = p[1] * 1000.0;
        const double along = 1.0 - mesh.texCoords[i][1];
        const double d = print_oracle::distance(vase, {radius, height + CUT});
        if (height < 1e-6) {
            ++flat;
            EXPECT_NEAR(along, edgeShare, 0.01) << "the base's disc at radius " << radius;
        } else if (height > tall - 1e-3) {
            ++flat;
            EXPECT_NEAR(along, 1.0, 1e-6) << "the rim at radius " << radius;
        } else if (d <= 0.05) {
            ++outside;
            EXPECT_NEAR(along, shareNearest(radius, height + CUT), 0.01)
                << "outside at height " << height;
        } else if (d >= WALL - 0.05) {
            ++inside;
            EXPECT_NEAR(along, height / tall, 1e-4) << "inside at height " << height;
        }
    }
    EXPECT_GT(outside, 20);
    EXPECT_GT(inside, 10);
    EXPECT_GT(flat, 3);
}

INSTANTIATE_TEST_SUITE_P(Samplings, ExportLaying,
                         testing::Values(SamplingCase{"WindowGrid", {"--steps", "24x40"}},
                                         SamplingCase{"RoundVase", {}}),
                         [](const testing::TestParamInfo<SamplingCase>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(
    Wraps, ExportWrap,
    testing::Values(WrapCase{"RawFileFourTimes", {}, nullptr, 4},
                    WrapCase{"RawFileOnce", {"--wrap", "1"}, nullptr, 1},
                    WrapCase{"RawFileTwice", {"--wrap", "2"}, nullptr, 2},
                    WrapCase{"PictureTwiceAsAsked", {"--wrap", "2"}, "-size 64x64 xc:red", 2},
                    WrapCase{"SquarePictureByItsShape", {}, "-size 64x64 xc:red", 0},
                    WrapCase{"WidePictureByItsShape", {}, "-size 400x50 xc:red", 0},
                    WrapCase{"TallPictureByItsShape", {}, "-size 50x400 xc:red", 0}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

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
