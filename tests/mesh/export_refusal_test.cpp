// A cut, a wall, a floor or a tolerance the export cannot make: one line
// that says why (and the usage line after a usage error), its status, and
// nothing written. And a tolerance finer than a mesh may be: one line that
// says so, and the file at the most steps.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "mesh_readers.h"
#include "mesh_run.h"
#include "shell/option_table.h"

namespace {

struct RefusalCase {
    const char* name;
    std::vector<std::string> options;  // after --export vase.stl
    int status;
    const char* line;
    const char* profile = nullptr;  // shape.txt's text, for --profile shape.txt
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class ExportRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(ExportRefusal, SaysWhyAndWritesNothing)
{
    const RefusalCase& c = GetParam();
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    std::vector<std::string> arguments = {"--export", "vase.stl"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    if (c.profile != nullptr) {
        writeProfile(folder, c.profile);
        arguments.insert(arguments.end(), {"--profile", "shape.txt"});
    }
    const std::set<std::string> before = namesIn(folder.path);
    const FinishedRun run = runVaseIn(folder, arguments);
    EXPECT_EQ(run.status, c.status);
    const std::string usage =
        c.status == 2 ? std::string("usage: ") + PROGRAM_SYNOPSIS + "\n" : std::string();
    EXPECT_EQ(run.err, std::string(c.line) + "\n" + usage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(namesIn(folder.path), before);
}

constexpr const char* NO_CAVITY =
    "vase: cannot export vase.stl: a wall of 80 mm with a floor of 80 mm leaves no cavity "
    "inside the vase";

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportRefusal,
    testing::Values(
        RefusalCase{"NegativeWall",
                    {"--wall", "-1"},
                    1,
                    "vase: --wall -1: give millimetres, a number above 0 up to 10000"},
        RefusalCase{"WordForWall",
                    {"--wall", "two"},
                    1,
                    "vase: --wall two: give millimetres, a number above 0 up to 10000"},
        RefusalCase{"ZeroFloor",
                    {"--wall", "2", "--floor", "0"},
                    1,
                    "vase: --floor 0: give millimetres, a number above 0 up to 10000"},
        RefusalCase{"ZeroTolerance",
                    {"--tolerance", "0"},
                    1,
                    "vase: --tolerance 0: give millimetres, a number from 0.001 up to 10"},
        RefusalCase{"FinestTolerance",
                    {"--tolerance", "0.0001"},
                    1,
                    "vase: --tolerance 0.0001: give millimetres, a number from 0.001 up to 10"},
        RefusalCase{"WordForCut",
                    {"--flat-base", "3mm"},
                    1,
                    "vase: --flat-base 3mm: give millimetres, a number above 0 up to 10000"},
        RefusalCase{"CutAboveTheTop",
                    {"--flat-base", "250"},
                    1,
                    "vase: cannot export vase.stl: a cut 250 mm above the base is at or above the "
                    "top of the vase, 200 mm"},
        RefusalCase{"CutAtTheTop",
                    {"--flat-base", "150", "--height", "150"},
                    1,
                    "vase: cannot export vase.stl: a cut 150 mm above the base is at or above the "
                    "top of the vase, 150 mm"},
        RefusalCase{"WallFillsTheVase", {"--wall", "80"}, 1, NO_CAVITY},
        RefusalCase{"FloorFillsTheVase",
                    {"--wall", "2", "--floor", "250"},
                    1,
                    "vase: cannot export vase.stl: a wall of 2 mm with a floor of 250 mm leaves "
                    "no cavity inside the vase"},
        // The mouth is 10 mm in radius: a wall of 12 closes it.
        RefusalCase{"WallClosesTheMouth",
                    {"--wall", "12"},
                    1,
                    "vase: cannot export vase.stl: a wall of 12 mm closes the vase below its "
                    "mouth: the cavity would be sealed inside"},
        RefusalCase{"MouthOnTheAxis",
                    {"--wall", "2"},
                    1,
                    "vase: cannot export vase.stl: the vase is closed at its mouth: a wall would "
                    "seal its cavity inside",
                    CAPPED_BASE_PROFILE},
        RefusalCase{
            "FloorWithoutWall", {"--floor", "3"}, 2, "vase: option '--floor' needs '--wall'"},
        RefusalCase{"StepsAndTolerance",
                    {"--steps", "20x20", "--tolerance", "0.1"},
                    2,
                    "vase: options '--steps' and '--tolerance' exclude each other"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A cylinder 4 m across within a thousandth of a millimetre would need more
// than 1000 steps around each quarter: it gets 1000, and one line says so.
TEST(ExportSteps, ToleranceBeyondTheMostStepsSaysSo)
{
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    writeProfile(folder, "vase-profile 1\n20 0\n20 1\n");
    const FinishedRun run = runVaseIn(folder, {"--export", "vase.stl", "--profile", "shape.txt",
                                               "--height", "100", "--tolerance", "0.001"});
    ASSERT_EQ(run.status, 0) << run.err;
    // r (1 - cos(a / 2)) within the tolerance's share around, 0.45 of it.
    const double radius = 2000.0;
    const double asked =
        std::ceil(std::numbers::pi / 2.0 / (2.0 * std::acos(1.0 - 0.45 * 0.001 / radius)));
    const std::string note = "vase: a tolerance of 0.001 mm asks for " +
                             std::to_string(static_cast<int>(asked)) +
                             " steps around each quarter; the export uses 1000\n";
    EXPECT_EQ(run.err.substr(0, note.size()), note);
    FinishedRun rest = run;
    rest.err = run.err.substr(std::min(note.size(), run.err.size()));
    EXPECT_TRUE(saysFigures(rest, "vase.stl")) << run.err;
    const ReadMesh mesh = readStl(folder.file("vase.stl"));
    ASSERT_EQ(mesh.problem, "");
    std::set<std::pair<float, float>> bed;
    for (const auto& p : mesh.positions) {
        if (p[2] == 0.0F && std::hypot(p[0], p[1]) > 1000.0) {
            bed.insert({p[0], p[1]});
        }
    }
    EXPECT_EQ(bed.size(), 4000U) << "1000 steps around each of four quarters";
}

}  // namespace
