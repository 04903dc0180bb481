// The exported files as their real clients judge them: the Khronos glTF
// validator (no error, no warning), admesh (one part, nothing to fix) and
// Manifold (a manifold solid of genus 0), on the default vase, with a
// picture, at the fewest steps and at many; the volume against the
// profile's own integral; the same bytes from the same command.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "mesh_oracle.h"
#include "mesh_readers.h"
#include "mesh_run.h"
#include "testkit/test_files.h"

namespace {

std::string nodeTools()
{
    // The scripts find the npm packages through this.
    setenv("VASE_NODE_TOOLS", VASE_NODE_TOOLS, 1);
    return VASE_NODE_TOOLS;
}

::testing::AssertionResult haveNodeTools()
{
    if (std::filesystem::exists(nodeTools() + "/node_modules/gltf-validator") &&
        std::filesystem::exists(nodeTools() + "/node_modules/manifold-3d")) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "no npm readers in " << nodeTools() << ": run scripts/install-deps test";
}

// A number admesh prints after `label`, or NaN.
double admeshNumber(const std::string& report, const std::string& label)
{
    const std::regex pattern(label + R"(\s*:\s*(-?[0-9.]+))");
    std::smatch match;
    return std::regex_search(report, match, pattern) ? std::stod(match[1].str()) : std::nan("");
}

struct ClientCase {
    const char* name;
    std::vector<std::string> options;
    bool picture;
    bool checkVolume;                   // within 0.5 % of the profile's integral
    const char* profile = nullptr;      // shape.txt's text, for --profile shape.txt
    double heightMm = 200.0;            // what --height in the options makes it
    const char* profileFile = nullptr;  // or a profile file copied as shape.txt
};

void PrintTo(const ClientCase& c, std::ostream* out) { *out << c.name; }

class ExportClients : public testing::TestWithParam<ClientCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(haveNodeTools());
        copyDefaultTexture(folder_.path);
        if (GetParam().profile != nullptr) {
            writeProfile(folder_, GetParam().profile);
        }
        if (GetParam().profileFile != nullptr) {
            std::filesystem::copy_file(GetParam().profileFile, folder_.file("shape.txt"));
        }
        if (GetParam().picture) {
            ASSERT_TRUE(writeArrowPicture(folder_.path));
        }
    }

    void exportAs(const std::string& name)
    {
        std::vector<std::string> arguments = {"--export", name};
        arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
        if (GetParam().profile != nullptr || GetParam().profileFile != nullptr) {
            arguments.insert(arguments.end(), {"--profile", "shape.txt"});
        }
        if (GetParam().picture) {
            arguments.emplace_back("picture.png");
        }
        const FinishedRun run = runVaseIn(folder_, arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.out, "");
        ASSERT_TRUE(saysFigures(run, name)) << run.err;
    }

    WorkFolder folder_;
};

TEST_P(ExportClients, ValidatorFindsNothing)
{
    ASSERT_NO_FATAL_FAILURE(exportAs("vase.glb"));
    if (!askReaders()) {
        return;
    }
    const FinishedRun run = runToolIn(
        folder_, {"node", std::string(VASE_CLIENTS_DIR) + "/validate_gltf.mjs", "vase.glb"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.rfind("errors 0 warnings 0 ", 0), 0U) << run.out << run.err;
}

TEST_P(ExportClients, AdmeshAndManifoldTakeTheSolid)
{
    ASSERT_NO_FATAL_FAILURE(exportAs("vase.stl"));
    if (!askReaders()) {
        return;
    }
    const FinishedRun admesh = runToolIn(folder_, {"admesh", "vase.stl"});
    ASSERT_EQ(admesh.status, 0) << admesh.err;
    const std::string& report = admesh.out;
    EXPECT_EQ(admeshNumber(report, "Number of parts"), 1.0) << report;
    for (const char* repair :
         {"Degenerate facets", "Edges fixed", "Facets removed", "Facets added", "Facets reversed",
          "Backwards edges", "Normals fixed", "Total disconnected facets"}) {
        EXPECT_EQ(admeshNumber(report, repair), 0.0) << repair << " in\n" << report;
    }
    const double volume = admeshNumber(report, "Volume");
    EXPECT_GT(volume, 0.0) << report;

    const FinishedRun manifold = runToolIn(
        folder_, {"node", std::string(VASE_CLIENTS_DIR) + "/check_manifold.mjs", "vase.stl"});
    EXPECT_EQ(manifold.status, 0) << manifold.out << manifold.err;
    EXPECT_EQ(manifold.out.rfind("status NoError ", 0), 0U) << manifold.out << manifold.err;

    if (GetParam().checkVolume) {
        std::vector<mesh_oracle::ProfileRow> points = mesh_oracle::defaultProfile();
        if (GetParam().profile != nullptr) {
            points.clear();
            for (const auto& [radius, height] : profileFilePoints(GetParam().profile)) {
                points.push_back({radius, height});
            }
        }
        const double expected = mesh_oracle::solidVolumeMm3(points, GetParam().heightMm);
        EXPECT_NEAR(volume / expected, 1.0, 0.005) << volume << " mm3 against " << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportClients,
    testing::Values(
        ClientCase{"Default", {}, false, false},
        ClientCase{"Picture", {"--keys", "qqsy"}, true, false},
        ClientCase{"FewestSteps", {"--steps", "3x3"}, false, false},
        ClientCase{"HundredSteps", {"--steps", "100x100"}, false, true},
        ClientCase{"FourHundredSteps", {"--steps", "400x400"}, false, true},
        ClientCase{
            "CappedBaseClosedMouth", {"--steps", "100x100"}, false, true, CAPPED_BASE_PROFILE},
        ClientCase{"DrawnDownwards", {"--steps", "100x100"}, false, true, DOWNWARD_PROFILE},
        // The least height taken: still a whole solid of the right volume.
        ClientCase{"OneMillimetreHigh",
                   {"--steps", "100x100", "--height", "1"},
                   false,
                   true,
                   nullptr,
                   1.0},
        // The profile's keys: point 2 (the third from the base) down 0.3
        // and out 0.2, a point added, the last point moved off the axis.
        ClientCase{"EditedByKeys", {"--keys", "nnnkkklldNjjj"}, true, false, CAPPED_BASE_PROFILE},
        // Pieces to print, closed in every format.
        ClientCase{"FlatBase", {"--flat-base", "3", "--height", "150"}, false, false},
        ClientCase{"Hollow", {"--wall", "2"}, true, false},
        ClientCase{"HollowFlatBase", {"--wall", "2", "--flat-base", "3"}, false, false},
        ClientCase{"HollowTulip",
                   {"--wall", "3", "--floor", "4"},
                   false,
                   false,
                   nullptr,
                   200.0,
                   VASE_MESH_DATA_DIR "/tulip.txt"},
        ClientCase{"HollowOnTheWindowsGrid", {"--wall", "2", "--steps", "20x20"}, false, false}),
    [](const testing::TestParamInfo<ClientCase>& info) { return info.param.name; });

// The same command writes the same bytes: nothing in the files depends on
// the time, the memory or the run.
TEST(ExportBytes, SameCommandSameBytes)
{
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    ASSERT_TRUE(writeArrowPicture(folder.path));
    for (const std::string format : {"glb", "obj", "stl"}) {
        const std::vector<std::string> names =
            format == "obj" ? std::vector<std::string>{"vase.obj", "vase.mtl", "vase.png"}
                            : std::vector<std::string>{"vase." + format};
        std::vector<test_files::Bytes> first;
        for (int round = 0; round < 2; ++round) {
            const FinishedRun run =
                runVaseIn(folder, {"--export", "vase." + format, "--keys", "qsx", "picture.png"});
            ASSERT_EQ(run.status, 0) << run.err;
            for (std::size_t i = 0; i < names.size(); ++i) {
                const test_files::Bytes bytes = test_files::readFile(folder.file(names[i]));
                EXPECT_FALSE(bytes.empty()) << names[i];
                if (round == 0) {
                    first.push_back(bytes);
                } else {
                    EXPECT_TRUE(bytes == first[i]) << names[i] << " differs the second time";
                }
            }
        }
    }
}

// A photo's size, bigger than the texture keeps: 4000 x 3000 of a red ramp
// across, a blue one down and a green checker of 7 x 5 pixel cells, which
// no resampler but one that averages each area rightly gives back.
constexpr int BIG_WIDTH = 4000;
constexpr int BIG_HEIGHT = 3000;

std::array<double, 3> bigPixel(int x, int y)
{
    constexpr int CELL_WIDTH = 7;
    constexpr int CELL_HEIGHT = 5;
    const bool light = (x / CELL_WIDTH + y / CELL_HEIGHT) % 2 == 1;
    return {std::round(255.0 * x / (BIG_WIDTH - 1)), light ? 220.0 : 30.0,
            std::round(255.0 * y / (BIG_HEIGHT - 1))};
}

RgbImage bigPicture()
{
    RgbImage image;
    image.width = BIG_WIDTH;
    image.height = BIG_HEIGHT;
    image.rgb.resize(std::size_t{BIG_WIDTH} * BIG_HEIGHT * 3);
    for (int y = 0; y < BIG_HEIGHT; ++y) {
        for (int x = 0; x < BIG_WIDTH; ++x) {
            const std::array<double, 3> pixel = bigPixel(x, y);
            for (std::size_t c = 0; c < 3; ++c) {
                image.rgb[(std::size_t{static_cast<unsigned>(y)} * BIG_WIDTH +
                           static_cast<unsigned>(x)) *
                              3 +
                          c] = static_cast<std::uint8_t>(pixel[c]);
            }
        }
    }
    return image;
}

// Pixel (i, j) of the picture brought down to `width` x `height`, in double
// precision: the average over the source area it covers, each source pixel
// weighted by the part of it inside.
std::array<double, 3> areaAverage(int i, int j, int width, int height)
{
    const double left = static_cast<double>(i) * BIG_WIDTH / width;
    const double right = static_cast<double>(i + 1) * BIG_WIDTH / width;
    const double top = static_cast<double>(j) * BIG_HEIGHT / height;
    const double bottom = static_cast<double>(j + 1) * BIG_HEIGHT / height;
    std::array<double, 3> sum = {};
    for (int y = static_cast<int>(top); y < bottom; ++y) {
        const double down = std::min<double>(y + 1, bottom) - std::max<double>(y, top);
        for (int x = static_cast<int>(left); x < right; ++x) {
            const double across = std::min<double>(x + 1, right) - std::max<double>(x, left);
            const std::array<double, 3> pixel = bigPixel(x, y);
            for (std::size_t c = 0; c < 3; ++c) {
                sum[c] += pixel[c] * across * down;
            }
        }
    }
    const double area = (right - left) * (bottom - top);
    return {sum[0] / area, sum[1] / area, sum[2] / area};
}

// A photo bigger than the texture keeps goes into the GLB at 2048 on its
// long side, its aspect kept, each texel its area's average, asking for
// trilinear mipmaps; the Khronos validator finds nothing in the file.
TEST(ExportBigPicture, EmbeddedAt2048WithTrilinearSamplerAndValid)
{
    ASSERT_TRUE(haveNodeTools());
    const WorkFolder folder;
    ASSERT_TRUE(writePng(folder.file("photo.png"), bigPicture()));
    const FinishedRun run = runVaseIn(folder, {"--export", "vase.glb", "photo.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    const ReadMesh mesh = readGlb(folder.file("vase.glb"));
    ASSERT_EQ(mesh.problem, "");
    EXPECT_EQ(mesh.sampling, Sampling::TRILINEAR);
    ASSERT_EQ(mesh.texture.width, 2048);
    ASSERT_EQ(mesh.texture.height, 1536);
    double largest = 0.0;
    for (int j = 0; j < mesh.texture.height; ++j) {
        for (int i = 0; i < mesh.texture.width; ++i) {
            const std::array<double, 3> expected = areaAverage(i, j, 2048, 1536);
            for (std::size_t c = 0; c < 3; ++c) {
                const std::size_t at =
                    (static_cast<std::size_t>(j) * 2048 + static_cast<std::size_t>(i)) * 3 + c;
                largest = std::max(largest, std::abs(mesh.texture.rgb[at] - expected[c]));
            }
        }
    }
    // The average, rounded: half a level off at most.
    EXPECT_LE(largest, 0.5 + 1e-9) << "levels off the area's average";

    if (!askReaders()) {
        return;
    }
    const FinishedRun validated = runToolIn(
        folder, {"node", std::string(VASE_CLIENTS_DIR) + "/validate_gltf.mjs", "vase.glb"});
    EXPECT_EQ(validated.status, 0) << validated.out << validated.err;
    EXPECT_EQ(validated.out.rfind("errors 0 warnings 0 ", 0), 0U) << validated.out;
}

}  // namespace
