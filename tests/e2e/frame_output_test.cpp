// vase --output: the frame drawn without a display is the window's frame,
// keeps the vase's shape at any size, and every failure leaves one line, its
// exit status, and any file already there untouched: the picture and the
// profile it reads above all. A terminal never gets the picture's bytes.
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "testkit/build_tree.h"
#include "testkit/pseudo_terminal.h"
#include "testkit/test_files.h"
#include "vase_profile.h"
#include "vase_session.h"

class OutputRun : public VaseSession {
protected:
    // Runs argv with no DISPLAY in the working folder and waits for its end.
    FinishedRun runWithoutDisplay(const std::vector<std::string>& argv)
    {
        ChildOptions options;
        options.workDir = workPath("");
        options.stdoutPath = workPath("../output-stdout.txt");
        options.stderrPath = workPath("../output-stderr.txt");
        FinishedRun run = ::runWithoutDisplay(argv, options, EXIT_TIMEOUT);
        EXPECT_TRUE(run.started) << "cannot start " << argv[0];
        EXPECT_TRUE(run.ended || !run.started) << argv[0] << " did not end";
        return run;
    }

    FinishedRun runVase(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv = {build_tree::PROGRAM_ALONE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return runWithoutDisplay(argv);
    }

    // Draws the file and reads it back; a failure names what the program said.
    RgbImage outputPicture(const std::vector<std::string>& arguments)
    {
        const FinishedRun run = runVase(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out + run.err, "") << "the program should say nothing";
        RgbImage picture;
        EXPECT_TRUE(readPng(workPath("out.png"), picture)) << "no PNG file out.png";
        return picture;
    }

    // Names in the working folder other than the texture and `kept`.
    std::vector<std::string> strayFiles(const std::string& kept)
    {
        std::vector<std::string> stray;
        for (const auto& entry : std::filesystem::directory_iterator(workPath(""))) {
            const std::string name = entry.path().filename().string();
            if (name != TEXTURE_NAME && name != kept && name != "picture.png") {
                stray.push_back(name);
            }
        }
        return stray;
    }
};

// --- The window's frame ----------------------------------------------------

struct WindowCase {
    const char* name;
    const char* keys;      // typed in the window, given to --keys
    bool picture;          // our own picture as the texture
    bool profile = false;  // a shape of our own, with --profile
};

// A shape of our own: a narrow foot, a wide shoulder, a slim neck.
constexpr const char* SHAPED_PROFILE =
    "vase-profile 1\n0 -5\n1.6 -5\n1.2 -4.2\n5.2 -2.6\n5.6 1.2\n0.6 1.6\n0.9 3.8\n1.2 4.4\n"
    "2.6 5.2\n1.9 5.6\n";

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class OutputEqualsWindow : public OutputRun, public testing::WithParamInterface<WindowCase> {};

// Same rasteriser, same start-up, same keys: the file is the window's frame,
// pixel for pixel.
TEST_P(OutputEqualsWindow, PixelForPixel)
{
    const WindowCase& c = GetParam();
    copyDefaultTexture();
    std::vector<std::string> arguments = {"--output", "out.png"};
    std::vector<std::string> windowArguments;
    if (c.picture) {
        ASSERT_TRUE(
            test_files::convert("-size 256x256 xc:'#1838a0' -fill '#f0c020'"
                                " -draw 'polygon 20,40 170,40 170,15 235,60 170,105' -fill white"
                                " -draw 'rectangle 60,120 95,245' -depth 8 " +
                                workPath("picture.png")));
        arguments.emplace_back("picture.png");
        windowArguments.emplace_back("picture.png");
    }
    if (*c.keys != '\0') {
        arguments.insert(arguments.begin(), {"--keys", c.keys});
    }
    if (c.profile) {
        std::ofstream(workPath("shape.txt")) << SHAPED_PROFILE;
        arguments.insert(arguments.begin(), {"--profile", "shape.txt"});
        windowArguments.insert(windowArguments.begin(), {"--profile", "shape.txt"});
    }
    const RgbImage file = outputPicture(arguments);
    ASSERT_EQ(file.width, WINDOW_SIZE);
    ASSERT_EQ(file.height, WINDOW_SIZE);

    ASSERT_NO_FATAL_FAILURE(launch(windowArguments));
    if (*c.keys == '\0') {
        EXPECT_EQ(countDifferences(start_, file), 0)
            << "window " << saveTestPicture(start_, "window") << ", file "
            << saveTestPicture(file, "file");
    } else {
        type(c.keys);
        expectPicture(file, std::string("typing ") + c.keys);
    }
    quitAndAwaitWindowGone();
}

INSTANTIATE_TEST_SUITE_P(
    Frames, OutputEqualsWindow,
    testing::Values(WindowCase{"FirstFrame", "", false},
                    WindowCase{"TurnedWireFrameWithPoints", "yyyyyap", false},
                    WindowCase{"FinerMeshTiltedAndRolled", "qqsszXxx", false},
                    WindowCase{"CoarsestMesh", "QQQQQQQQQQQQQQQQQQQQSSSSSSSSSSSSSSSSSSSS", false},
                    WindowCase{"Picture", "", true}, WindowCase{"PictureWithKeys", "Yaa", true},
                    WindowCase{"ProfilePanel", "e", false},
                    WindowCase{"ShapedWithThePanelAndPoints", "ennnlllliiidpNNN", true},
                    WindowCase{"ProfileFileAndPicture", "", true, true},
                    WindowCase{"ProfileFileWithThePanel", "eNNNkkkk", false, true},
                    // Every overlay, tilted: the window draws the file's frame.
                    WindowCase{"EveryOverlayWithThePanel", "e123456xxx", false}),
    [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// --- Any size ----------------------------------------------------------------

struct SizeCase {
    const char* name;
    int width;
    int height;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class OutputSize : public OutputRun, public testing::WithParamInterface<SizeCase> {};

// The shorter side spans -7..7 and the longer one widens in proportion: the
// silhouette is the profile's, scaled, in the middle of the picture.
TEST_P(OutputSize, KeepsTheVasesShape)
{
    const SizeCase& c = GetParam();
    copyDefaultTexture();
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    const RgbImage file = outputPicture({"--output", "out.png", "--size", size});
    ASSERT_EQ(file.width, c.width);
    ASSERT_EQ(file.height, c.height);
    const Rgb background = pixelAt(file, 0, 0);
    const Box outline = outlineBox(file, background);
    const Box expected = expectedUprightOutline(c.width, c.height);
    EXPECT_NEAR(outline.left, expected.left, 1);
    EXPECT_NEAR(outline.right, expected.right, 1);
    EXPECT_NEAR(outline.top, expected.top, 1);
    EXPECT_NEAR(outline.bottom, expected.bottom, 1);

    // Up the profile, the drawn width follows twice the mesh's radius at the
    // height of the row's centre.
    const double scale = pixelsPerUnit(c.width, c.height);
    const double top = 0.5 * c.height / scale;
    for (const double height : {-4.5, -3.0, -1.5, 0.0, 1.5, 3.0, 4.5}) {
        const int row = static_cast<int>((top - height) * scale);
        const double centre = top - (row + 0.5) / scale;
        const double width = 2.0 * meshRadiusAtHeight(centre) * scale;
        EXPECT_NEAR(drawnInRow(file, row, background), width, 1.5 + width / 200.0)
            << "drawn width at height " << height << " (row " << row << ")";
    }
    if (HasFailure()) {
        ADD_FAILURE() << "expected outline " << describeBox(expected) << ", saw "
                      << describeBox(outline) << "; picture " << saveTestPicture(file, size);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, OutputSize,
                         testing::Values(SizeCase{"Wide1200x900", 1200, 900},
                                         SizeCase{"Tall200x500", 200, 500},
                                         // Wider than EGL's largest pbuffer: a framebuffer object.
                                         SizeCase{"BeyondPbuffer4200x300", 4200, 300}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return info.param.name;
                         });

// Beyond the largest pbuffer the frame is drawn into a framebuffer object;
// its middle is the 300 x 300 frame, as in a widened window.
TEST_F(OutputRun, FramebufferObjectDrawsTheSameFrame)
{
    copyDefaultTexture();
    const RgbImage square = outputPicture({"--output", "out.png"});
    const RgbImage wide = outputPicture({"--output", "out.png", "--size", "4200x300"});
    ASSERT_EQ(wide.width, 4200);
    const RgbImage middle = cropPicture(wide, 1950, 0, 300, 300);
    EXPECT_LE(countDifferences(middle, square, 24), 100)
        << "the middle of " << saveTestPicture(wide, "4200x300") << " against "
        << saveTestPicture(square, "300x300");
}

// --- A picture's sharpness ---------------------------------------------------

// A photo's size of upright stripes, 8 pixels dark and 8 light: 250 pairs
// once around the vase (--wrap 1), a pair to 8 of the sharp texture's 2048
// texels across, and to one of the 256 texels the texture used to have.
constexpr int STRIPES_WIDTH = 4000;
constexpr int STRIPES_HEIGHT = 3000;
constexpr int STRIPE_PIXELS = 8;
constexpr double STRIPE_PAIRS = STRIPES_WIDTH / (2.0 * STRIPE_PIXELS);

RgbImage stripesPicture()
{
    RgbImage image;
    image.width = STRIPES_WIDTH;
    image.height = STRIPES_HEIGHT;
    std::vector<std::uint8_t> row(std::size_t{STRIPES_WIDTH} * 3);
    for (std::size_t x = 0; x < STRIPES_WIDTH; ++x) {
        const std::uint8_t level = (x / STRIPE_PIXELS) % 2 == 0 ? 30 : 220;
        std::fill_n(&row[x * 3], 3, level);
    }
    for (int y = 0; y < STRIPES_HEIGHT; ++y) {
        image.rgb.insert(image.rgb.end(), row.begin(), row.end());
    }
    return image;
}

// Along a row of the frame, from `left` to `right`, the green level less
// its mean over the 17 pixels about it: the stripes, without the light's
// slow change across the vase.
std::vector<double> stripesAlong(const RgbImage& frame, int row, int left, int right)
{
    constexpr int HALF_WINDOW = 8;
    std::vector<double> signal;
    for (int x = left; x <= right; ++x) {
        double mean = 0.0;
        for (int dx = -HALF_WINDOW; dx <= HALF_WINDOW; ++dx) {
            mean += pixelAt(frame, x + dx, row).g;
        }
        mean /= 2 * HALF_WINDOW + 1;
        signal.push_back(pixelAt(frame, x, row).g - mean);
    }
    return signal;
}

double rootMeanSquare(const std::vector<double>& signal)
{
    const double sum = std::inner_product(signal.begin(), signal.end(), signal.begin(), 0.0);
    return std::sqrt(sum / static_cast<double>(signal.size()));
}

// Stripes counted as the signal rises from below -8 to above 8 levels: a
// stripe fainter than that is not seen.
int risingCrossings(const std::vector<double>& signal)
{
    constexpr double SEEN = 8.0;
    int count = 0;
    bool low = false;
    for (const double value : signal) {
        if (value < -SEEN) {
            low = true;
        } else if (value > SEEN && low) {
            low = false;
            ++count;
        }
    }
    return count;
}

// A 4000 x 3000 picture keeps its fine stripes on the vase at 1200 x 900:
// across the front quarter of the widest girth, from 45 degrees left to 45
// degrees right, the frame holds a quarter of the stripes' pairs, as the
// angle around says, in strong contrast. The same picture brought down to
// 256 x 256, as the texture used to be, cannot hold them: what it shows
// there is its resampling's beat, not the stripes.
TEST_F(OutputRun, BigPictureKeepsItsFineStripes)
{
    ASSERT_TRUE(writePng(workPath("stripes.png"), stripesPicture()));
    ASSERT_TRUE(test_files::convert(workPath("stripes.png") + " -resize '256x256!' " +
                                    workPath("small.png")));
    const RgbImage sharp =
        outputPicture({"--output", "out.png", "--size", "1200x900", "--wrap", "1", "stripes.png"});
    const RgbImage small =
        outputPicture({"--output", "out.png", "--size", "1200x900", "--wrap", "1", "small.png"});
    ASSERT_EQ(sharp.width, 1200);
    ASSERT_EQ(small.width, 1200);

    const double scale = pixelsPerUnit(1200, 900);
    const double top = 0.5 * 900 / scale;
    // The widest girth, in quarter units from -4.5 to 4.5.
    double widest = -4.5;
    for (int quarter = -18; quarter <= 18; ++quarter) {
        const double height = quarter / 4.0;
        widest = meshRadiusAtHeight(height) > meshRadiusAtHeight(widest) ? height : widest;
    }
    const int row = static_cast<int>((top - widest) * scale);
    const double radius = meshRadiusAtHeight(top - (row + 0.5) / scale) * scale;
    const double reach = radius * std::sqrt(0.5);
    const int left = static_cast<int>(std::ceil(600.0 - reach));
    const int right = static_cast<int>(std::floor(600.0 + reach));
    const std::vector<double> sharpStripes = stripesAlong(sharp, row, left, right);
    const std::vector<double> smallStripes = stripesAlong(small, row, left, right);

    EXPECT_NEAR(risingCrossings(sharpStripes), STRIPE_PAIRS / 4.0, 1.5)
        << "stripes from x " << left << " to " << right << " on row " << row;
    EXPECT_GT(rootMeanSquare(sharpStripes), 30.0);
    EXPECT_GT(std::abs(risingCrossings(smallStripes) - STRIPE_PAIRS / 4.0), 10.0)
        << "the 256 texture shows the stripes as well, contrast " << rootMeanSquare(smallStripes);
    if (HasFailure()) {
        ADD_FAILURE() << "frames " << saveTestPicture(sharp, "stripes-sharp") << " and "
                      << saveTestPicture(small, "stripes-256");
    }
}

// --- Failures ----------------------------------------------------------------

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* message;  // the start of the first line on standard error
    int lines = 1;        // 2 for a usage error: its line, then the usage
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class OutputFailure : public OutputRun, public testing::WithParamInterface<FailureCase> {};

// One line (a usage error adds the usage line), the status, and no file:
// neither the output nor a temporary one.
TEST_P(OutputFailure, OneLineAndTheStatus)
{
    const FailureCase& c = GetParam();
    copyDefaultTexture();
    const FinishedRun run = runVase(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.message, 0), 0U) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.lines) << run.err;
    EXPECT_EQ(strayFiles(""), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, OutputFailure,
    testing::Values(
        // sysfs refuses new files to every user, root included.
        FailureCase{"UnwritableFolder",
                    {"--output", "/sys/vase-output.png"},
                    1,
                    "vase: cannot write /sys/vase-output.png: "},
        FailureCase{"MissingFolder",
                    {"--output", "missing/out.png"},
                    1,
                    "vase: cannot write missing/out.png: No such file or directory"},
        FailureCase{
            "ZeroWidth", {"--output", "out.png", "--size", "0x10"}, 1, "vase: --size 0x10: "},
        FailureCase{"BeyondLargestSide",
                    {"--output", "out.png", "--size", "9000x9000"},
                    1,
                    "vase: --size 9000x9000: "},
        FailureCase{"HugeNumber",
                    {"--output", "out.png", "--size", "300x99999999999999999999"},
                    1,
                    "vase: --size 300x99999999999999999999: "},
        FailureCase{"NoHeight", {"--output", "out.png", "--size", "300"}, 1, "vase: --size 300: "},
        // The keys --keys refuses are in argument_cases.cpp, with their
        // whole lines, with a display and without one.
        FailureCase{"GlutOptionWithOutput",
                    {"-geometry", "640x480", "--output", "out.png"},
                    2,
                    "vase: option '-geometry' is for the window; '--output' opens none",
                    2},
        FailureCase{"SizeWithoutOutput",
                    {"--size", "10x10"},
                    2,
                    "vase: option '--size' needs '--output'",
                    2},
        FailureCase{
            "KeysWithoutOutput", {"--keys", "a"}, 2, "vase: option '--keys' needs '--output'", 2},
        FailureCase{
            "OutputWithoutFile", {"--output"}, 2, "vase: option '--output' needs a value", 2},
        FailureCase{"OutputEmptyName",
                    {"--output", ""},
                    2,
                    "vase: option '--output' needs a file name, not ''\n",
                    2},
        FailureCase{"OutputNotPng",
                    {"--output", "out.jpg", "--size", "10x10"},
                    2,
                    "vase: --output 'out.jpg': the name must end in .png, or be - for standard "
                    "output\n",
                    2},
        FailureCase{
            "BadPicture", {"--output", "out.png", "missing.png"}, 1, "vase: missing.png: "}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A write that fails half-way (the file size limit stops it) leaves the file
// already there as it was, and no temporary file beside it.
TEST_F(OutputRun, ExistingFileSurvivesFailedWrite)
{
    copyDefaultTexture();
    const std::string before(100000, 'k');
    std::ofstream(workPath("out.png"), std::ios::binary) << before;
    // Ignored, SIGXFSZ leaves the write to fail with EFBIG; 8 blocks is far
    // below the picture's size.
    const FinishedRun run = runWithoutDisplay(
        {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" --output out.png",
         build_tree::PROGRAM_ALONE});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vase: cannot write out.png: File too large\n");
    EXPECT_EQ(test_files::readText(workPath("out.png")), before);
    EXPECT_EQ(strayFiles("out.png"), std::vector<std::string>{});
}

// A successful write replaces the file whole, with an ordinary file's mode.
TEST_F(OutputRun, SuccessfulWriteReplacesTheFile)
{
    copyDefaultTexture();
    std::ofstream(workPath("out.png"), std::ios::binary) << "an older picture";
    const RgbImage file = outputPicture({"--output", "out.png"});
    EXPECT_EQ(file.width, WINDOW_SIZE);
    struct stat status = {};
    ASSERT_EQ(stat(workPath("out.png").c_str(), &status), 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(status.st_mode & 0777U, 0644U & ~mask);
    EXPECT_EQ(strayFiles("out.png"), std::vector<std::string>{});
}

// "-" is standard output: the very bytes a file gets, and nothing else.
TEST_F(OutputRun, StandardOutputGetsThePictureAndNothingElse)
{
    copyDefaultTexture();
    outputPicture({"--output", "out.png", "--keys", "ya"});
    const FinishedRun run = runVase({"--output", "-", "--keys", "ya"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out == test_files::readText(workPath("out.png")))
        << "standard output got " << run.out.size() << " bytes";
    EXPECT_EQ(strayFiles("out.png"), std::vector<std::string>{});
}

// Piped into another program's PNG reader, the picture is the file's,
// pixel for pixel.
TEST_F(OutputRun, StandardOutputPipedIntoAPngReader)
{
    copyDefaultTexture();
    const RgbImage file = outputPicture({"--output", "out.png", "--size", "320x200"});
    const FinishedRun run = runWithoutDisplay(
        {"/bin/sh", "-c",
         R"({ "$0" --output - --size 320x200; echo $? >status; } | "$1" png:- piped.png)",
         build_tree::PROGRAM_ALONE, test_files::CONVERT});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(test_files::readText(workPath("status")), "0\n");
    RgbImage piped;
    ASSERT_TRUE(readPng(workPath("piped.png"), piped));
    ASSERT_EQ(piped.width, 320);
    ASSERT_EQ(piped.height, 200);
    EXPECT_EQ(countDifferences(piped, file), 0) << "piped " << saveTestPicture(piped, "piped")
                                                << ", file " << saveTestPicture(file, "file");
}

// --- Files the run reads -------------------------------------------------------

struct InputCase {
    const char* name;
    const char* command;  // run by sh in the working folder, $0 the program
    const char* line;     // all the program says
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

class OutputOverInput : public OutputRun, public testing::WithParamInterface<InputCase> {};

// As a compiler will not write its output over its source: one line naming
// both, status 1, and the picture and the profile as they were.
TEST_P(OutputOverInput, IsRefusedAndTheInputKept)
{
    const InputCase& c = GetParam();
    copyDefaultTexture();
    ASSERT_TRUE(
        test_files::convert("-size 64x48 xc:'#1838a0' -depth 8 " + workPath("picture.png")));
    std::ofstream(workPath("shape.png")) << "vase-profile 1\n0 -5\n5 -5\n0.5 5\n";
    std::filesystem::create_symlink("picture.png", workPath("link.png"));
    const std::string picture = test_files::readText(workPath("picture.png"));
    const FinishedRun run =
        runWithoutDisplay({"/bin/sh", "-c", c.command, build_tree::PROGRAM_ALONE});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(c.line) + "\n");
    EXPECT_TRUE(test_files::readText(workPath("picture.png")) == picture)
        << "the picture was written over";
    EXPECT_EQ(test_files::readText(workPath("shape.png")), "vase-profile 1\n0 -5\n5 -5\n0.5 5\n");
    std::vector<std::string> stray = strayFiles("shape.png");
    std::erase(stray, "link.png");
    EXPECT_EQ(stray, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, OutputOverInput,
    testing::Values(
        InputCase{"PictureByItsName", R"(exec "$0" --output picture.png picture.png)",
                  "vase: picture.png: would replace the picture it reads, picture.png"},
        InputCase{"PictureThroughALink", R"(exec "$0" --output link.png picture.png)",
                  "vase: link.png: would replace the picture it reads, picture.png"},
        InputCase{"PictureNamedThroughALink", R"(exec "$0" --output picture.png link.png)",
                  "vase: picture.png: would replace the picture it reads, link.png"},
        InputCase{"Profile", R"(exec "$0" --output shape.png --profile shape.png)",
                  "vase: shape.png: would replace the profile it reads, shape.png"},
        InputCase{"StandardOutputAppendedToThePicture",
                  R"(exec "$0" --output - picture.png >>picture.png)",
                  "vase: standard output: would replace the picture it reads, picture.png"}),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

// --- Terminals -------------------------------------------------------------------

// The user's screen: a pseudo-terminal of the test's own.
class TerminalOutput : public OutputRun {
protected:
    void SetUp() override
    {
        OutputRun::SetUp();
        ASSERT_TRUE(openPseudoTerminal(pty_));
    }
    void TearDown() override
    {
        closePseudoTerminal(pty_);
        OutputRun::TearDown();
    }

    // Runs the program with the terminal as its standard output; what it
    // says on standard error is kept apart.
    FinishedRun runOnTerminal(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv = {build_tree::PROGRAM_ALONE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        ChildOptions options;
        options.workDir = workPath("");
        options.stdoutPath = pty_.name;
        options.stderrPath = workPath("../terminal-stderr.txt");
        ChildProcess child;
        FinishedRun run;
        run.started = startChild(child, argv, options);
        run.ended = run.started && waitForExit(child, EXIT_TIMEOUT);
        if (run.ended && WIFEXITED(child.status)) {
            run.status = WEXITSTATUS(child.status);
        } else if (run.started && !run.ended) {
            stopChild(child, SIGKILL, std::chrono::milliseconds(1000));
        }
        run.err = test_files::readText(options.stderrPath);
        return run;
    }

    PseudoTerminal pty_;
};

constexpr const char* TERMINAL_REASON = "it is a terminal, which binary data would garble";

// --output - on a terminal, as a compressor refuses: one line, status 1, and
// not a byte on the screen.
TEST_F(TerminalOutput, StandardOutputOnATerminalIsRefused)
{
    copyDefaultTexture();
    const FinishedRun run = runOnTerminal({"--output", "-"});
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              std::string("vase: cannot write standard output: ") + TERMINAL_REASON + "\n");
    EXPECT_FALSE(screenShowsSomething(pty_));
    EXPECT_EQ(strayFiles(""), std::vector<std::string>{});
}

// A terminal named through a link, by --output or --export, is refused too.
TEST_F(TerminalOutput, TerminalByNameIsRefused)
{
    copyDefaultTexture();
    std::filesystem::create_symlink(pty_.name, workPath("screen.png"));
    std::filesystem::create_symlink(pty_.name, workPath("screen.stl"));
    for (const std::string flag : {"--output", "--export"}) {
        const std::string name = flag == "--output" ? "screen.png" : "screen.stl";
        const FinishedRun run = runOnTerminal({flag, name});
        EXPECT_EQ(run.status, 1) << flag;
        EXPECT_EQ(run.err, "vase: cannot write " + name + ": " + TERMINAL_REASON + "\n");
        EXPECT_FALSE(screenShowsSomething(pty_)) << flag;
        EXPECT_TRUE(std::filesystem::is_symlink(workPath(name)));
    }
}
