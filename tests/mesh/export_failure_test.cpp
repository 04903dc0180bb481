// A write that cannot be done: one line naming the file and why, status 1,
// no partial or hidden file left, and every file already there as it was,
// the OBJ's three included; among them the files the program must not
// take: the picture and the profile it reads, and a material or texture
// beside the OBJ that it did not write. An export again to the same name
// replaces its own three.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>

#include "mesh_run.h"
#include "private_mounts.h"
#include "testkit/build_tree.h"
#include "testkit/test_files.h"

namespace {

using Files = std::map<std::string, test_files::Bytes>;

// Every file under the folder with its bytes; a device or a folder as a
// name with no bytes.
Files filesIn(const std::string& folder)
{
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        files[name] = entry.is_regular_file() ? test_files::readFile(entry.path().string())
                                              : test_files::Bytes{};
    }
    return files;
}

// The names that came, went or changed between two looks at a folder.
std::string changes(const Files& before, const Files& after)
{
    std::string text;
    for (const auto& [name, bytes] : after) {
        const auto was = before.find(name);
        if (was == before.end()) {
            text += " +" + name;
        } else if (was->second != bytes) {
            text += " ~" + name;
        }
    }
    for (const auto& [name, bytes] : before) {
        if (!after.contains(name)) {
            text += " -" + name;
        }
    }
    return text;
}

test_files::Bytes older(const std::string& what)
{
    const std::string text = "an older " + what;
    return {text.begin(), text.end()};
}

struct FailureCase {
    const char* name;
    const char* target;  // --export's name in the working folder
    bool needsMounts;
    std::function<bool(const WorkFolder&)> lay;
    const char* line;                           // all the program says
    std::array<const char*, 2> arguments = {};  // after --export and its name, if any
};

bool link(const WorkFolder& folder, const char* to, const char* name)
{
    std::filesystem::create_symlink(to, folder.file(name));
    return true;
}

bool layText(const WorkFolder& folder, const char* name, const std::string& text)
{
    return test_files::writeFile(folder.file(name), {text.begin(), text.end()});
}

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// A tmpfs on disk/ far smaller than the default vase's STL, glTF (160 KB)
// and OBJ (270 KB); 192 KiB hold the OBJ's texture (63 KB) twice, an old
// one and a new.
bool smallDisk(const WorkFolder& folder, const char* size = "64k")
{
    std::filesystem::create_directory(folder.file("disk"));
    return mountTmpfs(folder.file("disk"), size);
}

const FailureCase CASES[] = {
    {"Folder", "vase.glb", false,
     [](const WorkFolder& folder) {
         return std::filesystem::create_directory(folder.file("vase.glb"));
     },
     "vase: cannot write vase.glb: Is a directory"},
    {"MissingFolder", "missing/vase.obj", false, [](const WorkFolder&) { return true; },
     "vase: cannot write missing/vase.obj: No such file or directory"},
    // The OBJ's texture cannot be written: neither the OBJ nor its material is.
    {"TextureNameIsAFolder", "vase.obj", false,
     [](const WorkFolder& folder) {
         return std::filesystem::create_directory(folder.file("vase.png"));
     },
     "vase: cannot write vase.png: Is a directory"},
    {"DeviceFull", "disk/full.stl", true,
     [](const WorkFolder& folder) {
         return smallDisk(folder) &&
                mknod(folder.file("disk/full.stl").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
     },
     "vase: cannot write disk/full.stl: No space left on device"},
    {"FullDiskKeepsTheOldFile", "disk/vase.stl", true,
     [](const WorkFolder& folder) {
         return smallDisk(folder) &&
                test_files::writeFile(folder.file("disk/vase.stl"), older("solid"));
     },
     "vase: cannot write disk/vase.stl: No space left on device"},
    {"FullDiskKeepsTheOldGlb", "disk/vase.glb", true,
     [](const WorkFolder& folder) {
         return smallDisk(folder) &&
                test_files::writeFile(folder.file("disk/vase.glb"), older("model"));
     },
     "vase: cannot write disk/vase.glb: No space left on device"},
    // The texture fits; the mesh does not: the three old files, an earlier
    // export's, stay.
    {"FullDiskKeepsTheOldObjFiles", "disk/vase.obj", true,
     [](const WorkFolder& folder) {
         return smallDisk(folder, "192k") &&
                runVaseIn(folder, {"--export", "older.obj", "--steps", "3x3"}).status == 0 &&
                test_files::writeFile(folder.file("disk/vase.obj"), older("mesh")) &&
                std::filesystem::copy_file(folder.file("older.mtl"),
                                           folder.file("disk/vase.mtl")) &&
                std::filesystem::copy_file(folder.file("older.png"), folder.file("disk/vase.png"));
     },
     "vase: cannot write disk/vase.obj: No space left on device"},
    // The user's own files under the companions' names.
    {"UsersMaterial", "vase.obj", false,
     [](const WorkFolder& folder) { return layText(folder, "vase.mtl", "newmtl mine\n"); },
     "vase: cannot write vase.mtl: not written by vase, so kept; remove it or export under another "
     "name"},
    {"UsersPictureAsTexture", "vase.obj", false,
     [](const WorkFolder& folder) {
         return writeArrowPicture(folder.path) &&
                std::filesystem::copy_file(folder.file("picture.png"), folder.file("vase.png"));
     },
     "vase: cannot write vase.png: not written by vase, so kept; remove it or export under another "
     "name"},
    {"TextureIsAFifo", "vase.obj", false,
     [](const WorkFolder& folder) { return mkfifo(folder.file("vase.png").c_str(), 0600) == 0; },
     "vase: cannot write vase.png: not written by vase, so kept; remove it or export under another "
     "name"},
    {"MaterialIsADevice", "disk/vase.obj", true,
     [](const WorkFolder& folder) {
         return smallDisk(folder) &&
                mknod(folder.file("disk/vase.mtl").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
     },
     "vase: cannot write disk/vase.mtl: not written by vase, so kept; remove it or export under "
     "another name"},
    // The run's own inputs, by name and through links.
    {"PictureIsTheTexture",
     "photo.obj",
     false,
     [](const WorkFolder& folder) {
         return writeArrowPicture(folder.path) &&
                std::filesystem::copy_file(folder.file("picture.png"), folder.file("photo.png"));
     },
     "vase: photo.png: would replace the picture it reads, photo.png",
     {"photo.png"}},
    {"PictureThroughALinkIsTheTexture",
     "vase.obj",
     false,
     [](const WorkFolder& folder) {
         return writeArrowPicture(folder.path) && link(folder, "picture.png", "vase.png");
     },
     "vase: vase.png: would replace the picture it reads, picture.png",
     {"picture.png"}},
    {"ProfileIsTheSolid",
     "shape.stl",
     false,
     [](const WorkFolder& folder) { return layText(folder, "shape.stl", CAPPED_BASE_PROFILE); },
     "vase: shape.stl: would replace the profile it reads, shape.stl",
     {"--profile", "shape.stl"}},
    {"ProfileThroughALinkIsTheModel",
     "model.glb",
     false,
     [](const WorkFolder& folder) {
         return layText(folder, "shape.txt", CAPPED_BASE_PROFILE) &&
                link(folder, "shape.txt", "model.glb");
     },
     "vase: model.glb: would replace the profile it reads, shape.txt",
     {"--profile", "shape.txt"}},
};

class ExportFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ExportFailure, OneLineAndNothingLeftBehind)
{
    const FailureCase& c = GetParam();
    if (c.needsMounts) {
        ASSERT_NO_FATAL_FAILURE(requirePrivateMounts());
        if (IsSkipped()) {
            return;
        }
    }
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    ASSERT_TRUE(c.lay(folder)) << "cannot lay the case's files: " << std::strerror(errno);
    const Files before = filesIn(folder.path);
    std::vector<std::string> arguments = {"--export", c.target};
    std::ranges::copy_if(c.arguments, std::back_inserter(arguments),
                         [](const char* argument) { return argument != nullptr; });
    const FinishedRun run = runVaseIn(folder, arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(c.line) + "\n");
    EXPECT_EQ(changes(before, filesIn(folder.path)), "");
    if (c.needsMounts) {
        unmountTmpfs(folder.file("disk"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportFailure, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return info.param.name;
                         });

// A write cut short by the file size limit leaves the file already there.
TEST(ExportFailureLimit, FileSizeLimitKeepsTheOldFile)
{
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    ASSERT_TRUE(test_files::writeFile(folder.file("vase.stl"), older("solid")));
    const Files before = filesIn(folder.path);
    // Ignored, SIGXFSZ leaves the write to fail with EFBIG; 8 blocks is far
    // below the solid's size.
    const FinishedRun run = runToolIn(
        folder, {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" --export vase.stl",
                 build_tree::PROGRAM});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vase: cannot write vase.stl: File too large\n");
    EXPECT_EQ(changes(before, filesIn(folder.path)), "");
}

// The files an export wrote carry its mark, which ImageMagick reads in the
// PNG without a word of complaint: an export again to the same name
// replaces its own files.
TEST(ExportAgain, ReplacesItsOwnFiles)
{
    const WorkFolder folder;
    copyDefaultTexture(folder.path);
    ASSERT_TRUE(writeArrowPicture(folder.path));
    const FinishedRun first = runVaseIn(folder, {"--export", "vase.obj", "--steps", "3x3"});
    ASSERT_EQ(first.status, 0) << first.err;
    const FinishedRun software =
        runToolIn(folder, {"identify", "-format", "%[Software]", "vase.png"});
    EXPECT_EQ(software.out + software.err, "vase");
    const Files before = filesIn(folder.path);
    const FinishedRun again = runVaseIn(folder, {"--export", "vase.obj", "picture.png"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "");
    EXPECT_TRUE(saysFigures(again, "vase.obj")) << again.err;
    // The material names the same texture: the same bytes.
    EXPECT_EQ(changes(before, filesIn(folder.path)), " ~vase.obj ~vase.png");
}

}  // namespace
