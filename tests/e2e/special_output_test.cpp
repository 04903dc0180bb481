// vase --output and F12 among files that are not plain files: device nodes,
// FIFOs, sockets, links, a file of another mode and owner, a full disk. Each
// case lays them on a tmpfs of its own, in the test process's private mount
// namespace, runs the real program, and finds every file as it was, or
// holding the picture where it should.
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "private_mounts.h"
#include "testkit/build_tree.h"
#include "testkit/special_files.h"
#include "testkit/temp_folder.h"
#include "testkit/test_files.h"
#include "testkit/unprivileged.h"
#include "vase_session.h"

namespace {

namespace fs = std::filesystem;
using test_files::Bytes;

constexpr const char* FILLER = "filler";

struct Device {
    unsigned major;
    unsigned minor;
};

constexpr Device NULL_DEVICE = {1, 3};
constexpr Device FULL_DEVICE = {1, 7};

bool makeDevice(const fs::path& path, Device device)
{
    return mknod(path.c_str(), S_IFCHR | 0666, makedev(device.major, device.minor)) == 0;
}

// True when `path` is still that character device, not a file in its place.
bool isDevice(const fs::path& path, Device device)
{
    struct stat status = {};
    return lstat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode) &&
           major(status.st_rdev) == device.major && minor(status.st_rdev) == device.minor;
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::ranges::transform(
        fs::directory_iterator(folder), fs::directory_iterator(), std::back_inserter(names),
        [](const fs::directory_entry& entry) { return entry.path().filename().string(); });
    std::ranges::sort(names);
    return names;
}

}  // namespace

// --- --output ----------------------------------------------------------------

// The program's working folder is a tmpfs of the test's own; what it prints
// goes outside, where a full disk cannot stop it.
class SpecialOutput : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(requirePrivateMounts());
        if (IsSkipped()) {
            return;
        }
        fs::create_directory(disk_);
        ASSERT_TRUE(mountTmpfs(disk_, "2m")) << "cannot mount a tmpfs: " << std::strerror(errno);
        mounted_ = true;
        fs::copy_file(build_tree::DEFAULT_TEXTURE, at(TEXTURE_NAME));
    }
    void TearDown() override
    {
        if (mounted_) {
            unmountTmpfs(disk_);
        }
    }

    [[nodiscard]] fs::path at(const std::string& name) const { return disk_ / name; }

    [[nodiscard]] ChildOptions options() const
    {
        ChildOptions options;
        options.workDir = disk_.string();
        options.stdoutPath = (folder_.path / "stdout").string();
        options.stderrPath = (folder_.path / "stderr").string();
        return options;
    }

    [[nodiscard]] FinishedRun runVase(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> argv = {build_tree::PROGRAM_ALONE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        FinishedRun run = runWithoutDisplay(argv, options(), EXIT_TIMEOUT);
        EXPECT_TRUE(run.started && run.ended) << "the program did not run to its end";
        return run;
    }

    // The picture as a plain new file gets it.
    [[nodiscard]] Bytes referencePicture(const std::string& name) const
    {
        const FinishedRun run = runVase({"--output", name});
        EXPECT_EQ(run.status, 0) << run.err;
        return test_files::readFile(at(name).string());
    }

    const TempFolder folder_;
    const fs::path disk_ = folder_.path / "disk";
    bool mounted_ = false;
};

struct SpecialCase {
    const char* name;
    bool (*lay)(const fs::path& disk, special_files::HeldOpen& held);
    std::vector<std::string> arguments;
    int status;
    const char* err;  // all of standard error
    // What must hold afterwards, given the picture a plain file gets.
    void (*check)(const fs::path& disk, const Bytes& picture);
};

void PrintTo(const SpecialCase& c, std::ostream* out) { *out << c.name; }

class SpecialOutputCase : public SpecialOutput, public testing::WithParamInterface<SpecialCase> {};

// The status and the whole of what was said, nothing on standard output,
// no file beside those the case laid, and each of them as the case wants.
TEST_P(SpecialOutputCase, LeavesEveryFileWhatItWas)
{
    const SpecialCase& c = GetParam();
    const Bytes picture = referencePicture("reference.png");
    ASSERT_FALSE(picture.empty());
    special_files::HeldOpen held;
    ASSERT_TRUE(c.lay(disk_, held)) << "cannot lay the case's files: " << std::strerror(errno);
    const std::vector<std::string> laid = namesIn(disk_);
    const FinishedRun run = runVase(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(namesIn(disk_), laid) << "no file comes or goes in the folder";
    c.check(disk_, picture);
}

bool layDevices(const fs::path& disk, special_files::HeldOpen& /*held*/)
{
    return makeDevice(disk / "null", NULL_DEVICE) && makeDevice(disk / "full", FULL_DEVICE) &&
           symlink("null", (disk / "null.png").c_str()) == 0;
}

void devicesStay(const fs::path& disk, const Bytes& /*picture*/)
{
    EXPECT_TRUE(isDevice(disk / "null", NULL_DEVICE));
    EXPECT_TRUE(isDevice(disk / "full", FULL_DEVICE));
    EXPECT_EQ(fs::read_symlink(disk / "null.png"), "null");
}

bool layFifo(const fs::path& disk, special_files::HeldOpen& /*held*/)
{
    return mkfifo((disk / "pipe").c_str(), 0600) == 0;
}

void fifoStays(const fs::path& disk, const Bytes& /*picture*/)
{
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(disk / "pipe")));
}

// Bound, and so a socket on the disk, while the case runs; nothing listens.
bool laySocket(const fs::path& disk, special_files::HeldOpen& held)
{
    return special_files::lay(special_files::Lay::SOCKET, disk / "socket", {}, nullptr, held);
}

void socketStays(const fs::path& disk, const Bytes& /*picture*/)
{
    EXPECT_TRUE(fs::is_socket(fs::symlink_status(disk / "socket")));
}

bool layLinkToAPicture(const fs::path& disk, special_files::HeldOpen& /*held*/)
{
    fs::create_directory(disk / "pictures");
    std::ofstream(disk / "pictures/vase.png") << "an older picture";
    return chmod((disk / "pictures/vase.png").c_str(), 0640) == 0 &&
           symlink("pictures/vase.png", (disk / "link.png").c_str()) == 0;
}

void linkStaysAndItsFileHoldsThePicture(const fs::path& disk, const Bytes& picture)
{
    EXPECT_EQ(fs::read_symlink(disk / "link.png"), "pictures/vase.png");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(disk / "pictures/vase.png")));
    EXPECT_TRUE(test_files::readFile((disk / "pictures/vase.png").string()) == picture);
    EXPECT_EQ(fs::status(disk / "pictures/vase.png").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(namesIn(disk / "pictures"), std::vector<std::string>{"vase.png"});
}

bool layPrivateFile(const fs::path& disk, special_files::HeldOpen& /*held*/)
{
    std::ofstream(disk / "own.png") << "an older picture";
    UnprivilegedAccount nobody = {};
    return chmod((disk / "own.png").c_str(), 0600) == 0 && findUnprivilegedAccount(nobody) &&
           chown((disk / "own.png").c_str(), nobody.uid, nobody.gid) == 0;
}

void privateFileStaysPrivate(const fs::path& disk, const Bytes& picture)
{
    struct stat status = {};
    ASSERT_EQ(stat((disk / "own.png").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777U, 0600U);
    UnprivilegedAccount nobody = {};
    ASSERT_TRUE(findUnprivilegedAccount(nobody));
    EXPECT_EQ(status.st_uid, nobody.uid);
    EXPECT_EQ(status.st_gid, nobody.gid);
    EXPECT_TRUE(test_files::readFile((disk / "own.png").string()) == picture);
}

const std::string OLDER_PICTURE(100000, 'k');

bool layFullDisk(const fs::path& disk, special_files::HeldOpen& /*held*/)
{
    std::ofstream(disk / "out.png") << OLDER_PICTURE;
    return fillFileSystem(disk / FILLER);
}

void olderPictureStays(const fs::path& disk, const Bytes& /*picture*/)
{
    const Bytes older = test_files::readFile((disk / "out.png").string());
    EXPECT_EQ(std::string(older.begin(), older.end()), OLDER_PICTURE);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialOutputCase,
    testing::Values(
        SpecialCase{"NullDevice", layDevices, {"--output", "null"}, 0, "", devicesStay},
        SpecialCase{
            "LinkToTheNullDevice", layDevices, {"--output", "null.png"}, 0, "", devicesStay},
        SpecialCase{"FullDevice",
                    layDevices,
                    {"--output", "full"},
                    1,
                    "vase: cannot write full: No space left on device\n",
                    devicesStay},
        SpecialCase{"FifoWithoutReader",
                    layFifo,
                    {"--output", "pipe"},
                    1,
                    "vase: cannot write pipe: no process reads from this FIFO\n",
                    fifoStays},
        SpecialCase{"Socket",
                    laySocket,
                    {"--output", "socket"},
                    1,
                    "vase: cannot write socket: a socket cannot be written as a file\n",
                    socketStays},
        SpecialCase{"LinkToAPicture",
                    layLinkToAPicture,
                    {"--output", "link.png"},
                    0,
                    "",
                    linkStaysAndItsFileHoldsThePicture},
        SpecialCase{"FileOfAnotherModeAndOwner",
                    layPrivateFile,
                    {"--output", "own.png"},
                    0,
                    "",
                    privateFileStaysPrivate},
        SpecialCase{"FullDisk",
                    layFullDisk,
                    {"--output", "out.png"},
                    1,
                    "vase: cannot write out.png: No space left on device\n",
                    olderPictureStays}),
    [](const testing::TestParamInfo<SpecialCase>& info) { return info.param.name; });

// A FIFO with a reader gets the very picture a file gets, and stays a FIFO.
TEST_F(SpecialOutput, FifoWithAReaderGetsThePicture)
{
    const Bytes picture = referencePicture("reference.png");
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
    // Open before the program starts, so that it finds a reader; until a
    // writer comes, poll waits rather than telling the end of the stream.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): POSIX open
    const int reader = open(at("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ChildProcess vase;
    ASSERT_TRUE(startChild(vase, {build_tree::PROGRAM_ALONE, "--output", "pipe"}, options()));
    Bytes read;
    const auto deadline = std::chrono::steady_clock::now() + EXIT_TIMEOUT;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        pollfd wait = {.fd = reader, .events = POLLIN, .revents = 0};
        if (poll(&wait, 1, 100) <= 0) {
            ended = !isRunning(vase);  // gone without ever writing
            continue;
        }
        std::array<std::uint8_t, 65536> chunk = {};
        const ssize_t got = ::read(reader, chunk.data(), chunk.size());
        ended = got == 0;
        read.insert(read.end(), chunk.begin(), chunk.begin() + std::max<ssize_t>(got, 0));
    }
    close(reader);
    EXPECT_TRUE(waitForExit(vase, EXIT_TIMEOUT));
    EXPECT_EQ(describeExit(vase), "exit status 0");
    EXPECT_TRUE(read == picture) << "read " << read.size() << " bytes of " << picture.size();
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(at("pipe"))));
    EXPECT_EQ(namesIn(disk_), (std::vector<std::string>{TEXTURE_NAME, "pipe", "reference.png"}));
}

// --- F12 -------------------------------------------------------------------

// The window's program working on a tmpfs of its own.
class SpecialFrameFile : public VaseSession {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VaseSession::SetUp());
        ASSERT_NO_FATAL_FAILURE(requirePrivateMounts());
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(mountTmpfs(workPath(""), "2m"))
            << "cannot mount a tmpfs: " << std::strerror(errno);
        mounted_ = true;
        copyDefaultTexture();
    }
    void TearDown() override
    {
        if (mounted_) {
            unmountTmpfs(workPath(""));
        }
        VaseSession::TearDown();
    }

    bool mounted_ = false;
};

// F12 never takes a name that anything has, whatever it is; on a full disk
// it says so, leaves no file, and saves again once there is room.
TEST_F(SpecialFrameFile, TakesNoNameThatIsTakenAndSurvivesAFullDisk)
{
    ASSERT_TRUE(makeDevice(workPath("vase-001.png"), NULL_DEVICE));
    ASSERT_EQ(mkfifo(workPath("vase-002.png").c_str(), 0600), 0);
    ASSERT_EQ(symlink("elsewhere.png", workPath("vase-003.png").c_str()), 0);
    ASSERT_NO_FATAL_FAILURE(launch());

    key(XK_F12);
    EXPECT_EQ(awaitOutputLines(false, 1), "saved vase-004.png\n");
    RgbImage saved;
    ASSERT_TRUE(readPng(workPath("vase-004.png"), saved));
    EXPECT_EQ(countDifferences(saved, start_), 0);
    EXPECT_TRUE(isDevice(workPath("vase-001.png"), NULL_DEVICE));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(workPath("vase-002.png"))));
    EXPECT_EQ(fs::read_symlink(workPath("vase-003.png")), "elsewhere.png");
    EXPECT_FALSE(fs::exists(fs::symlink_status(workPath("elsewhere.png"))));

    ASSERT_TRUE(fillFileSystem(workPath(FILLER)));
    key(XK_F12);
    EXPECT_EQ(awaitOutputLines(true, 1),
              "vase: cannot save vase-005.png: No space left on device\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(workPath("vase-005.png"))));

    fs::remove(workPath(FILLER));
    key(XK_F12);
    EXPECT_EQ(awaitOutputLines(false, 2), "saved vase-004.png\nsaved vase-005.png\n");
    ASSERT_TRUE(readPng(workPath("vase-005.png"), saved));
    EXPECT_EQ(countDifferences(saved, start_), 0);
    EXPECT_EQ(namesIn(workPath("")),
              (std::vector<std::string>{TEXTURE_NAME, "vase-001.png", "vase-002.png",
                                        "vase-003.png", "vase-004.png", "vase-005.png"}));
    quitAndAwaitWindowGone();
}
