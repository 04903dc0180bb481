// A write that cannot be done: one line naming the file and why, status 1,
// no partial or hidden file left, and every file already there as it was,
// the OBJ's three included.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "mesh_run.h"
#include "private_mounts.h"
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
    const char* line;  // all the program says
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// A tmpfs on disk/ far smaller than the default vase's STL, glTF (160 KB)
// and OBJ (270 KB); 128 KiB hold the OBJ's texture (63 KB).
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
    // The texture fits; the mesh does not: the three old files stay.
    {"FullDiskKeepsTheOldObjFiles", "disk/vase.obj", true,
     [](const WorkFolder& folder) {
         return smallDisk(folder, "128k") &&
                test_files::writeFile(folder.file("disk/vase.obj"), older("mesh")) &&
                test_files::writeFile(folder.file("disk/vase.mtl"), older("material")) &&
                test_files::writeFile(folder.file("disk/vase.png"), older("texture"));
     },
     "vase: cannot write disk/vase.obj: No space left on device"},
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
    const FinishedRun run = runVaseIn(folder, {"--export", c.target});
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
                 VASE_EXECUTABLE});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vase: cannot write vase.stl: File too large\n");
    EXPECT_EQ(changes(before, filesIn(folder.path)), "");
}

}  // namespace
