// What the program answers on the command line without a display: --help,
// --version, a usage error, and the manual page printed from the same tables.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scene/controls.h"
#include "shell/command_help.h"
#include "shell/vase_version.h"
#include "testkit/child_process.h"

namespace {

constexpr std::chrono::milliseconds EXIT_TIMEOUT{30000};

struct Finished {
    int status = -1;  // exit status, or -1 when the program did not exit
    std::string out;
    std::string err;
};

std::string readWhole(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs `argv` in a fresh folder with no display and no stdin, and collects
// what it printed.
Finished runWithoutDisplay(const std::vector<std::string>& argv)
{
    unsetenv("DISPLAY");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("vase-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    ChildOptions options;
    options.workDir = folder.string();
    options.stdoutPath = (folder / "out.txt").string();
    options.stderrPath = (folder / "err.txt").string();
    ChildProcess child;
    Finished run;
    if (!startChild(child, argv, options)) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return run;
    }
    if (!waitForExit(child, EXIT_TIMEOUT)) {
        stopChild(child, SIGKILL, std::chrono::milliseconds(1000));
        ADD_FAILURE() << argv[0] << " did not end";
    } else if (WIFEXITED(child.status)) {
        run.status = WEXITSTATUS(child.status);
    }
    run.out = readWhole(folder / "out.txt");
    run.err = readWhole(folder / "err.txt");
    std::filesystem::remove_all(folder);
    return run;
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

class HelpOption : public ::testing::TestWithParam<const char*> {};

// Every binding, input and effect, every option and the synopsis, on stdout;
// nothing on stderr, and no display needed.
TEST_P(HelpOption, PrintsEveryBindingAndExitsZero)
{
    const Finished run = runWithoutDisplay({VASE_EXECUTABLE, GetParam()});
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
}

INSTANTIATE_TEST_SUITE_P(Spellings, HelpOption, ::testing::Values("--help", "-h"),
                         [](const auto& info) {
                             return std::string(info.param) == "-h" ? "Short" : "Long";
                         });

TEST(CommandLine, VersionPrintsTheProjectVersion)
{
    const Finished run = runWithoutDisplay({VASE_EXECUTABLE, "--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("vase ") + VASE_VERSION + "\n");
    EXPECT_EQ(run.err, "");
}

// man reads the page without a single warning, in plain ASCII and in UTF-8,
// and the page has every section and every control.
TEST(ManPage, ReadsWithoutWarningsAndListsEveryControl)
{
    for (const char* locale : {"C", "C.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        setenv("MANWIDTH", "80", 1);
        const Finished run = runWithoutDisplay({"man", "--warnings", "-l", VASE_MAN_PAGE});
        unsetenv("LC_ALL");
        EXPECT_EQ(run.status, 0) << locale;
        EXPECT_EQ(run.err, "") << locale;
        for (const char* section :
             {"NAME", "SYNOPSIS", "OPTIONS", "CONTROLS", "FILES", "EXIT STATUS"}) {
            EXPECT_NE(run.out.find(std::string("\n") + section + "\n"), std::string::npos)
                << locale << ": " << section;
        }
        if (std::string(locale) != "C") {
            continue;  // UTF-8 output hyphenates and dashes in its own characters
        }
        const std::string page = squeezed(run.out);
        for (const char* phrase :
             {"vase [GLUT options] [--help] [--version] [PICTURE]", "Shift + Ctrl + left drag",
              "right button, then click \"Quitter\"", "VentPrairie.raw", "vase-001.png", "F12",
              "Escape quit"}) {
            EXPECT_NE(page.find(phrase), std::string::npos) << phrase;
        }
    }
}

}  // namespace
