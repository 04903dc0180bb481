// The rules of every file the program writes, on real files: --output's
// name, a file replaced whole with its mode and owner, links that stay links,
// FIFOs and sockets that are never renamed over, numbered names that never
// take an existing one, and failures that leave what was there as it was.
// Device nodes need a mount namespace of their own: the end-to-end tests
// make them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/output_file.h"
#include "scene/controls.h"
#include "shell/command_line.h"
#include "testkit/pseudo_terminal.h"
#include "testkit/special_files.h"
#include "testkit/temp_folder.h"
#include "testkit/test_files.h"
#include "testkit/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using special_files::Lay;

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::ranges::transform(
        fs::directory_iterator(folder), fs::directory_iterator(), std::back_inserter(names),
        [](const fs::directory_entry& entry) { return entry.path().filename().string(); });
    std::ranges::sort(names);
    return names;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// A picture's worth of bytes, different at every offset that matters.
std::vector<std::uint8_t> someBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 7U + i / 251U) & 0xFFU);
    }
    return bytes;
}

mode_t umaskNow()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// --- --output's name on the command line -------------------------------------

struct NameCase {
    const char* name;
    const char* output;          // under the test's folder, unless it starts with '-' or is empty
    Lay lay;                     // what lies there before the line is read
    const char* link = nullptr;  // for Lay::DEVICE_LINK, the link's text
    Lay linked = Lay::NOTHING;   // what lies where the link points
    UsageProblem problem = USAGE_FINE;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

const NameCase NAME_CASES[] = {
    {"PngName", "out.png", Lay::NOTHING},
    {"UpperCaseEnding", "OUT.PNG", Lay::NOTHING},
    {"MixedCaseEnding", "out.pNg", Lay::NOTHING},
    {"ExistingPngFile", "out.png", Lay::FILE},
    {"StandardOutput", "-", Lay::NOTHING},
    {"Empty", "", Lay::NOTHING, nullptr, Lay::NOTHING, USAGE_OUTPUT_EMPTY},
    {"JpegName", "out.jpg", Lay::NOTHING, nullptr, Lay::NOTHING, USAGE_OUTPUT_ENDING},
    {"PngBeforeAnotherEnding", "out.png.jpg", Lay::NOTHING, nullptr, Lay::NOTHING,
     USAGE_OUTPUT_ENDING},
    {"PngWithoutItsDot", "outpng", Lay::NOTHING, nullptr, Lay::NOTHING, USAGE_OUTPUT_ENDING},
    {"TwoDashes", "--", Lay::NOTHING, nullptr, Lay::NOTHING, USAGE_OUTPUT_ENDING},
    {"ExistingRegularFileWithoutEnding", "picture", Lay::FILE, nullptr, Lay::NOTHING,
     USAGE_OUTPUT_ENDING},
    {"LinkToARegularFile", "picture", Lay::DEVICE_LINK, "out.png", Lay::FILE, USAGE_OUTPUT_ENDING},
    {"DanglingLink", "picture", Lay::DEVICE_LINK, "out.png", Lay::NOTHING, USAGE_OUTPUT_ENDING},
    // What is not a regular file is written into (or refused) whatever its name.
    {"Fifo", "pipe", Lay::FIFO},
    {"Socket", "socket", Lay::SOCKET},
    {"Folder", "folder", Lay::FOLDER},
    {"LinkToAFifo", "pipe", Lay::DEVICE_LINK, "fifo", Lay::FIFO},
};

class OutputName : public ::testing::TestWithParam<NameCase> {
protected:
    const TempFolder folder_;
};

// The line as main gets it, kept while the test looks at what points into it.
struct ParsedLine {
    std::vector<std::string> strings;
    std::vector<char*> argv;
    CommandLine command;
};

ParsedLine parse(const std::vector<std::string>& arguments)
{
    ParsedLine line;
    line.strings = {"vase"};
    line.strings.insert(line.strings.end(), arguments.begin(), arguments.end());
    for (std::string& argument : line.strings) {
        line.argv.push_back(argument.data());
    }
    line.argv.push_back(nullptr);
    line.command = parseCommandLine(static_cast<int>(line.strings.size()), line.argv.data(),
                                    programControls());
    return line;
}

TEST_P(OutputName, IsCheckedWithTheCommandLine)
{
    const NameCase& c = GetParam();
    const bool inFolder = c.output[0] != '\0' && c.output[0] != '-';
    const std::string output = inFolder ? (folder_.path / c.output).string() : c.output;
    special_files::HeldOpen held;
    if (c.link != nullptr) {
        ASSERT_TRUE(special_files::lay(c.linked, folder_.path / c.link, {'x'}, nullptr, held));
    }
    ASSERT_TRUE(special_files::lay(c.lay, output, {'x'}, c.link, held));

    const ParsedLine line = parse({"--output", output});
    const CommandLine& command = line.command;
    EXPECT_EQ(command.error.problem, c.problem);
    EXPECT_EQ(command.action, c.problem == USAGE_FINE ? COMMAND_RUN : COMMAND_USAGE_ERROR);
    if (c.problem == USAGE_FINE) {
        EXPECT_STREQ(command.output, output.c_str());
        return;
    }
    testing::internal::CaptureStderr();
    sayUsageError(command.error);
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string expected =
        c.problem == USAGE_OUTPUT_EMPTY
            ? "vase: option '--output' needs a file name, not ''\n"
            : "vase: --output '" + output +
                  "': the name must end in .png, or be - for standard output\n";
    EXPECT_EQ(said, expected);
}

INSTANTIATE_TEST_SUITE_P(Names, OutputName, ::testing::ValuesIn(NAME_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The name is one problem among the others: the first on the line is told,
// and a second --output is told as given twice, whatever its name.
TEST(OutputName, IsToldInTheOrderOfTheLine)
{
    EXPECT_EQ(parse({"--output", "a.jpg", "--shiny"}).command.error.problem, USAGE_OUTPUT_ENDING);
    EXPECT_EQ(parse({"--shiny", "--output", "a.jpg"}).command.error.problem, USAGE_UNKNOWN_OPTION);
    EXPECT_EQ(parse({"--output", "a.png", "--output", "b.jpg"}).command.error.problem,
              USAGE_REPEATED_OPTION);
    EXPECT_EQ(parse({"--output", "a.jpg", "--help"}).command.action, COMMAND_HELP);
}

TEST(FileEnding, IsComparedInAnyCase)
{
    struct Case {
        const char* path;
        bool ends;
    };
    for (const Case c : {Case{"a.png", true}, Case{"A.PNG", true}, Case{"dir.jpg/a.Png", true},
                         Case{".png", true}, Case{"png", false}, Case{"a.pn", false},
                         Case{"a.png ", false}, Case{"a.pñg", false}, Case{"", false}}) {
        EXPECT_EQ(hasFileEnding(c.path, ".png"), c.ends) << c.path;
    }
}

// --- Files written by name -------------------------------------------------

class OutputFileTest : public ::testing::Test {
protected:
    [[nodiscard]] fs::path at(const std::string& name) const { return folder_.path / name; }

    // Writes `bytes` to `path` through the rules; false with what was said.
    static bool write(const fs::path& path, const std::vector<std::uint8_t>& bytes,
                      std::string& said, const OutputRules& rules = {})
    {
        testing::internal::CaptureStderr();
        OutputFile file = {};
        bool done = openOutputFile(path.c_str(), file, rules);
        if (done) {
            writeOutputBytes(file, bytes);
            done = finishOutputFile(file);
        }
        said = testing::internal::GetCapturedStderr();
        return done;
    }

    const TempFolder folder_;
};

TEST_F(OutputFileTest, NewFileHasTheModeOfANewFile)
{
    const std::vector<std::uint8_t> bytes = someBytes(100000);
    std::string said;
    ASSERT_TRUE(write(at("new.png"), bytes, said)) << said;
    EXPECT_EQ(said, "");
    EXPECT_EQ(test_files::readText(at("new.png")), std::string(bytes.begin(), bytes.end()));
    struct stat status = {};
    ASSERT_EQ(stat(at("new.png").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777U, 0644U & ~umaskNow());
    EXPECT_EQ(namesIn(folder_.path), std::vector<std::string>{"new.png"});
}

// A replaced file is a new file (another inode: never half-written in
// place) with the old one's mode, owner and group.
TEST_F(OutputFileTest, ReplacedFileKeepsItsModeAndOwner)
{
    UnprivilegedAccount nobody = {};
    const bool root = geteuid() == 0;
    ASSERT_TRUE(!root || findUnprivilegedAccount(nobody));
    for (const mode_t mode : {0600U, 0640U, 0751U, 0444U}) {
        std::ofstream(at("own.png")) << "older";
        ASSERT_EQ(chmod(at("own.png").c_str(), mode), 0);
        if (root) {
            ASSERT_EQ(chown(at("own.png").c_str(), nobody.uid, nobody.gid), 0);
        }
        struct stat before = {};
        ASSERT_EQ(stat(at("own.png").c_str(), &before), 0);
        std::string said;
        ASSERT_TRUE(write(at("own.png"), bytesOf("newer"), said)) << said;
        struct stat after = {};
        ASSERT_EQ(stat(at("own.png").c_str(), &after), 0);
        EXPECT_EQ(test_files::readText(at("own.png")), "newer");
        EXPECT_EQ(after.st_mode & 07777U, mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_NE(after.st_ino, before.st_ino);
        EXPECT_EQ(namesIn(folder_.path), std::vector<std::string>{"own.png"});
        fs::remove(at("own.png"));
    }
}

// Links relative to their own folder, in a chain: each stays the link it
// was, and the file at the end is replaced beside itself.
TEST_F(OutputFileTest, LinksAreFollowedAndStayLinks)
{
    fs::create_directories(at("b"));
    fs::create_directories(at("d"));
    fs::create_symlink("b/c.png", at("a.png"));
    fs::create_symlink("../d/e.png", at("b/c.png"));
    std::ofstream(at("d/e.png")) << "older";
    ASSERT_EQ(chmod(at("d/e.png").c_str(), 0640), 0);
    std::string said;
    ASSERT_TRUE(write(at("a.png"), bytesOf("newer"), said)) << said;
    EXPECT_EQ(fs::read_symlink(at("a.png")), "b/c.png");
    EXPECT_EQ(fs::read_symlink(at("b/c.png")), "../d/e.png");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at("d/e.png"))));
    EXPECT_EQ(test_files::readText(at("d/e.png")), "newer");
    EXPECT_EQ(fs::status(at("d/e.png")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(namesIn(at("b")), std::vector<std::string>{"c.png"});
    EXPECT_EQ(namesIn(at("d")), std::vector<std::string>{"e.png"});
}

// A link to nothing yet: the file it names is made, the link stays.
TEST_F(OutputFileTest, DanglingLinkGetsItsFile)
{
    fs::create_symlink(at("made.png"), at("link.png"));
    std::string said;
    ASSERT_TRUE(write(at("link.png"), bytesOf("made"), said)) << said;
    EXPECT_TRUE(fs::is_symlink(at("link.png")));
    EXPECT_EQ(test_files::readText(at("made.png")), "made");
}

// A FIFO with a reader gets the bytes and stays a FIFO.
TEST_F(OutputFileTest, FifoWithAReaderIsWrittenInto)
{
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): POSIX open
    const int reader = open(at("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const std::vector<std::uint8_t> bytes = someBytes(30000);  // within a pipe's buffer
    std::string said;
    EXPECT_TRUE(write(at("pipe"), bytes, said)) << said;
    std::vector<std::uint8_t> read(bytes.size() + 1);
    const ssize_t got = ::read(reader, read.data(), read.size());
    close(reader);
    ASSERT_EQ(got, static_cast<ssize_t>(bytes.size()));
    read.resize(bytes.size());
    EXPECT_EQ(read, bytes);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(at("pipe"))));
    EXPECT_EQ(namesIn(folder_.path), std::vector<std::string>{"pipe"});
}

struct RefusalCase {
    const char* name;
    Lay lay;              // laid at x.png
    const char* link;     // the link's text, for Lay::DEVICE_LINK
    const char* written;  // the name given
    const char* reason;   // after "vase: cannot write NAME: "
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

const RefusalCase REFUSAL_CASES[] = {
    {"FifoWithoutReader", Lay::FIFO, nullptr, "x.png", "no process reads from this FIFO"},
    {"LinkToAFifoWithoutReader", Lay::DEVICE_LINK, "fifo", "x.png",
     "no process reads from this FIFO"},
    {"Socket", Lay::SOCKET, nullptr, "x.png", "a socket cannot be written as a file"},
    {"Folder", Lay::FOLDER, nullptr, "x.png", "Is a directory"},
    {"LinkToItself", Lay::DEVICE_LINK, "x.png", "x.png", "Too many levels of symbolic links"},
    {"UnderARegularFile", Lay::FILE, nullptr, "x.png/y.png", "Not a directory"},
    {"LinkIntoAMissingFolder", Lay::DEVICE_LINK, "missing/y.png", "x.png",
     "No such file or directory"},
};

class OutputRefusal : public OutputFileTest, public ::testing::WithParamInterface<RefusalCase> {};

// At once (a FIFO nobody reads is not waited on), with one line, and with
// whatever was there left as it was.
TEST_P(OutputRefusal, SaysOneLineAndLeavesTheFile)
{
    const RefusalCase& c = GetParam();
    special_files::HeldOpen held;
    ASSERT_TRUE(special_files::lay(Lay::FIFO, at("fifo"), {}, nullptr, held));
    ASSERT_TRUE(special_files::lay(c.lay, at("x.png"), {'x'}, c.link, held));
    const fs::file_type before = fs::symlink_status(at("x.png")).type();
    const std::vector<std::string> names = namesIn(folder_.path);
    std::string said;
    EXPECT_FALSE(write(at(c.written), bytesOf("picture"), said));
    EXPECT_EQ(said, "vase: cannot write " + at(c.written).string() + ": " + c.reason + "\n");
    EXPECT_EQ(fs::symlink_status(at("x.png")).type(), before);
    EXPECT_EQ(namesIn(folder_.path), names);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(at("fifo"))));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OutputRefusal, ::testing::ValuesIn(REFUSAL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A write that fails half-way (the file size limit stops it, as a full disk
// would) leaves the file there whole, and nothing beside it.
TEST_F(OutputFileTest, FailedWriteLeavesTheFileWhole)
{
    std::ofstream(at("out.png")) << "older";
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {4096, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string said;
    const bool written = write(at("out.png"), someBytes(100000), said);
    const rlimit lifted = {RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &lifted);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    EXPECT_EQ(said, "vase: cannot write " + at("out.png").string() + ": File too large\n");
    EXPECT_EQ(test_files::readText(at("out.png")), "older");
    EXPECT_EQ(namesIn(folder_.path), std::vector<std::string>{"out.png"});
}

// The writer's own failure, and giving up, leave the file as it was too;
// the first failure is the one told.
TEST_F(OutputFileTest, WritersFailureAndGivingUpLeaveTheFileWhole)
{
    std::ofstream(at("out.png")) << "older";
    OutputFile file = {};
    ASSERT_TRUE(openOutputFile(at("out.png").c_str(), file, {}));
    EXPECT_TRUE(writeOutputBytes(file, bytesOf("half")));
    failOutputFile(file, "the encoder gave up");
    failOutputFile(file, "a later failure");
    EXPECT_FALSE(writeOutputBytes(file, bytesOf("more")));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(finishOutputFile(file));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vase: cannot write " + at("out.png").string() + ": the encoder gave up\n");
    EXPECT_EQ(test_files::readText(at("out.png")), "older");
    EXPECT_EQ(namesIn(folder_.path), std::vector<std::string>{"out.png"});

    ASSERT_TRUE(openOutputFile(at("out.png").c_str(), file, {}));
    EXPECT_TRUE(writeOutputBytes(file, bytesOf("half")));
    testing::internal::CaptureStderr();
    abandonOutputFile(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(test_files::readText(at("out.png")), "older");
    EXPECT_EQ(namesIn(folder_.path), std::vector<std::string>{"out.png"});
}

// --- Files the run reads -----------------------------------------------------

constexpr const char* PICTURE_ROLE = "the picture it reads";

struct InputCase {
    const char* name;
    void (*lay)(const fs::path& folder);  // beside in.png, which holds "picture"
    const char* written;                  // the name given to the writer
    const char* input;                    // the input's name as the run was given it
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

const InputCase INPUT_CASES[] = {
    {"SameName", [](const fs::path&) {}, "in.png", "in.png"},
    {"LinkToTheInput",
     [](const fs::path& folder) { fs::create_symlink("in.png", folder / "out.png"); }, "out.png",
     "in.png"},
    {"InputThroughALink",
     [](const fs::path& folder) { fs::create_symlink("in.png", folder / "link.png"); }, "in.png",
     "link.png"},
    {"ChainOfLinksThroughFolders",
     [](const fs::path& folder) {
         fs::create_directories(folder / "b");
         fs::create_symlink("../in.png", folder / "b/c.png");
         fs::create_symlink("b/c.png", folder / "a.png");
     },
     "a.png", "in.png"},
    {"HardLink",
     [](const fs::path& folder) { fs::create_hard_link(folder / "in.png", folder / "hard.png"); },
     "hard.png", "in.png"},
    {"OtherSpelling", [](const fs::path& folder) { fs::create_directories(folder / "sub"); },
     "sub/../in.png", "./in.png"},
};

class OutputOverInput : public OutputFileTest, public ::testing::WithParamInterface<InputCase> {};

// Whatever the names and links, the file the run reads is the file the
// write would replace: refused, one line naming both, nothing written.
TEST_P(OutputOverInput, IsRefusedAndTheInputKept)
{
    const InputCase& c = GetParam();
    std::ofstream(at("in.png")) << "picture";
    c.lay(folder_.path);
    const std::string input = at(c.input).string();
    const std::array<RunInput, 2> inputs = {
        {{.path = nullptr, .role = "nothing"}, {.path = input.c_str(), .role = PICTURE_ROLE}}};
    const std::vector<std::string> names = namesIn(folder_.path);
    std::string said;
    EXPECT_FALSE(write(at(c.written), bytesOf("frame"), said, {.inputs = inputs, .mark = nullptr}));
    EXPECT_EQ(said, "vase: " + at(c.written).string() + ": would replace " + PICTURE_ROLE + ", " +
                        input + "\n");
    EXPECT_EQ(test_files::readText(at("in.png")), "picture");
    EXPECT_EQ(namesIn(folder_.path), names);
}

INSTANTIATE_TEST_SUITE_P(Names, OutputOverInput, ::testing::ValuesIn(INPUT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy of the input is another file, and an input that is not there
// (or none) spares nothing.
TEST_F(OutputFileTest, OnlyTheInputsOwnFileIsSpared)
{
    std::ofstream(at("in.png")) << "picture";
    std::ofstream(at("copy.png")) << "picture";
    const std::string input = at("in.png").string();
    const std::string missing = at("missing.png").string();
    const std::array<RunInput, 3> inputs = {{{.path = input.c_str(), .role = PICTURE_ROLE},
                                             {.path = missing.c_str(), .role = PICTURE_ROLE},
                                             {.path = nullptr, .role = PICTURE_ROLE}}};
    std::string said;
    EXPECT_TRUE(write(at("copy.png"), bytesOf("frame"), said, {.inputs = inputs, .mark = nullptr}))
        << said;
    EXPECT_TRUE(write(at("new.png"), bytesOf("frame"), said, {.inputs = inputs, .mark = nullptr}))
        << said;
    EXPECT_EQ(test_files::readText(at("copy.png")), "frame");
    EXPECT_EQ(test_files::readText(at("in.png")), "picture");
}

// Standard output opened on a file stands for that file: appended to with
// >>, the input would be written over all the same.
TEST_F(OutputFileTest, StandardOutputOntoTheInputIsRefused)
{
    std::ofstream(at("in.png")) << "picture";
    const std::string input = at("in.png").string();
    const std::array<RunInput, 1> inputs = {{{.path = input.c_str(), .role = PICTURE_ROLE}}};
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): POSIX open
    const int appended = open(input.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(kept, 0);
    ASSERT_GE(appended, 0);
    dup2(appended, STDOUT_FILENO);
    testing::internal::CaptureStderr();
    OutputFile file = {};
    const bool opened = openOutputFile("-", file, {.inputs = inputs, .mark = nullptr});
    const std::string said = testing::internal::GetCapturedStderr();
    dup2(kept, STDOUT_FILENO);
    close(kept);
    close(appended);
    EXPECT_FALSE(opened);
    EXPECT_EQ(said, "vase: standard output: would replace the picture it reads, " + input + "\n");
    EXPECT_EQ(test_files::readText(at("in.png")), "picture");
}

// --- Terminals -----------------------------------------------------------------

class TerminalOutput : public OutputFileTest {
protected:
    void SetUp() override { ASSERT_TRUE(openPseudoTerminal(pty_)); }
    void TearDown() override { closePseudoTerminal(pty_); }

    PseudoTerminal pty_;
};

constexpr const char* TERMINAL_REASON = "it is a terminal, which binary data would garble";

TEST_F(TerminalOutput, StandardOutputOnATerminalIsRefused)
{
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    ASSERT_GE(kept, 0);
    dup2(pty_.terminal, STDOUT_FILENO);
    testing::internal::CaptureStderr();
    OutputFile file = {};
    const bool opened = openOutputFile("-", file, {});
    const std::string said = testing::internal::GetCapturedStderr();
    dup2(kept, STDOUT_FILENO);
    close(kept);
    EXPECT_FALSE(opened);
    EXPECT_EQ(said, std::string("vase: cannot write standard output: ") + TERMINAL_REASON + "\n");
    EXPECT_FALSE(screenShowsSomething(pty_));
}

// Named, through a link, the terminal is refused as well, and stays a
// terminal.
TEST_F(TerminalOutput, TerminalByNameIsRefused)
{
    fs::create_symlink(pty_.name, at("screen.png"));
    std::string said;
    EXPECT_FALSE(write(at("screen.png"), bytesOf("frame"), said));
    EXPECT_EQ(said,
              "vase: cannot write " + at("screen.png").string() + ": " + TERMINAL_REASON + "\n");
    EXPECT_FALSE(screenShowsSomething(pty_));
    EXPECT_TRUE(fs::is_symlink(at("screen.png")));
}

// --- Files replaced only when they carry the mark ----------------------------

constexpr std::array<std::uint8_t, 4> MARK_BYTES = {'M', 'A', 'R', 'K'};
constexpr OutputMark MARK = {.offset = 3, .bytes = MARK_BYTES};
constexpr const char* UNMARKED_REASON =
    "not written by vase, so kept; remove it or export under another name";

struct MarkCase {
    const char* name;
    Lay lay;             // laid at x.mtl
    const char* bytes;   // its bytes, for a file or a written FIFO
    const char* link;    // for Lay::DEVICE_LINK, the link's text
    const char* reason;  // nullptr: replaced
};

void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

const MarkCase MARK_CASES[] = {
    {"Nothing", Lay::NOTHING, "", nullptr, nullptr},
    {"Marked", Lay::FILE, "abcMARK and more", nullptr, nullptr},
    {"MarkedAndNothingMore", Lay::FILE, "abcMARK", nullptr, nullptr},
    {"LinkToAMarkedFile", Lay::DEVICE_LINK, "", "marked.mtl", nullptr},
    {"Unmarked", Lay::FILE, "newmtl mine\n", nullptr, UNMARKED_REASON},
    {"Empty", Lay::FILE, "", nullptr, UNMARKED_REASON},
    {"CutInTheMark", Lay::FILE, "abcMAR", nullptr, UNMARKED_REASON},
    {"MarkElsewhere", Lay::FILE, "abcdMARK", nullptr, UNMARKED_REASON},
    {"LinkToAnUnmarkedFile", Lay::DEVICE_LINK, "", "unmarked.mtl", UNMARKED_REASON},
    {"FifoHoldingTheMark", Lay::FIFO_WRITTEN, "abcMARK", nullptr, UNMARKED_REASON},
    {"Socket", Lay::SOCKET, "", nullptr, UNMARKED_REASON},
    {"Folder", Lay::FOLDER, "", nullptr, "Is a directory"},
};

class MarkedOutput : public OutputFileTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkedOutput, ReplacesOnlyWhatCarriesTheMark)
{
    const MarkCase& c = GetParam();
    std::ofstream(at("marked.mtl")) << "abcMARK";
    std::ofstream(at("unmarked.mtl")) << "newmtl mine\n";
    special_files::HeldOpen held;
    ASSERT_TRUE(special_files::lay(c.lay, at("x.mtl"), bytesOf(c.bytes), c.link, held));
    const fs::file_type before = fs::symlink_status(at("x.mtl")).type();
    const fs::path reached = c.link != nullptr ? at(c.link) : at("x.mtl");
    const auto bytesAt = [](const fs::path& path) {
        return fs::is_regular_file(path) ? test_files::readText(path) : std::string();
    };
    const std::string was = bytesAt(reached);
    std::string said;
    const bool written =
        write(at("x.mtl"), bytesOf("abcMARK, newer"), said, {.inputs = {}, .mark = &MARK});
    EXPECT_EQ(written, c.reason == nullptr) << said;
    EXPECT_EQ(said, c.reason == nullptr
                        ? ""
                        : "vase: cannot write " + at("x.mtl").string() + ": " + c.reason + "\n");
    EXPECT_EQ(bytesAt(reached), c.reason == nullptr ? "abcMARK, newer" : was);
    if (c.lay != Lay::NOTHING) {
        EXPECT_EQ(fs::symlink_status(at("x.mtl")).type(), before);
    }
    for (const char* other : {"marked.mtl", "unmarked.mtl"}) {
        if (at(other) != reached) {
            EXPECT_EQ(bytesAt(at(other)), other[0] == 'm' ? "abcMARK" : "newmtl mine\n");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MarkedOutput, ::testing::ValuesIn(MARK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The mark is looked for where it lies and no further: a huge file (sparse,
// 64 GiB) is judged from its first bytes.
TEST_F(OutputFileTest, MarkIsReadFromTheStartAlone)
{
    std::ofstream(at("huge.mtl")) << "abcMARK";
    ASSERT_EQ(truncate(at("huge.mtl").c_str(), off_t{64} << 30U), 0);
    std::string said;
    EXPECT_TRUE(
        write(at("huge.mtl"), bytesOf("abcMARK, newer"), said, {.inputs = {}, .mark = &MARK}))
        << said;
    EXPECT_EQ(test_files::readText(at("huge.mtl")), "abcMARK, newer");
}

// --- Numbered files ----------------------------------------------------------

class NumberedFile : public OutputFileTest {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        fs::current_path(folder_.path);
    }
    void TearDown() override { fs::current_path(previous_); }

    fs::path previous_;
};

// Every name taken, whatever takes it, is passed over and left as it was.
TEST_F(NumberedFile, TakesTheFirstNameThatNothingHas)
{
    special_files::HeldOpen held;
    ASSERT_TRUE(special_files::lay(Lay::FILE, "t-001.txt", bytesOf("mine"), nullptr, held));
    ASSERT_TRUE(special_files::lay(Lay::FOLDER, "t-002.txt", {}, nullptr, held));
    ASSERT_TRUE(special_files::lay(Lay::FIFO, "t-003.txt", {}, nullptr, held));
    ASSERT_TRUE(special_files::lay(Lay::DEVICE_LINK, "t-004.txt", {}, "elsewhere.txt", held));
    ASSERT_TRUE(special_files::lay(Lay::DEVICE_LINK, "t-005.txt", {}, "t-001.txt", held));
    ASSERT_TRUE(special_files::lay(Lay::SOCKET, "t-006.txt", {}, nullptr, held));
    OutputFile file = {};
    ASSERT_TRUE(openNumberedFile({.stem = "t-", .ending = ".txt"}, file));
    EXPECT_STREQ(outputFileName(file), "t-007.txt");
    EXPECT_TRUE(writeOutputBytes(file, bytesOf("seventh")));
    EXPECT_TRUE(finishOutputFile(file));
    EXPECT_EQ(test_files::readText("t-007.txt"), "seventh");
    EXPECT_EQ(test_files::readText("t-001.txt"), "mine");
    EXPECT_FALSE(fs::exists(fs::symlink_status("elsewhere.txt")));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status("t-003.txt")));
    struct stat status = {};
    ASSERT_EQ(stat("t-007.txt", &status), 0);
    EXPECT_EQ(status.st_mode & 07777U, 0644U & ~umaskNow());
}

// A failure says "cannot save" with the name, and leaves no file.
TEST_F(NumberedFile, FailureLeavesNoFile)
{
    OutputFile file = {};
    ASSERT_TRUE(openNumberedFile({.stem = "t-", .ending = ".txt"}, file));
    EXPECT_TRUE(writeOutputBytes(file, bytesOf("half")));
    failOutputFile(file, "the encoder gave up");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(finishOutputFile(file));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vase: cannot save t-001.txt: the encoder gave up\n");
    EXPECT_EQ(namesIn(folder_.path), std::vector<std::string>{});
}

}  // namespace
