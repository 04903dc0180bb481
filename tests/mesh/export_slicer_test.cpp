// The STL as a slicer takes it: PrusaSlicer's command line (Debian's
// prusa-slicer, no display needed) reports each solid manifold and in one
// part, and slices the filled vase in spiral-vase mode and the hollow one
// as it is, layer after layer from the bed to its top.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "mesh_run.h"
#include "testkit/test_files.h"

namespace {

struct SlicerCase {
    const char* name;
    std::vector<std::string> options;  // after --export vase.stl
    double tallMm;
    std::vector<std::string> settings;  // the slicer's, besides its defaults
    bool spiral;
};

void PrintTo(const SlicerCase& c, std::ostream* out) { *out << c.name; }

// PrusaSlicer's defaults: a first layer of 0.35 mm, then 0.3 mm.
constexpr double FIRST_LAYER_MM = 0.35;
constexpr double LAYER_MM = 0.3;

std::string text(const test_files::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

int count(const std::string& haystack, const std::string& needle)
{
    int found = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size())) {
        ++found;
    }
    return found;
}

class Slicer : public testing::TestWithParam<SlicerCase> {
protected:
    // The slicer keeps its settings under HOME: the test's own folder.
    FinishedRun slice(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv = {"/usr/bin/env", "HOME=" + folder_.path, "prusa-slicer"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return runToolIn(folder_, argv);
    }

    WorkFolder folder_;
};

TEST_P(Slicer, TakesTheSolidAndSlicesIt)
{
    const SlicerCase& c = GetParam();
    copyDefaultTexture(folder_.path);
    std::vector<std::string> arguments = {"--export", "vase.stl"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const FinishedRun exported = runVaseIn(folder_, arguments);
    ASSERT_EQ(exported.status, 0) << exported.err;
    if (!askReaders()) {
        return;
    }

    const FinishedRun info = slice({"--info", "vase.stl"});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("manifold = yes\n"), std::string::npos) << info.out;
    EXPECT_TRUE(std::regex_search(info.out, std::regex("number_of_parts = +1\n"))) << info.out;

    std::vector<std::string> slicing = {"--export-gcode"};
    slicing.insert(slicing.end(), c.settings.begin(), c.settings.end());
    slicing.insert(slicing.end(), {"vase.stl", "--output", "vase.gcode"});
    const FinishedRun sliced = slice(slicing);
    ASSERT_EQ(sliced.status, 0) << sliced.out << sliced.err;
    const std::string gcode = text(test_files::readFile(folder_.file("vase.gcode")));
    const int layers = count(gcode, ";LAYER_CHANGE\n");
    const double expected = 1.0 + (c.tallMm - FIRST_LAYER_MM) / LAYER_MM;
    EXPECT_NEAR(layers, expected, 1.0) << "layers of a vase " << c.tallMm << " mm tall";
    EXPECT_EQ(gcode.find("; spiral_vase = 1\n") != std::string::npos, c.spiral);
    // The first layer lays plastic on the bed.
    const std::size_t first = gcode.find(";LAYER_CHANGE\n");
    const std::size_t second = gcode.find(";LAYER_CHANGE\n", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_TRUE(std::regex_search(gcode.substr(first, second - first),
                                  std::regex("G1 X[-0-9.]+ Y[-0-9.]+ E[0-9.]+")))
        << "no extrusion on the first layer";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Slicer,
    testing::Values(SlicerCase{"FilledInSpiralVaseMode",
                               {"--height", "60"},
                               60.0,
                               {"--spiral-vase", "--perimeters", "1", "--top-solid-layers", "0",
                                "--fill-density", "0"},
                               true},
                    SlicerCase{"HollowAsItIs",
                               {"--height", "40", "--wall", "2", "--flat-base", "3"},
                               37.0,
                               {},
                               false}),
    [](const testing::TestParamInfo<SlicerCase>& info) { return info.param.name; });

}  // namespace
