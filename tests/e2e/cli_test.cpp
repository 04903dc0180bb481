// What the program answers on the command line without a display: --help,
// --version, every usage error and every picture it cannot use, and the
// manual page printed from the same tables.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scene/controls.h"
#include "shell/command_help.h"
#include "shell/program_texts.h"
#include "shell/vase_version.h"
#include "testkit/build_tree.h"
#include "testkit/child_process.h"
#include "testkit/temp_folder.h"

namespace {

// Runs `argv` in `folder` with no display and no stdin, and collects what it
// printed. Standard output goes to `stdoutPath` when one is given.
FinishedRun runIn(const std::filesystem::path& folder, const std::vector<std::string>& argv,
                  const std::string& stdoutPath = "")
{
    ChildOptions options;
    options.workDir = folder.string();
    options.stdoutPath = stdoutPath.empty() ? (folder / "out.txt").string() : stdoutPath;
    options.stderrPath = (folder / "err.txt").string();
    FinishedRun run = runWithoutDisplay(argv, options, NO_DISPLAY_EXIT_TIMEOUT);
    EXPECT_TRUE(run.started) << "cannot start " << argv[0];
    EXPECT_TRUE(run.ended || !run.started) << argv[0] << " did not end";
    return run;
}

// In a fresh folder of its own, removed after the run.
FinishedRun runInFreshFolder(const std::vector<std::string>& argv)
{
    const TempFolder folder;
    return runIn(folder.path, argv);
}

std::string textureParagraph()
{
    std::string text;
    for (const char* sentence : TEXTURE_FILE_PARAGRAPH) {
        text += std::string(sentence) + " ";
    }
    return text;
}

// Runs of blanks and line breaks as one space, so that reflowed text compares.
std::string squeezed(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!blank) {
            out += c;
        } else if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    return out;
}

constexpr const char* SYNOPSIS =
    "vase [GLUT options] [--help] [--version] [--profile FILE] [--wrap N] [--height MM] "
    "[--tolerance MM] [--flat-base MM] [--wall MM [--floor MM]] [--output FILE.png [--size WxH] "
    "[--keys KEYS] [--turn DEGREES]] [--turntable FILE.webp|.gif [--frames N] [--fps F] [--size "
    "WxH] [--keys KEYS]] [--export FILE.glb|.obj|.stl [--steps UxV] [--keys KEYS]] "
    "[--de-casteljau T] [PICTURE]";

class HelpOption : public ::testing::TestWithParam<const char*> {};

// Every binding, input and effect, every option and the synopsis, on stdout;
// nothing on stderr, and no display needed.
TEST_P(HelpOption, PrintsEveryBindingAndExitsZero)
{
    const FinishedRun run = runInFreshFolder({build_tree::PROGRAM, GetParam()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(PROGRAM_SYNOPSIS), std::string::npos) << run.out;
    for (int i = 0; i < controlCount(programControls()); ++i) {
        const ControlBinding& row = controlAt(programControls(), i);
        EXPECT_NE(run.out.find(row.input), std::string::npos) << row.input;
        EXPECT_NE(run.out.find(row.effect), std::string::npos) << row.effect;
    }
    for (const char* option : {"--help", "--version", "-display", "-geometry", "PICTURE"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    EXPECT_NE(run.out.find("VentPrairie.raw"), std::string::npos);
    const std::string help = squeezed(run.out);
    // The keys --keys refuses, each with its reason.
    for (int i = 0; i < controlCount(programControls()); ++i) {
        const ControlBinding& row = controlAt(programControls(), i);
        if (row.offscreenRefusal != nullptr) {
            EXPECT_NE(help.find(squeezed(std::string(row.input) + " " + row.offscreenRefusal)),
                      std::string::npos)
                << row.offscreenRefusal;
        }
    }
    EXPECT_NE(help.find(squeezed(textureParagraph())), std::string::npos) << run.out;
    for (const ExitStatusRow& row : EXIT_STATUSES) {
        EXPECT_NE(help.find(std::to_string(row.status) + " " + squeezed(row.meaning)),
                  std::string::npos)
            << row.meaning;
    }
}

INSTANTIATE_TEST_SUITE_P(Spellings, HelpOption, ::testing::Values("--help", "-h"),
                         [](const auto& info) {
                             return std::string(info.param) == "-h" ? "Short" : "Long";
                         });

TEST(CommandLine, VersionPrintsTheProjectVersion)
{
    const FinishedRun run = runInFreshFolder({build_tree::PROGRAM, "--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("vase ") + VASE_VERSION + "\n");
    EXPECT_EQ(run.err, "");
}

struct WriteCase {
    const char* name;
    const char* option;
    const char* what;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class WriteFailure : public ::testing::TestWithParam<WriteCase> {};

// Help or version that cannot reach a full disk is no success: one line says
// so, and the status is 1.
TEST_P(WriteFailure, SaysSoAndExitsOne)
{
    const TempFolder folder;
    const FinishedRun run =
        runIn(folder.path, {build_tree::PROGRAM, GetParam().option}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("vase: cannot write the ") + GetParam().what + ": " +
                           std::strerror(ENOSPC) + "\n");
}

INSTANTIATE_TEST_SUITE_P(FullDisk, WriteFailure,
                         ::testing::Values(WriteCase{"Help", "--help", "help"},
                                           WriteCase{"Short", "-h", "help"},
                                           WriteCase{"Version", "--version", "version"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoDisplayCase {
    const char* name;
    const char* environment;  // DISPLAY's value, or nullptr for none
    std::vector<std::string> arguments;
    const char* shownName;  // as the line names the display
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

// No server listens on so high a display number; the tests' own servers take
// the lowest free ones.
const NoDisplayCase NO_DISPLAY_CASES[] = {
    {"NoneAtAll", nullptr, {}, ""},
    {"EmptyVariable", "", {}, ""},
    {"FromTheVariable", ":65001", {}, ":65001"},
    {"FromTheOption", nullptr, {"-display", ":65002"}, ":65002"},
    {"OptionOverVariable", ":65001", {"-display", ":65002", "-geometry", "+0+0"}, ":65002"},
    {"LastOptionCounts", nullptr, {"-display", ":65001", "-display", ":65002"}, ":65002"},
    {"EscapedName", nullptr, {"-display", ":6\x1b]0;owned\x07"}, ":6\\x1b]0;owned\\x07"},
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

// Without a display the program says so in its own line, points to
// --output, and ends with status 1 before GLUT could say anything.
TEST_P(NoDisplay, SaysSoInItsOwnLine)
{
    const NoDisplayCase& c = GetParam();
    std::vector<std::string> argv = {"/usr/bin/env"};
    if (c.environment != nullptr) {
        argv.push_back(std::string("DISPLAY=") + c.environment);
    }
    argv.emplace_back(build_tree::PROGRAM);
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const FinishedRun run = runInFreshFolder(argv);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("vase: cannot open the display '") + c.shownName +
                           "'; vase --output FILE.png draws without one\n");
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplay, ::testing::ValuesIn(NO_DISPLAY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// man reads the page without a single warning, in plain ASCII and in UTF-8,
// and the page has every section and every control.
TEST(ManPage, ReadsWithoutWarningsAndListsEveryControl)
{
    for (const char* locale : {"C", "C.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        setenv("MANWIDTH", "80", 1);
        const FinishedRun run = runInFreshFolder({"man", "--warnings", "-l", build_tree::MAN_PAGE});
        unsetenv("LC_ALL");
        EXPECT_EQ(run.status, 0) << locale;
        EXPECT_EQ(run.err, "") << locale;
        for (const char* section :
             {"NAME", "SYNOPSIS", "OPTIONS", "CONTROLS", "FILES", "EXIT STATUS"}) {
            EXPECT_NE(run.out.find(std::string("\n") + section + "\n"), std::string::npos)
                << locale << ": " << section;
        }
        const std::string page = squeezed(run.out);
        if (std::string(locale) != "C") {
            // UTF-8 output hyphenates and dashes in its own characters, but
            // the texts without a dash read as they are written.
            EXPECT_NE(page.find(squeezed(textureParagraph())), std::string::npos) << run.out;
            for (const ExitStatusRow& row : EXIT_STATUSES) {
                EXPECT_NE(page.find(std::to_string(row.status) + " " + squeezed(row.meaning)),
                          std::string::npos)
                    << row.meaning;
            }
            continue;
        }
        for (int i = 0; i < controlCount(programControls()); ++i) {
            const ControlBinding& row = controlAt(programControls(), i);
            if (row.offscreenRefusal != nullptr) {
                EXPECT_NE(page.find(squeezed(std::string(row.input) + " " + row.offscreenRefusal)),
                          std::string::npos)
                    << row.offscreenRefusal;
            }
        }
        for (const char* phrase :
             {SYNOPSIS, "-h, --help", "--output FILE.png", "-display DISPLAY",
              "Shift + Ctrl + left drag", "right button, then click \"Quitter\"", "VentPrairie.raw",
              "vase-001.png", "F12", "vase-001.webp", "--turntable FILE", "Escape quit",
              "--profile FILE", "vase-profile-001.txt", "vase-profile 1",
              "e show or hide the profile panel"}) {
            EXPECT_NE(page.find(phrase), std::string::npos) << phrase;
        }
    }
}

}  // namespace
