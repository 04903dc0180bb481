/*
 * Runs the program, or another tool, without a display in a test's work folder, and gives the mesh
 * tests their helpers: a check of the figures line on standard error, texture files placed in a
 * folder, profile text read and written, and the arrow picture written. runVaseIn puts the build's
 * program path first and hands off to runToolIn, so both share one working folder, one pair of
 * capture files and one timeout. Standard output and error go to files in the temp folder, one
 * level above the folder the program runs in, so they never appear among the files the program
 * writes.
 */
#include "mesh_run.h"

#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>

#include "argument_cases.h"
#include "testkit/build_tree.h"
#include "testkit/test_files.h"

namespace {

// Only guards against a hang: a 400 x 400 mesh under the sanitizers is slow.
constexpr std::chrono::milliseconds RUN_TIMEOUT{300000};

}  // namespace

// path is built from temp.path, and temp is declared before path, so temp is already constructed
// when this initializer reads it.
WorkFolder::WorkFolder() : path((temp.path / "work").string())
{
    // This overload of create_directory throws std::filesystem::filesystem_error if the folder
    // cannot be made, so a broken temp folder fails the test at construction.
    std::filesystem::create_directory(path);
}

FinishedRun runVaseIn(const WorkFolder& folder, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = {build_tree::PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The program's own path becomes argv[0], and the caller's arguments follow it in their order.
    return runToolIn(folder, argv);
}

FinishedRun runToolIn(const WorkFolder& folder, const std::vector<std::string>& argv)
{
    ChildOptions options;
    options.workDir = folder.path;
    options.stdoutPath = (folder.temp.path / "stdout.txt").string();
    options.stderrPath = (folder.temp.path / "stderr.txt").string();
    // RUN_TIMEOUT bounds every run, whether of the program or of another tool.
    return runWithoutDisplay(argv, options, RUN_TIMEOUT);
}

// The result is true only in the plain build, so the sanitizer build's suite leaves the reader
// checks to the plain run.
bool askReaders() { return !build_tree::PROGRAM_SANITIZED; }

bool saysFigures(const FinishedRun& run, const std::string& name)
{
    // Each figure must have one or more digits, a dot and exactly one decimal digit: "147.0"
    // matches, while "147" and "147.05" do not.
    const std::string number = "[0-9]+\\.[0-9]";
    // Dots in the name are escaped so that "vase.stl" matches only itself. regex_match must cover
    // the whole of standard error: the one figures line, then at most one "vase: it stands on ..."
    // line, and nothing else.
    const std::regex figures(std::regex_replace(name, std::regex("[.]"), "\\.") + ": " + number +
                             " mm tall, " + number + " mm wide, base " + number + " mm across, " +
                             number +
                             " cm\u00b3, (steepest overhang [0-9]+\u00b0 from vertical at " +
                             number + " mm|no overhang)\n(vase: it stands on [^\n]*\n)?");
    return std::regex_match(run.err, figures);
}

void copyDefaultTexture(const std::string& folder)
{
    // overwrite_existing lets a test copy the texture again over one already there without an
    // exception.
    std::filesystem::copy_file(build_tree::DEFAULT_TEXTURE, folder + "/VentPrairie.raw",
                               std::filesystem::copy_options::overwrite_existing);
}

void writePlainTexture(const std::string& folder, const std::array<unsigned char, 3>& colour)
{
    test_files::Bytes texels;
    // 256 × 256 texels of three bytes each gives 196608 bytes, every texel holding the same
    // colour.
    for (int i = 0; i < 256 * 256; ++i) {
        texels.insert(texels.end(), colour.begin(), colour.end());
    }
    test_files::writeFile(folder + "/VentPrairie.raw", texels);
}

std::vector<std::array<double, 2>> profileFilePoints(const std::string& text)
{
    std::vector<std::array<double, 2>> points;
    std::istringstream lines(text);
    std::string line;
    // The first line is dropped as the header, whatever it holds.
    std::getline(lines, line);  // vase-profile 1
    while (std::getline(lines, line)) {
        std::istringstream numbers(line);
        double radius = 0.0;
        double height = 0.0;
        // Comment lines are skipped, and so is any line that does not begin with two numbers. Text
        // after the two numbers is ignored, so "1.5 4" gives {1.5, 4}.
        if (line.starts_with('#') || !(numbers >> radius >> height)) {
            continue;
        }
        points.push_back({radius, height});
    }
    return points;
}

void writeProfile(const WorkFolder& folder, const std::string& text)
{
    test_files::writeFile(folder.file("shape.txt"), {text.begin(), text.end()});
}

bool writeArrowPicture(const std::string& folder)
{
    // The destination path is appended directly to ARROW_AND_F, and the call returns whatever
    // convert reports.
    return test_files::convert(std::string(ARROW_AND_F) + folder + "/picture.png");
}
