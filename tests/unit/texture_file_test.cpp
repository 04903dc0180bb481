// Where the default texture is read from: the paths of the copy beside the
// executable and of the installed copy worked out from the executable's
// path, and the choice between the working directory's file and those
// copies, made on real files of every kind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "shell/texture_file.h"
#include "testkit/offscreen.h"
#include "testkit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* NAME = "VentPrairie.raw";

struct ExecutableCase {
    const char* name;
    const char* executable;
    const char* expected;  // nullptr: no path
    const char* beside;    // the copy beside the executable; nullptr: no path
};

void PrintTo(const ExecutableCase& c, std::ostream* out) { *out << c.name; }

const ExecutableCase PATH_CASES[] = {
    {"SystemBin", "/usr/bin/vase", "/usr/bin/../share/vase/VentPrairie.raw",
     "/usr/bin/VentPrairie.raw"},
    {"PrefixWithSpace", "/opt/my vase/bin/vase", "/opt/my vase/bin/../share/vase/VentPrairie.raw",
     "/opt/my vase/bin/VentPrairie.raw"},
    {"AtTheRoot", "/vase", "/../share/vase/VentPrairie.raw", "/VentPrairie.raw"},
    {"RelativeFolder", "build/vase", "build/../share/vase/VentPrairie.raw",
     "build/VentPrairie.raw"},
    {"NoFolder", "vase", nullptr, nullptr},
    {"Empty", "", nullptr, nullptr},
};

// Each path the executable's path gives, with the function that works it
// out: the installed copy under ../share/vase, and the copy beside it.
struct PathOfExecutable {
    const char* name;
    bool (*find)(const char* executable, const char* name, FilePath& path);
    const char* ExecutableCase::*expected;
};

constexpr std::array<PathOfExecutable, 2> PATHS_OF_EXECUTABLE = {{
    {"Installed", installedTexturePath, &ExecutableCase::expected},
    {"Beside", besideExecutablePath, &ExecutableCase::beside},
}};

void PrintTo(const PathOfExecutable& kind, std::ostream* out) { *out << kind.name; }

class TexturePathOfExecutable
    : public testing::TestWithParam<std::tuple<PathOfExecutable, ExecutableCase>> {};

TEST_P(TexturePathOfExecutable, IsWorkedOutFromItsFolder)
{
    const auto& [kind, c] = GetParam();
    const char* const expected = c.*kind.expected;
    FilePath path;
    path.fill('x');
    const bool found = kind.find(c.executable, NAME, path);
    if (expected == nullptr) {
        EXPECT_FALSE(found);
        EXPECT_STREQ(path.data(), "");
    } else {
        EXPECT_TRUE(found);
        EXPECT_STREQ(path.data(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Executables, TexturePathOfExecutable,
                         testing::Combine(testing::ValuesIn(PATHS_OF_EXECUTABLE),
                                          testing::ValuesIn(PATH_CASES)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

// The path the arithmetic gives, opened on a real installed layout, is the
// file under PREFIX/share/vase for a program in PREFIX/bin.
TEST(InstalledTexturePathOnDisk, ReachesTheInstalledCopy)
{
    const TempFolder temp;
    const fs::path& prefix = temp.path;
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "vase");
    std::ofstream(prefix / "share" / "vase" / NAME) << "texels";
    FilePath path;
    ASSERT_TRUE(installedTexturePath((prefix / "bin" / "vase").c_str(), NAME, path));
    EXPECT_TRUE(fs::equivalent(path.data(), prefix / "share" / "vase" / NAME)) << path.data();
}

// A result one character longer than the buffer holds is refused, not cut.
TEST(InstalledTexturePathLength, FitsExactlyOrIsRefused)
{
    const std::string suffix = std::string("/../share/vase/") + NAME;
    const std::size_t longestFolder = PATH_MAX - 1 - suffix.size();
    const std::string fits = "/" + std::string(longestFolder - 1, 'a') + "/vase";
    const std::string tooLong = "/" + std::string(longestFolder, 'a') + "/vase";
    FilePath path;
    ASSERT_TRUE(installedTexturePath(fits.c_str(), NAME, path));
    EXPECT_EQ(std::string(path.data()).size(), std::size_t{PATH_MAX - 1});
    EXPECT_FALSE(installedTexturePath(tooLong.c_str(), NAME, path));
    EXPECT_STREQ(path.data(), "");
}

TEST(CurrentExecutablePath, IsThisTestProgram)
{
    FilePath path;
    ASSERT_TRUE(currentExecutablePath(path));
    const fs::path executable = path.data();
    EXPECT_TRUE(executable.is_absolute()) << executable;
    EXPECT_EQ(executable.filename(), "unit_tests");
    EXPECT_TRUE(fs::equivalent(executable, "/proc/self/exe")) << executable;
}

enum class Shape { REGULAR, UNREADABLE, MISSING, DIRECTORY, FIFO, DANGLING_LINK, LINK_TO_REGULAR };

enum class Chosen { LOCAL, BESIDE, INSTALLED };

struct ChoiceCase {
    const char* name;
    Shape local;
    Shape installed;
    Chosen chosen;
    Shape beside = Shape::MISSING;  // the copy beside the executable
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

// The working directory's regular file always wins, readable or not; any
// other thing of that name counts as missing, and then only a regular copy
// is taken, the one beside the executable first. Without one, the local
// name stays, as it always was.
const ChoiceCase CHOICE_CASES[] = {
    {"LocalOverInstalled", Shape::REGULAR, Shape::REGULAR, Chosen::LOCAL},
    {"LocalWithoutInstalled", Shape::REGULAR, Shape::MISSING, Chosen::LOCAL},
    {"UnreadableLocalStillWins", Shape::UNREADABLE, Shape::REGULAR, Chosen::LOCAL},
    {"LocalLinkToRegularWins", Shape::LINK_TO_REGULAR, Shape::REGULAR, Chosen::LOCAL},
    {"MissingLocal", Shape::MISSING, Shape::REGULAR, Chosen::INSTALLED},
    {"LocalDirectory", Shape::DIRECTORY, Shape::REGULAR, Chosen::INSTALLED},
    {"LocalFifo", Shape::FIFO, Shape::REGULAR, Chosen::INSTALLED},
    {"LocalDanglingLink", Shape::DANGLING_LINK, Shape::REGULAR, Chosen::INSTALLED},
    {"NeitherFile", Shape::MISSING, Shape::MISSING, Chosen::LOCAL},
    {"InstalledDirectory", Shape::MISSING, Shape::DIRECTORY, Chosen::LOCAL},
    {"InstalledFifo", Shape::DIRECTORY, Shape::FIFO, Chosen::LOCAL},
    {"InstalledDanglingLink", Shape::FIFO, Shape::DANGLING_LINK, Chosen::LOCAL},
    {"BesideOverInstalled", Shape::MISSING, Shape::REGULAR, Chosen::BESIDE, Shape::REGULAR},
    {"BesideWithoutInstalled", Shape::MISSING, Shape::MISSING, Chosen::BESIDE, Shape::REGULAR},
    {"LocalOverBeside", Shape::REGULAR, Shape::REGULAR, Chosen::LOCAL, Shape::REGULAR},
    {"BesideLinkToRegular", Shape::DIRECTORY, Shape::REGULAR, Chosen::BESIDE,
     Shape::LINK_TO_REGULAR},
    {"BesideFifo", Shape::MISSING, Shape::REGULAR, Chosen::INSTALLED, Shape::FIFO},
    {"BesideDirectory", Shape::MISSING, Shape::REGULAR, Chosen::INSTALLED, Shape::DIRECTORY},
    {"BesideDanglingLink", Shape::MISSING, Shape::REGULAR, Chosen::INSTALLED, Shape::DANGLING_LINK},
    {"BesideFifoWithoutInstalled", Shape::MISSING, Shape::MISSING, Chosen::LOCAL, Shape::FIFO},
};

void make(const fs::path& path, Shape shape)
{
    switch (shape) {
    case Shape::REGULAR: std::ofstream(path) << "texels"; break;
    case Shape::UNREADABLE:
        std::ofstream(path) << "texels";
        fs::permissions(path, fs::perms::none);
        break;
    case Shape::MISSING: break;
    case Shape::DIRECTORY: fs::create_directory(path); break;
    case Shape::FIFO: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; break;
    case Shape::DANGLING_LINK: fs::create_symlink(path.parent_path() / "nowhere", path); break;
    case Shape::LINK_TO_REGULAR:
        std::ofstream(path.parent_path() / "target.raw") << "texels";
        fs::create_symlink(path.parent_path() / "target.raw", path);
        break;
    }
}

class ChooseTextureFile : public testing::TestWithParam<ChoiceCase> {};

// Runs in a fresh working directory, as the program does; a FIFO that the
// choice opened blocking would hang the test here, not pass it.
TEST_P(ChooseTextureFile, TakesTheLocalFileUnlessItIsNoRegularFile)
{
    const ChoiceCase& c = GetParam();
    const TempFolder temp;
    const fs::path& root = temp.path;
    fs::create_directories(root / "work");
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share");
    ASSERT_NO_FATAL_FAILURE(make(root / "work" / NAME, c.local));
    const fs::path beside = root / "bin" / NAME;
    ASSERT_NO_FATAL_FAILURE(make(beside, c.beside));
    const fs::path installed = root / "share" / NAME;
    ASSERT_NO_FATAL_FAILURE(make(installed, c.installed));

    const fs::path previous = fs::current_path();
    fs::current_path(root / "work");
    const std::array<const char*, 2> copies = {beside.c_str(), installed.c_str()};
    const std::string chosen = chooseTextureFile(NAME, copies);
    fs::current_path(previous);

    std::string expected = NAME;
    if (c.chosen == Chosen::BESIDE) {
        expected = beside.string();
    } else if (c.chosen == Chosen::INSTALLED) {
        expected = installed.string();
    }
    EXPECT_EQ(chosen, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, ChooseTextureFile, testing::ValuesIn(CHOICE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChooseTextureFileWithoutCopies, KeepsTheLocalName)
{
    const std::array<const char*, 2> unnamed = {nullptr, ""};
    EXPECT_STREQ(chooseTextureFile("no-such-texture.raw", unnamed), "no-such-texture.raw");
    EXPECT_STREQ(chooseTextureFile("no-such-texture.raw", {}), "no-such-texture.raw");
}

// The build tree has no texture beside the test program and no share folder
// above it, so the program's own lookup there is the plain name.
TEST(TextureFileToRead, InTheBuildTreeIsTheLocalName)
{
    const TempFolder folder;
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path);
    TextureCopies copies = {};
    const std::string chosen = textureFileToRead(NAME, copies);
    fs::current_path(previous);
    EXPECT_EQ(chosen, NAME);
}

}  // namespace
