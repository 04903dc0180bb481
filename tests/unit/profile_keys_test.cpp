// The profile's keys: choosing a point, moving it by tenths or with Alt by
// units, adding and removing points, undo and redo by letter and by Ctrl,
// the start profile back, and saving the profile under the first free name.
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "profile/profile.h"
#include "profile/profile_file.h"
#include "scene/vase_scene.h"
#include "shell/profile_save.h"
#include "testkit/temp_folder.h"
#include "testkit/unprivileged.h"
#include "vase_fixture.h"
#include "view/view_state.h"

namespace profile_keys_test {
namespace {

namespace fs = std::filesystem;

constexpr unsigned char CTRL_S = 19;
constexpr unsigned char CTRL_Y = 25;
constexpr unsigned char CTRL_Z = 26;

class ProfileKeys : public VaseFixture {
protected:
    void press(const char* keys, int modifiers = 0)
    {
        setModifiers(modifiers);
        for (const char* key = keys; *key != '\0'; ++key) {
            sceneKeyboard(static_cast<unsigned char>(*key));
        }
        setModifiers(0);
    }

    void pressCode(unsigned char key, int modifiers = 0)
    {
        setModifiers(modifiers);
        sceneKeyboard(key);
        setModifiers(0);
    }

    [[nodiscard]] ProfilePoint point(int index) const { return workingProfile().points.at(index); }
};

// n from no point chooses the base, N the rim; both go round.
TEST_F(ProfileKeys, NAndShiftNGoRoundThePoints)
{
    EXPECT_EQ(selectedProfilePoint(), -1);
    press("n");
    EXPECT_EQ(selectedProfilePoint(), 0);
    press("nnnnnnnnn");
    EXPECT_EQ(selectedProfilePoint(), 9);
    press("n");
    EXPECT_EQ(selectedProfilePoint(), 0);
    press("N");
    EXPECT_EQ(selectedProfilePoint(), 9);
    start();
    press("N");
    EXPECT_EQ(selectedProfilePoint(), 9);
    EXPECT_TRUE(sameProfile(workingProfile(), defaultProfile())) << "choosing changes no point";
}

struct MoveCase {
    const char* name;
    const char* keys;
    int modifiers;
    float radius;  // point 4 (1.5, 0) afterwards
    float height;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class ProfileMoves : public ProfileKeys, public ::testing::WithParamInterface<MoveCase> {};

// i and k up and down, j and l towards and away from the axis, a tenth a
// press, a unit with Alt; the other points stay.
TEST_P(ProfileMoves, MoveTheChosenPoint)
{
    const MoveCase& c = GetParam();
    press("nnnnn");
    press(c.keys, c.modifiers);
    // The very float of the decimal, not one near it.
    EXPECT_EQ(point(4).radius, c.radius);
    EXPECT_EQ(point(4).height, c.height);
    for (int i = 0; i < 10; ++i) {
        if (i != 4) {
            EXPECT_EQ(point(i).radius, vaseProfile.at(i).radius) << i;
            EXPECT_EQ(point(i).height, vaseProfile.at(i).height) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ProfileMoves,
    ::testing::Values(MoveCase{"Up", "ii", 0, 1.5F, 0.2F}, MoveCase{"Down", "k", 0, 1.5F, -0.1F},
                      MoveCase{"TowardsTheAxis", "jjj", 0, 1.2F, 0.0F},
                      MoveCase{"AwayFromTheAxis", "l", 0, 1.6F, 0.0F},
                      MoveCase{"UpWithAlt", "i", GLUT_ACTIVE_ALT, 1.5F, 1.0F},
                      // From 1.5 to the next unit out, 2, then 3.
                      MoveCase{"AwayWithAlt", "ll", GLUT_ACTIVE_ALT, 3.0F, 0.0F},
                      MoveCase{"PastTheAxisWithAlt", "jj", GLUT_ACTIVE_ALT, 0.0F, 0.0F}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a chosen point the moves and the removal do nothing, and leave
// nothing to undo.
TEST_F(ProfileKeys, WithoutAChosenPointNothingMoves)
{
    press("ikjlD");
    EXPECT_TRUE(sameProfile(workingProfile(), defaultProfile()));
    press("o");
    press("u");
    EXPECT_TRUE(sameProfile(workingProfile(), defaultProfile()));
}

// A move that changes nothing is no step: j on the axis.
TEST_F(ProfileKeys, AMoveThatChangesNothingIsNoStep)
{
    press("nl");   // the base's centre off the axis: one step
    press("jjj");  // back onto it, then twice nothing
    EXPECT_EQ(point(0).radius, 0.0F);
    press("u");
    EXPECT_FLOAT_EQ(point(0).radius, 0.1F) << "one undo takes back the j that moved";
}

// D takes the chosen point out, never below two; the choice stays on a point.
TEST_F(ProfileKeys, DRemovesTheChosenPointDownToTwo)
{
    press("N");
    press("D");
    EXPECT_EQ(workingProfile().count, 9);
    EXPECT_EQ(selectedProfilePoint(), 8) << "the choice stays on a point";
    press("DDDDDDDDDD");
    EXPECT_EQ(workingProfile().count, 2);
    EXPECT_EQ(point(0).height, -5.0F);
    EXPECT_EQ(point(1).radius, 5.0F) << "the points before the chosen one stay";
}

// u / U, Ctrl+Z / Ctrl+Shift+Z and Ctrl+Y walk the same history.
TEST_F(ProfileKeys, UndoAndRedoByLetterAndByControl)
{
    press("nii");
    const Profile two = workingProfile();
    press("u");
    EXPECT_FLOAT_EQ(point(0).height, -4.9F);
    pressCode(CTRL_Z);
    EXPECT_TRUE(sameProfile(workingProfile(), defaultProfile()));
    pressCode(CTRL_Z, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT);
    EXPECT_FLOAT_EQ(point(0).height, -4.9F);
    pressCode(CTRL_Y, GLUT_ACTIVE_CTRL);
    EXPECT_TRUE(sameProfile(workingProfile(), two));
    press("U");
    EXPECT_TRUE(sameProfile(workingProfile(), two)) << "nothing more to redo";
}

// o puts back the profile the program started with, as a step of its own.
TEST_F(ProfileKeys, OPutsTheStartProfileBackUndoably)
{
    Profile start = defaultProfile();
    start.points[5].radius = 2.0F;
    VaseFixture::start(nullptr, offscreen::WINDOW_SIZE, offscreen::WINDOW_SIZE, start);
    press("nnnnnnllld");
    const Profile edited = workingProfile();
    press("o");
    EXPECT_TRUE(sameProfile(workingProfile(), start));
    press("u");
    EXPECT_TRUE(sameProfile(workingProfile(), edited));
}

// The keys need a redisplay each, as every key bound in the table.
TEST_F(ProfileKeys, EveryProfileKeyAsksForAFrame)
{
    for (const char key : {'e', 'n', 'N', 'i', 'k', 'j', 'l', 'd', 'D', 'u', 'U', 'o'}) {
        const int before = redisplayRequests();
        sceneKeyboard(static_cast<unsigned char>(key));
        EXPECT_EQ(redisplayRequests(), before + 1) << key;
    }
}

class ProfileSave : public ProfileKeys {
protected:
    void SetUp() override
    {
        ProfileKeys::SetUp();
        previous_ = fs::current_path();
        fs::current_path(folder_.path);
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        ProfileKeys::TearDown();
    }

    static Profile read(const std::string& name)
    {
        Profile profile = {};
        ProfileProblem problem = {};
        EXPECT_TRUE(readProfileFile(name.c_str(), profile, problem)) << problem.reason;
        return profile;
    }

    fs::path previous_;
    const TempFolder folder_;
};

// w and Ctrl+S save the profile as it stands under the next free name, past
// names already taken, and say so; the files read back as the same floats.
TEST_F(ProfileSave, WAndCtrlSSaveUnderTheNextFreeName)
{
    std::ofstream("vase-profile-002.txt") << "mine";
    press("nnnlllliiid");
    const Profile first = workingProfile();
    testing::internal::CaptureStdout();
    press("w");
    press("nkkkj");
    pressCode(CTRL_S, GLUT_ACTIVE_CTRL);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "saved vase-profile-001.txt\nsaved vase-profile-003.txt\n");
    EXPECT_TRUE(sameProfile(read("vase-profile-001.txt"), first));
    EXPECT_TRUE(sameProfile(read("vase-profile-003.txt"), workingProfile()));
    std::ifstream mine("vase-profile-002.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mine), {}), "mine");
}

// In the window, the name said is shown over the picture as well, until
// its timer runs out; a second save's notice outlives the first's timer.
TEST_F(ProfileSave, TheWindowShowsTheNameSavedUntilItsTimerRunsOut)
{
    showNoticesInWindow(test.vase);
    testing::internal::CaptureStdout();
    press("w");
    std::fflush(test.vase.notices);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "saved vase-profile-001.txt\n");
    EXPECT_STREQ(test.vase.notice.data(), "saved vase-profile-001.txt");
    ASSERT_EQ(pendingTimers(), 1);
    const int firstTimer = test.window.timers.front();
    testing::internal::CaptureStdout();
    press("w");
    testing::internal::GetCapturedStdout();
    EXPECT_STREQ(test.vase.notice.data(), "saved vase-profile-002.txt");
    test.window.timers = {firstTimer};
    fireTimers();
    EXPECT_STREQ(test.vase.notice.data(), "saved vase-profile-002.txt");
    const int glyphsBefore = glyphs();
    display();
    EXPECT_GT(glyphs(), glyphsBefore) << "the notice is not drawn";
    test.window.timers = {-test.vase.noticeSerial};
    const int redrawsBefore = redisplayRequests();
    fireTimers();
    EXPECT_STREQ(test.vase.notice.data(), "");
    EXPECT_EQ(redisplayRequests(), redrawsBefore + 1);
    EXPECT_EQ(pendingTimers(), 0) << "nothing more is drawn until asked";
    std::fclose(test.vase.notices);
    test.vase.notices = stdout;
}

// A save the folder refuses: the window's notice is the very line the
// terminal gets, without its "vase: ", whichever saver failed, and the
// window draws the whole of it. Root writes anywhere, so the saves run as
// the unprivileged account then (its effective id only, taken back after).
struct FailedSaveCase {
    const char* name;
    unsigned char key;  // 0: the special key
    int special;
    const char* file;
};

void PrintTo(const FailedSaveCase& c, std::ostream* out) { *out << c.name; }

class FailedSave : public ProfileSave, public testing::WithParamInterface<FailedSaveCase> {
protected:
    void TearDown() override
    {
        std::fclose(test.vase.notices);
        std::fclose(test.vase.problems);
        test.vase.notices = stdout;
        test.vase.problems = nullptr;
        ProfileSave::TearDown();
    }
};

TEST_P(FailedSave, TheWindowSaysWhyAsTheTerminalDoes)
{
    const FailedSaveCase& c = GetParam();
    UnprivilegedAccount account = {};
    const bool root = geteuid() == 0;
    ASSERT_TRUE(!root || findUnprivilegedAccount(account));
    showNoticesInWindow(test.vase);
    const std::string path = folder_.path.string();
    chmod(path.c_str(), 0555);
    testing::internal::CaptureStderr();
    ASSERT_EQ(root ? seteuid(account.uid) : 0, 0);
    if (c.key != 0) {
        sceneKeyboard(c.key);
    } else {
        sceneSpecial(c.special);
    }
    ASSERT_EQ(root ? seteuid(0) : 0, 0);
    const std::string err = testing::internal::GetCapturedStderr();
    chmod(path.c_str(), 0755);
    const std::string notice = test.vase.notice.data();
    EXPECT_EQ(notice, std::string("cannot save ") + c.file + ": " + std::strerror(EACCES));
    EXPECT_EQ(err, "vase: " + notice + "\n");
    EXPECT_EQ(pendingTimers(), 1) << "the notice goes by its own timer";
    const int glyphsBefore = glyphs();
    display();
    EXPECT_EQ(glyphs() - glyphsBefore, static_cast<int>(notice.size()));
    EXPECT_TRUE(fs::is_empty(folder_.path));
}

INSTANTIATE_TEST_SUITE_P(Savers, FailedSave,
                         testing::Values(FailedSaveCase{"picture", 0, GLUT_KEY_F12, "vase-001.png"},
                                         FailedSaveCase{"mesh", 'g', 0, "vase-001.glb"},
                                         FailedSaveCase{"solid", 'G', 0, "vase-001.stl"},
                                         FailedSaveCase{"profile", 'w', 0, "vase-profile-001.txt"}),
                         [](const testing::TestParamInfo<FailedSaveCase>& info) {
                             return info.param.name;
                         });

// Point 2 (4.5, -4; n chooses point 0 first) three tenths down, out to the
// next unit, then three tenths back in: the file reads the decimals the
// keys made.
TEST_F(ProfileSave, KeyMovesSaveAsTheirDecimals)
{
    press("nnnkkk");
    press("l", GLUT_ACTIVE_ALT);
    press("jjj");
    testing::internal::CaptureStdout();
    press("w");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "saved vase-profile-001.txt\n");
    std::ifstream saved("vase-profile-001.txt");
    std::string line;
    for (int i = 0; i <= 3 && std::getline(saved, line); ++i) {
    }
    EXPECT_EQ(line, "4.7 -4.3");
}

// A file cut short, as on a full disk, is removed and said once. Thirty
// points of many digits make a file longer than the limit; the line that
// says so, shorter, still reaches the captured standard error.
TEST_F(ProfileSave, AFailedWriteLeavesNoFile)
{
    press("dddddddddddddddddddd");
    ASSERT_EQ(workingProfile().count, PROFILE_MAX_POINTS);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small = {200, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &small);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool saved = saveProfileFile(workingProfile());
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    const rlimit none = {RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &none);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(saved);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err.rfind("vase: cannot save vase-profile-001.txt: ", 0), 0U) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(fs::is_empty(folder_.path));
}

// In a folder the user may not write to: one line, no file. The folder is
// entered before the user is taken on, whatever the folders above it let a
// user do.
int saveInReadOnlyFolder(const void* /*unused*/)
{
    return saveProfileFile(defaultProfile()) ? 1 : 0;
}

TEST_F(ProfileSave, AReadOnlyFolderLeavesNoFile)
{
    const std::string path = folder_.path.string();
    chmod(path.c_str(), 0555);
    testing::internal::CaptureStderr();
    const int status = exitStatusAsUnprivileged(saveInReadOnlyFolder, nullptr, path.c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    chmod(path.c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err.rfind("vase: cannot save vase-profile-001.txt: ", 0), 0U) << err;
    EXPECT_TRUE(fs::is_empty(folder_.path));
}

}  // namespace
}  // namespace profile_keys_test
