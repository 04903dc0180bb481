// The printed vase against the profile itself (testkit/print_oracle.h, in
// double precision, nothing of the program): the STL lies within the
// tolerance of the round surface, holds the volume Pappus gives (less the
// cavity's, worked out from the trimmed parallel of the curve), stands on a
// disc of the profile's radius at the cut, keeps its walls as thick as
// asked, and the maker's line says what the profile says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "mesh_readers.h"
#include "mesh_run.h"
#include "testkit/print_oracle.h"
#include "testkit/test_files.h"

namespace {

using print_oracle::Point;

struct PrintCase {
    const char* name;
    const char* profile;  // a profile file's path, or nullptr for the vase's own
    std::vector<std::string> options;
    double heightMm;
    double cutMm;
    double wallMm;  // 0: filled
    double floorMm;
    double toleranceMm;
    const char* said = nullptr;  // all it says, when the case knows it word for word
};

void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.name; }

std::vector<print_oracle::ProfileRow> rowsOf(const PrintCase& c)
{
    if (c.profile == nullptr) {
        return {vase_bezier::PROFILE.begin(), vase_bezier::PROFILE.end()};
    }
    std::vector<print_oracle::ProfileRow> rows;
    const test_files::Bytes text = test_files::readFile(c.profile);
    for (const auto& [radius, height] : profileFilePoints({text.begin(), text.end()})) {
        rows.push_back({radius, height});
    }
    return rows;
}

// The numbers of the maker's line, as printed.
struct Figures {
    double tall = NAN;
    double wide = NAN;
    double base = NAN;
    double volumeCm3 = NAN;
    double overhangDegrees = NAN;
    double overhangAt = NAN;
};

Figures figuresOf(const std::string& err, const std::string& name)
{
    const std::regex line(name +
                          R"(: ([0-9.]+) mm tall, ([0-9.]+) mm wide, base ([0-9.]+) mm across, )"
                          R"(([0-9.]+) cm)"
                          "\u00b3"
                          R"(, steepest overhang ([0-9]+))"
                          "\u00b0"
                          R"( from vertical at ([0-9.]+) mm\n)");
    std::smatch match;
    Figures figures;
    if (std::regex_search(err, match, line)) {
        figures = {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]),
                   std::stod(match[4]), std::stod(match[5]), std::stod(match[6])};
    }
    return figures;
}

// The solid the STL bounds, by the divergence theorem over its facets.
double meshVolume(const ReadMesh& mesh)
{
    double sum = 0.0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.positions[mesh.indices[i]];
        const auto& b = mesh.positions[mesh.indices[i + 1]];
        const auto& c = mesh.positions[mesh.indices[i + 2]];
        sum += static_cast<double>(a[0]) *
                   (static_cast<double>(b[1]) * c[2] - static_cast<double>(b[2]) * c[1]) -
               static_cast<double>(a[1]) *
                   (static_cast<double>(b[0]) * c[2] - static_cast<double>(b[2]) * c[0]) +
               static_cast<double>(a[2]) *
                   (static_cast<double>(b[0]) * c[1] - static_cast<double>(b[1]) * c[0]);
    }
    return sum / 6.0;
}

// A point of the STL (Z up) in its meridian plane.
Point meridian(double x, double y, double z) { return {std::hypot(x, y), z}; }

// What the piece's true surface is made of, besides the curve.
struct Piece {
    const print_oracle::Vase* vase;
    double cut;
    double wall;
    double floor;
    double baseRadius;   // the bed's disc
    double mouthRadius;  // the lid, or the rim's outer edge
    double mouth;        // the mouth's height on the piece
    double widest;       // as far as the floor may reach
};

// How far the point is from the curve, as the piece stands.
double fromCurve(const Piece& piece, Point p)
{
    return print_oracle::distance(*piece.vase, {p.radius, p.height + piece.cut});
}

// How far the point lies from the true surface: the outside, the inside at
// the wall's distance, the bed, the lid or rim, the floor. Each flat part
// counts within its own radius only.
double fromSurface(const Piece& piece, Point p, double slack)
{
    double nearest = HUGE_VAL;
    if (p.radius <= piece.baseRadius + slack) {
        nearest = std::abs(p.height);
    }
    if (p.radius <= piece.mouthRadius + slack) {
        nearest = std::min(nearest, std::abs(p.height - piece.mouth));
    }
    if (piece.wall > 0.0 && p.radius <= piece.widest) {
        nearest = std::min(nearest, std::abs(p.height - piece.floor));
    }
    if (nearest <= slack) {
        return nearest;
    }
    const double curve = fromCurve(piece, p);
    nearest = std::min(nearest, curve);
    if (piece.wall > 0.0) {
        nearest = std::min(nearest, std::abs(curve - piece.wall));
    }
    return nearest;
}

// Points of each facet off its corners: a barycentric grid of fourths.
template <typename Visit>
void forFacetPoints(const ReadMesh& mesh, Visit visit)
{
    constexpr int PARTS = 4;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.positions[mesh.indices[i]];
        const auto& b = mesh.positions[mesh.indices[i + 1]];
        const auto& c = mesh.positions[mesh.indices[i + 2]];
        for (int j = 0; j <= PARTS; ++j) {
            for (int k = 0; j + k <= PARTS; ++k) {
                const int l = PARTS - j - k;
                if (j == PARTS || k == PARTS || l == PARTS) {
                    continue;
                }
                const auto blend = [&](int axis) {
                    return (j * static_cast<double>(a[axis]) + k * static_cast<double>(b[axis]) +
                            l * static_cast<double>(c[axis])) /
                           PARTS;
                };
                visit(i / 3, meridian(blend(0), blend(1), blend(2)));
            }
        }
    }
}

class PrintedVase : public testing::TestWithParam<PrintCase> {
protected:
    void SetUp() override
    {
        const PrintCase& c = GetParam();
        copyDefaultTexture(folder_.path);
        std::vector<std::string> arguments = {"--export", "vase.stl"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        if (c.profile != nullptr) {
            std::filesystem::copy_file(c.profile, folder_.file("shape.txt"));
            arguments.insert(arguments.end(), {"--profile", "shape.txt"});
        }
        run_ = runVaseIn(folder_, arguments);
        ASSERT_EQ(run_.status, 0) << run_.err;
        mesh_ = readStl(folder_.file("vase.stl"));
        ASSERT_EQ(mesh_.problem, "");
        vase_ = print_oracle::sizeVase(rowsOf(c), c.heightMm);
        const double cutT = print_oracle::firstCrossing(vase_, c.cutMm);
        const Point mouth = print_oracle::at(vase_, 1.0);
        piece_ = {.vase = &vase_,
                  .cut = c.cutMm,
                  .wall = c.wallMm,
                  .floor = c.floorMm,
                  .baseRadius = c.cutMm > 0.0 ? print_oracle::at(vase_, cutT).radius : 0.0,
                  .mouthRadius = mouth.radius,
                  .mouth = mouth.height - c.cutMm,
                  .widest = print_oracle::widestRadius(vase_, c.cutMm)};
    }

    [[nodiscard]] double materialVolume() const
    {
        const PrintCase& c = GetParam();
        const double solid = print_oracle::solidVolume(vase_, c.cutMm);
        return c.wallMm > 0.0
                   ? solid - print_oracle::cavityVolume(vase_, c.cutMm, c.wallMm, c.floorMm)
                   : solid;
    }

    WorkFolder folder_;
    FinishedRun run_;
    ReadMesh mesh_;
    print_oracle::Vase vase_;
    Piece piece_ = {};
};

// The maker's line says what the profile says: the piece's extent, its
// base, its material, its steepest downward face above the first layer.
TEST_P(PrintedVase, MakersLineSaysWhatTheProfileSays)
{
    const PrintCase& c = GetParam();
    if (c.said != nullptr) {
        EXPECT_EQ(run_.err, c.said);
    }
    const Figures said = figuresOf(run_.err, "vase\\.stl");
    ASSERT_FALSE(std::isnan(said.tall)) << run_.err;
    EXPECT_NEAR(said.tall, c.heightMm - c.cutMm, 0.051);
    EXPECT_NEAR(said.wide, 2.0 * print_oracle::widestRadius(vase_, c.cutMm), 0.051);
    EXPECT_NEAR(said.base, 2.0 * piece_.baseRadius, 0.051);
    const double volume = materialVolume() / 1000.0;
    EXPECT_NEAR(said.volumeCm3, volume, 0.002 * volume + 0.05);
    const print_oracle::Overhang overhang = print_oracle::steepestOverhang(vase_, c.cutMm, 0.2);
    EXPECT_NEAR(said.overhangDegrees, overhang.degrees, 0.51);
    EXPECT_NEAR(said.overhangAt, overhang.height, 0.11);
}

// The file holds that much material, stands from 0 to its height, and
// no point of any facet lies farther than the tolerance from the true
// surface.
TEST_P(PrintedVase, LiesWithinTheToleranceOfTheRoundSurface)
{
    const PrintCase& c = GetParam();
    const double volume = materialVolume();
    EXPECT_NEAR(meshVolume(mesh_), volume, (c.wallMm > 0.0 ? 0.01 : 0.002) * volume);
    float lowest = HUGE_VALF;
    float highest = -HUGE_VALF;
    for (const auto& p : mesh_.positions) {
        lowest = std::min(lowest, p[2]);
        highest = std::max(highest, p[2]);
    }
    EXPECT_EQ(lowest, 0.0F);
    // The top may fall between two rings.
    EXPECT_NEAR(highest, c.heightMm - c.cutMm, c.toleranceMm);
    double farthest = 0.0;
    std::size_t where = 0;
    forFacetPoints(mesh_, [&](std::size_t facet, Point p) {
        const double d = fromSurface(piece_, p, 1e-4);
        if (d > farthest) {
            farthest = d;
            where = facet;
        }
    });
    // Floats in the file, a hundred-thousandth of a millimetre at most.
    EXPECT_LE(farthest, c.toleranceMm + 1e-4) << "facet " << where;
}

// What stands on the bed lies within the profile's radius where it is cut,
// and reaches it.
TEST_P(PrintedVase, StandsOnTheProfilesRadiusAtTheCut)
{
    const PrintCase& c = GetParam();
    double widest = 0.0;
    for (const auto& p : mesh_.positions) {
        if (p[2] == 0.0F) {
            widest = std::max(widest, meridian(p[0], p[1], p[2]).radius);
        }
    }
    EXPECT_LE(widest, piece_.baseRadius + 1e-3);
    EXPECT_GE(widest, piece_.baseRadius - c.toleranceMm);
}

// Inside, nothing comes nearer the outside than the wall, less the
// tolerance: every corner lies on the outside or that far from it, and so
// does every point of a facet whose corners are all inside.
class HollowVase : public PrintedVase {};

TEST_P(HollowVase, WallsAreAsThickAsAsked)
{
    const PrintCase& c = GetParam();
    const double least = c.wallMm - c.toleranceMm;
    std::vector<bool> inside(mesh_.positions.size());
    for (std::size_t i = 0; i < mesh_.positions.size(); ++i) {
        const auto& p = mesh_.positions[i];
        const double d = fromCurve(piece_, meridian(p[0], p[1], p[2]));
        inside[i] = d >= least;
        EXPECT_TRUE(d <= c.toleranceMm + 1e-4 || inside[i])
            << "a corner " << d << " mm from the outside, at height " << p[2];
    }
    double thinnest = HUGE_VAL;
    forFacetPoints(mesh_, [&](std::size_t facet, Point p) {
        if (inside[mesh_.indices[3 * facet]] && inside[mesh_.indices[3 * facet + 1]] &&
            inside[mesh_.indices[3 * facet + 2]]) {
            thinnest = std::min(thinnest, fromCurve(piece_, p));
        }
    });
    EXPECT_GE(thinnest, least - 1e-4);
}

const PrintCase CASES[] = {
    // The maker's own numbers, and the cut that gives the vase a base.
    PrintCase{"Default",
              nullptr,
              {},
              200.0,
              0.0,
              0.0,
              0.0,
              0.05,
              "vase.stl: 200.0 mm tall, 133.6 mm wide, base 0.0 mm across, 1006.3 cm\u00b3, "
              "steepest overhang 88\u00b0 from vertical at 0.2 mm\n"
              "vase: it stands on a point; --flat-base 3 gives a base 86.8 mm across\n"},
    PrintCase{
        "FlatBase", nullptr, {"--flat-base", "3", "--height", "150"}, 150.0, 3.0, 0.0, 0.0, 0.05},
    PrintCase{
        "HollowFlatBase", nullptr, {"--wall", "2", "--flat-base", "3"}, 200.0, 3.0, 2.0, 2.0, 0.05},
    // Its lip bends back tighter than the wall: the inside is trimmed.
    PrintCase{"HollowTulip",
              VASE_MESH_DATA_DIR "/tulip.txt",
              {"--wall", "3", "--floor", "4"},
              200.0,
              0.0,
              3.0,
              4.0,
              0.05},
    PrintCase{"FineHollowAmphora",
              VASE_SOURCE_DIR "/docs/amphora.txt",
              {"--wall", "1.5", "--flat-base", "2", "--tolerance", "0.02"},
              200.0,
              2.0,
              1.5,
              1.5,
              0.02}};

std::vector<PrintCase> hollowCases()
{
    std::vector<PrintCase> hollow;
    std::ranges::copy_if(CASES, std::back_inserter(hollow),
                         [](const PrintCase& c) { return c.wallMm > 0.0; });
    return hollow;
}

std::string caseName(const testing::TestParamInfo<PrintCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, PrintedVase, testing::ValuesIn(CASES), caseName);
INSTANTIATE_TEST_SUITE_P(Cases, HollowVase, testing::ValuesIn(hollowCases()), caseName);

}  // namespace
