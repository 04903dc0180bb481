// vase --de-casteljau T: every level of the construction, the weights, the
// point and the tangent, held against the curve's closed forms in double
// precision (sums of Bernstein values, computed here), and the values of T
// it refuses.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testkit/build_tree.h"
#include "testkit/child_process.h"
#include "testkit/temp_folder.h"
#include "testkit/vase_bezier.h"

namespace {

using vase_bezier::bernstein;
using vase_bezier::ProfileRow;

constexpr double CLOSE = 1e-6;

// A tulip: a round belly from a flat base, a waist, and a flaring rim.
constexpr std::array<ProfileRow, 7> TULIP = {{
    {0.0, 0.0},
    {2.5, 0.0},
    {3.75, 1.5},
    {1.2, 3.0},
    {0.9, 4.25},
    {2.6, 5.5},
    {3.1, 6.5},
}};

FinishedRun runVase(const std::vector<std::string>& arguments, const TempFolder& folder)
{
    std::vector<std::string> argv = {build_tree::PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildOptions options;
    options.workDir = folder.path.string();
    options.stdoutPath = (folder.path / "out.txt").string();
    options.stderrPath = (folder.path / "err.txt").string();
    FinishedRun run = runWithoutDisplay(argv, options, NO_DISPLAY_EXIT_TIMEOUT);
    EXPECT_TRUE(run.started && run.ended);
    return run;
}

std::string writeProfile(const TempFolder& folder, std::span<const ProfileRow> rows)
{
    const std::filesystem::path path = folder.path / "tulip.txt";
    std::ofstream file(path);
    file << "vase-profile 1\n";
    for (const ProfileRow& row : rows) {
        file << row.radius << ' ' << row.height << '\n';
    }
    return path.string();
}

// One line of the output: its label and its numbers, each checked to be the
// shortest digits of the double they read as.
struct Line {
    std::string label;
    std::vector<double> numbers;
};

Line readLine(const std::string& text)
{
    Line line;
    const std::size_t colon = text.find(':');
    line.label = text.substr(0, colon + 1);
    std::istringstream in(colon == std::string::npos ? "" : text.substr(colon + 1));
    std::string word;
    while (in >> word) {
        double value = 0.0;
        std::from_chars(word.data(), word.data() + word.size(), value);
        std::array<char, 32> shortest = {};
        const auto end = std::to_chars(shortest.data(), shortest.data() + shortest.size(), value);
        EXPECT_EQ(word, std::string(shortest.data(), end.ptr)) << text;
        line.numbers.push_back(value);
    }
    return line;
}

std::vector<Line> readLines(const std::string& out)
{
    std::vector<Line> lines;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        lines.push_back(readLine(text));
    }
    return lines;
}

// Point i of level k: the Bernstein blend of degree k of points i to i + k.
ProfileRow levelPoint(std::span<const ProfileRow> rows, int level, int i, double t)
{
    ProfileRow sum = {0.0, 0.0};
    for (int j = 0; j <= level; ++j) {
        const double weight = bernstein(level, j, t);
        const ProfileRow& row = rows[static_cast<std::size_t>(i) + static_cast<std::size_t>(j)];
        sum.radius += weight * row.radius;
        sum.height += weight * row.height;
    }
    return sum;
}

// C'(t) = n sum B(n-1, i) (P(i+1) - P(i)).
ProfileRow tangent(std::span<const ProfileRow> rows, double t)
{
    const int degree = static_cast<int>(rows.size()) - 1;
    ProfileRow sum = {0.0, 0.0};
    for (int i = 0; i < degree; ++i) {
        const double weight = degree * bernstein(degree - 1, i, t);
        const ProfileRow& low = rows[static_cast<std::size_t>(i)];
        const ProfileRow& high = rows[static_cast<std::size_t>(i) + 1];
        sum.radius += weight * (high.radius - low.radius);
        sum.height += weight * (high.height - low.height);
    }
    return sum;
}

void expectPoints(const Line& line, std::span<const ProfileRow> expected)
{
    ASSERT_EQ(line.numbers.size(), expected.size() * 2) << line.label;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(line.numbers[2 * i], expected[i].radius, CLOSE) << line.label << " " << i;
        EXPECT_NEAR(line.numbers[2 * i + 1], expected[i].height, CLOSE) << line.label << " " << i;
    }
}

void expectConstruction(const std::string& out, std::span<const ProfileRow> rows, double t)
{
    const auto count = static_cast<int>(rows.size());
    const std::vector<Line> lines = readLines(out);
    ASSERT_EQ(lines.size(), rows.size() + 3) << out;
    for (int level = 0; level < count; ++level) {
        const Line& line = lines[static_cast<std::size_t>(level)];
        EXPECT_EQ(line.label, "level " + std::to_string(level) + ":") << out;
        std::vector<ProfileRow> expected;
        for (int i = 0; i + level < count; ++i) {
            expected.push_back(levelPoint(rows, level, i, t));
        }
        expectPoints(line, expected);
    }
    const Line& weights = lines[rows.size()];
    EXPECT_EQ(weights.label, "weights:");
    ASSERT_EQ(weights.numbers.size(), rows.size());
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(weights.numbers[static_cast<std::size_t>(i)], bernstein(count - 1, i, t),
                    CLOSE);
        sum += weights.numbers[static_cast<std::size_t>(i)];
    }
    EXPECT_NEAR(sum, 1.0, CLOSE);
    EXPECT_EQ(lines[rows.size() + 1].label, "point:");
    expectPoints(lines[rows.size() + 1], std::array{levelPoint(rows, count - 1, 0, t)});
    EXPECT_EQ(lines[rows.size() + 2].label, "tangent:");
    expectPoints(lines[rows.size() + 2], std::array{tangent(rows, t)});
}

}  // namespace

// Three of the vase's own, at the ends and inside, and the tulip, in one
// process each: what a teacher would type.
TEST(DeCasteljau, EveryLevelWeightPointAndTangentMatchTheBernsteinSums)
{
    const TempFolder folder;
    for (const char* t : {"0.3", "0", "1", "0.5"}) {
        const FinishedRun run = runVase({"--de-casteljau", t}, folder);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        expectConstruction(run.out, vase_bezier::PROFILE, std::stod(t));
    }
    const FinishedRun tulip =
        runVase({"--de-casteljau", "0.71", "--profile", writeProfile(folder, TULIP)}, folder);
    EXPECT_EQ(tulip.status, 0) << tulip.err;
    expectConstruction(tulip.out, TULIP, 0.71);
}

// Halfway along a straight profile every number is exact: the text whole.
TEST(DeCasteljau, PrintsTheShortestDigits)
{
    const TempFolder folder;
    constexpr std::array<ProfileRow, 2> LINE = {{{0.0, 0.0}, {1.0, 2.0}}};
    const FinishedRun run =
        runVase({"--profile", writeProfile(folder, LINE), "--de-casteljau", "0.5"}, folder);
    EXPECT_EQ(run.out,
              "level 0: 0 0 1 2\nlevel 1: 0.5 1\nweights: 0.5 0.5\npoint: 0.5 1\ntangent: 1 2\n");
    // The profile's 0.2 counts as the decimal 0.2, not as the float nearest it.
    const FinishedRun vase = runVase({"--de-casteljau", "0"}, folder);
    EXPECT_EQ(vase.out.substr(0, vase.out.find('\n')),
              "level 0: 0 -5 5 -5 4.5 -4 2 -2 1.5 0 0.2 1 0.2 2 1.5 4 1.5 5 0.5 5");
}

TEST(DeCasteljau, RefusesWhatIsNoParameterInOneLine)
{
    const TempFolder folder;
    for (const char* t : {"1.5", "-0.1", "abc", "nan", "inf", "", "0.5x", " 0.5", "1e400"}) {
        const FinishedRun run = runVase({"--de-casteljau", t}, folder);
        EXPECT_EQ(run.status, 2) << t;
        EXPECT_EQ(run.out, "") << t;
        EXPECT_EQ(run.err,
                  "vase: --de-casteljau " + std::string(t) + ": give T, a number from 0 to 1\n");
    }
    const FinishedRun drawn = runVase({"--de-casteljau", "0.5", "--output", "a.png"}, folder);
    EXPECT_EQ(drawn.status, 2);
    EXPECT_EQ(drawn.err.substr(0, drawn.err.find('\n')),
              "vase: options '--de-casteljau' and '--output' exclude each other");
    EXPECT_FALSE(std::filesystem::exists(folder.path / "a.png"));
}
