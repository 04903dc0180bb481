// Each format read back by a library we did not write and drawn under the
// window's view and light looks like `vase --output` with the same keys and
// picture: a flipped texture coordinate, a face wound the wrong way or a
// normal turned over would change the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "mesh_drawing.h"
#include "mesh_oracle.h"
#include "mesh_readers.h"
#include "mesh_run.h"
#include "picture.h"
#include "testkit/build_tree.h"

namespace {

enum class Format { GLB, OBJ, STL };

struct PictureCase {
    const char* name;
    Format format;
    const char* keys;  // given to --keys on both runs; view keys turn the reference
    bool picture;
    const char* profile = nullptr;  // shape.txt's text, for --profile shape.txt
};

// Where the file's vase stands in the window's units: made 200 mm high
// from the profile's lowest point. The profile keys of these cases move no
// point past the curve's highest or lowest.
FileFrame fileFrame(const PictureCase& c)
{
    std::vector<mesh_oracle::ProfileRow> points = mesh_oracle::defaultProfile();
    if (c.profile != nullptr) {
        points.clear();
        for (const auto& [radius, height] : profileFilePoints(c.profile)) {
            points.push_back({radius, height});
        }
    }
    const mesh_oracle::HeightRange range = mesh_oracle::curveHeights(points);
    const double millimetres = 200.0 / (range.highest - range.lowest);
    return c.format == Format::STL ? FileFrame{millimetres, range.lowest, true}
                                   : FileFrame{millimetres / 1000.0, range.lowest, false};
}

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

const char* fileName(Format format)
{
    switch (format) {
    case Format::GLB: return "vase.glb";
    case Format::OBJ: return "vase.obj";
    case Format::STL: return "vase.stl";
    }
    return "";
}

ReadMesh readBack(Format format, const std::string& path)
{
    switch (format) {
    case Format::GLB: return readGlb(path);
    case Format::OBJ: return readObj(path);
    case Format::STL: return readStl(path);
    }
    return {};
}

// The window's grid after the case's mesh keys, from its 20 x 20 start: the
// export is held to the window's own mesh, which --steps asks for.
std::string windowSteps(const char* keys)
{
    const std::string typed = keys;
    const auto count = [&](char key) { return static_cast<int>(std::ranges::count(typed, key)); };
    const int around = std::max(3, 20 + count('q') - count('Q'));
    const int along = std::max(3, 20 + count('s') - count('S'));
    return std::to_string(around) + "x" + std::to_string(along);
}

// The view's own keys among the case's (the turns), typed again where the
// file is drawn; the mesh and profile keys are in the file already.
std::string viewKeys(const char* keys)
{
    std::string view;
    for (const char* key = keys; *key != '\0'; ++key) {
        if (std::string("xyzXYZ").find(*key) != std::string::npos) {
            view += *key;
        }
    }
    return view;
}

// The clear grey, and how far a colour may stray where the two drawings
// evaluate the same surface a little differently (Mesa's float evaluator
// against the file's double precision; flat facets in an STL).
constexpr Rgb BACKGROUND = {128, 128, 128};
constexpr int COLOUR_TOLERANCE = 40;

class ExportPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(ExportPicture, MatchesTheWindowsFrame)
{
    const PictureCase& c = GetParam();
    const WorkFolder folder;
    // An STL has no texture: the window's frame with a plain one is its match.
    if (c.format == Format::STL) {
        writePlainTexture(folder.path, PLAIN_COLOUR);
    } else {
        copyDefaultTexture(folder.path);
    }
    std::vector<std::string> options;
    if (*c.keys != '\0') {
        options = {"--keys", c.keys};
    }
    if (c.profile != nullptr) {
        writeProfile(folder, c.profile);
        options.insert(options.end(), {"--profile", "shape.txt"});
    }
    if (c.picture) {
        ASSERT_TRUE(writeArrowPicture(folder.path));
        options.emplace_back("picture.png");
    }
    std::vector<std::string> output = {"--output", "window.png"};
    output.insert(output.end(), options.begin(), options.end());
    std::vector<std::string> exported = {"--export", fileName(c.format), "--steps",
                                         windowSteps(c.keys)};
    exported.insert(exported.end(), options.begin(), options.end());
    // The EGL driver --output draws with is unloaded before LeakSanitizer
    // looks, at exit, so what it keeps cannot be told from ours there: in a
    // sanitizer build the frame's run is not leak-checked (the memcheck
    // session checks the program's own leaks); the export's run is.
    std::vector<std::string> drawing = {
        "/usr/bin/env", "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0", build_tree::PROGRAM};
    drawing.insert(drawing.end(), output.begin(), output.end());
    const FinishedRun drawn = runToolIn(folder, drawing);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const FinishedRun written = runVaseIn(folder, exported);
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_TRUE(saysFigures(written, fileName(c.format))) << written.err;

    RgbImage window;
    ASSERT_TRUE(readPng(folder.file("window.png"), window));
    const ReadMesh mesh = readBack(c.format, folder.file(fileName(c.format)));
    ASSERT_EQ(mesh.problem, "");
    // The window samples the raw file's nearest texel, and a picture
    // trilinearly through mipmaps, repeated; a GLB asks for the same, and an
    // OBJ, which cannot ask, is drawn the window's way.
    const Sampling windowSampling = c.picture ? Sampling::TRILINEAR : Sampling::NEAREST;
    if (c.format == Format::GLB) {
        EXPECT_EQ(mesh.sampling, windowSampling);
    }
    const RgbImage file =
        drawReadMesh(mesh, fileFrame(c), viewKeys(c.keys).c_str(), windowSampling);

    const int outline = countOutlineDifferences(window, file, BACKGROUND);
    const int colours = countDifferences(window, file, COLOUR_TOLERANCE);
    EXPECT_LE(outline, FLIPPED_OUTLINE_PIXELS);
    EXPECT_LE(colours, FLIPPED_OUTLINE_PIXELS);
    if (HasFailure()) {
        ADD_FAILURE() << outline << " pixels of the outline and " << colours
                      << " colours differ; window " << saveTestPicture(window, "window")
                      << ", file " << saveTestPicture(file, "file");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ExportPicture,
    testing::Values(
        PictureCase{"GlbDefault", Format::GLB, "", false},
        PictureCase{"GlbPictureFinerTurned", Format::GLB, "qqqsssyyyyyyyyyyyyyyyy", true},
        PictureCase{"ObjPictureTilted", Format::OBJ, "xxxxxxxxxxxxYYYYYYYYYYYY", true},
        PictureCase{"ObjDefaultCoarse", Format::OBJ, "QQQQQQQSSSSSSS", false},
        PictureCase{"StlDefault", Format::STL, "", false},
        // A profile of our own, shaped further by the profile's keys.
        PictureCase{"GlbShapedProfile", Format::GLB, "nnnkkklldyyyyyyyyyy", true,
                    CAPPED_BASE_PROFILE},
        PictureCase{"StlShapedProfile", Format::STL, "nnnkkklldyyyyyyyyyy", false,
                    CAPPED_BASE_PROFILE},
        PictureCase{"StlFinerTurned", Format::STL, "qqqqqqqqqqssssssssssyyyyyyyyyyyyy", false}),
    [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

}  // namespace
