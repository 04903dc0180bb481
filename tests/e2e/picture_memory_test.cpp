// `vase PICTURE` run as a user runs it, with the hostile and everyday
// pictures of the loader's promises, made here: the peak resident memory
// of the whole run (from wait4, the same measure as /proc's VmHWM) against
// the raw-file start-up's; bombs refused with one line; under an
// address-space limit one line and status 1, never an abort; a phone's
// portrait upright; unsupported JPEG kinds named. No verdict by the clock.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/texture_size.h"
#include "big_pictures.h"
#include "testkit/build_tree.h"
#include "vase_session.h"

namespace {

constexpr long SIXTEEN_MIB_IN_KIB = 16L * 1024;
// What a picture as big as the texture's largest keeps on top: the
// program's texels, and GL's copy with its mipmaps, which Mesa holds at
// four bytes a texel, the smaller levels a third more.
constexpr long GL_TEXEL_BYTES = 4;
constexpr long LARGEST_TEXTURE_KIB =
    (PICTURE_TEXTURE_MAX_BYTES + PICTURE_TEXTURE_MAX_BYTES / TEXEL_BYTES * GL_TEXEL_BYTES * 4 / 3) /
    1024;
// Only guards against a hang: a 16384 x 16384 16-bit picture is 2 GB of
// samples to inflate, several seconds of CPU, many more on a loaded machine.
constexpr std::chrono::milliseconds HUGE_PICTURE_TIMEOUT{600000};

}  // namespace

class PictureRun : public VaseSession {
protected:
    // The peak of a start-up with the raw file, to the first frame and Escape.
    long rawStartUpPeak()
    {
        copyDefaultTexture();
        launch();
        if (HasFatalFailure()) {
            return -1;
        }
        quitAndAwaitWindowGone();
        return vase_.peakResidentKiB;
    }

    // The same with a picture that opens.
    long pictureStartUpPeak(const std::string& name)
    {
        launch({name}, HUGE_PICTURE_TIMEOUT);
        if (HasFatalFailure()) {
            return -1;
        }
        EXPECT_EQ(programOutput(), "");
        quitAndAwaitWindowGone();
        return vase_.peakResidentKiB;
    }

    struct Refusal {
        std::string exit;
        std::string stderrText;
        long peakKiB = -1;
    };

    Refusal refusal(const std::string& name, const std::vector<std::string>& wrapper = {})
    {
        Refusal run;
        if (!startProgram({name}, wrapper)) {
            ADD_FAILURE() << "cannot start the program";
            return run;
        }
        if (!waitForExit(vase_, HUGE_PICTURE_TIMEOUT)) {
            ADD_FAILURE() << name << ": the program still runs";
            return run;
        }
        run.exit = describeExit(vase_);
        run.stderrText = programStderr();
        run.peakKiB = vase_.peakResidentKiB;
        return run;
    }
};

// The two small PNGs that used to take 1.6 GB and 0.8 GB open, and the
// program's peak stays within 16 MiB and their sharp texture's of the raw
// start-up's.
TEST_F(PictureRun, HugePngsOpenWithinSixteenMiBAndTheirTextureOfTheRawStartUp)
{
    if (build_tree::PROGRAM_SANITIZED) {
        GTEST_SKIP() << "AddressSanitizer's shadow memory and quarantine are not the program's: "
                        "the plain build measures the peak";
    }
    ASSERT_TRUE(makeHugeRgba16Png(workPath("rgba16.png")));
    ASSERT_TRUE(makeHugeGrey8Png(workPath("grey8.png")));
    const long raw = rawStartUpPeak();
    ASSERT_GT(raw, 0);
    for (const char* name : {"rgba16.png", "grey8.png"}) {
        const long peak = pictureStartUpPeak(name);
        ASSERT_GT(peak, 0) << name;
        EXPECT_LE(peak, raw + SIXTEEN_MIB_IN_KIB + LARGEST_TEXTURE_KIB)
            << name << ": " << peak << " KiB against the raw start-up's " << raw << " KiB";
    }
}

// Each bomb: one line, status 1, and no more memory than the raw start-up
// takes plus 16 MiB (the 2 GiB file used to take 4.2 GB).
TEST_F(PictureRun, BombsAreRefusedWithOneLineWithinSixteenMiB)
{
    ASSERT_TRUE(makeSparsePngSignatureFile(workPath("sparse.png")));
    ASSERT_TRUE(makeProgressiveJpegClaiming(workPath("bomb.jpg"), 16384, 16384));
    ASSERT_TRUE(makeInterlacedPngClaiming(workPath("bomb.png"), 16384, 16384));
    const long raw = rawStartUpPeak();
    ASSERT_GT(raw, 0);
    const std::vector<std::pair<const char*, const char*>> bombs = {
        {"sparse.png", "vase: sparse.png: truncated or corrupt PNG\n"},
        {"bomb.jpg",
         "vase: bomb.jpg: progressive JPEG needs 768 MiB to decode; the limit is 256 MiB\n"},
        {"bomb.png",
         "vase: bomb.png: interlaced PNG needs 769 MiB to decode; the limit is 256 MiB\n"},
    };
    for (const auto& [name, line] : bombs) {
        const Refusal run = refusal(name);
        EXPECT_EQ(run.exit, "exit status 1") << name;
        EXPECT_EQ(run.stderrText, line);
        EXPECT_LE(run.peakKiB, raw + SIXTEEN_MIB_IN_KIB) << name;
    }
}

// Under `prlimit --as`: first the least limit, in steps of 16 MiB, at which
// the program reaches its picture at all (a corrupt one gives its line);
// 48 MiB above that, every bomb still gets its own line, and pictures that
// need more memory than is left, though within the budget, get the
// out-of-memory line: always one line and status 1, never an abort.
TEST_F(PictureRun, UnderAnAddressSpaceLimitEveryPictureEndsInOneLine)
{
    if (build_tree::PROGRAM_SANITIZED) {
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space";
    }
    // A small PNG cut in half: refused as soon as it is read.
    ASSERT_TRUE(makeInterlacedPngClaiming(workPath("corrupt.png"), 40, 30));
    std::filesystem::resize_file(workPath("corrupt.png"),
                                 std::filesystem::file_size(workPath("corrupt.png")) / 2);
    constexpr long STEP = 16L << 20;
    constexpr long MOST = 4096L << 20;
    long least = 0;
    for (long limit = STEP; limit <= MOST && least == 0; limit += STEP) {
        const Refusal run =
            refusal("corrupt.png", {"prlimit", "--as=" + std::to_string(limit), "--"});
        if (run.exit == "exit status 1" &&
            run.stderrText == "vase: corrupt.png: truncated or corrupt PNG\n") {
            least = limit;
        }
    }
    ASSERT_GT(least, 0) << "the program never reached its picture under a limit";
    const std::vector<std::string> limited = {"prlimit", "--as=" + std::to_string(least + 3 * STEP),
                                              "--"};

    ASSERT_TRUE(makeSparsePngSignatureFile(workPath("sparse.png")));
    ASSERT_TRUE(makeProgressiveJpegClaiming(workPath("bomb.jpg"), 16384, 16384));
    ASSERT_TRUE(makeInterlacedPngClaiming(workPath("bomb.png"), 16384, 16384));
    ASSERT_TRUE(makeFlatInterlacedPng(workPath("interlaced.png"), 8000, 8000));
    ASSERT_TRUE(makeProgressiveJpegClaiming(workPath("progressive.jpg"), 8000, 8000));
    const char* const noMemory = "not enough memory to load this picture";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"sparse.png", "truncated or corrupt PNG"},
        {"bomb.jpg", "progressive JPEG needs 768 MiB to decode; the limit is 256 MiB"},
        {"bomb.png", "interlaced PNG needs 769 MiB to decode; the limit is 256 MiB"},
        {"interlaced.png", noMemory},
        {"progressive.jpg", noMemory},
    };
    for (const auto& [name, message] : cases) {
        const Refusal run = refusal(name, limited);
        EXPECT_EQ(run.exit, "exit status 1") << name;
        std::string line = "vase: ";
        line += name;
        line += ": ";
        line += message;
        line += "\n";
        EXPECT_EQ(run.stderrText, line);
    }
}

// A phone's portrait, stored on its side with Orientation 6, draws the frame
// of the same picture stored upright, within JPEG's tolerance (the two
// files compress the picture in different block orders).
TEST_F(PictureRun, PhonePortraitDrawsAsTheUprightPicture)
{
    ASSERT_TRUE(makePhoneJpeg(workPath("upright.jpg"), 0));
    ASSERT_TRUE(makePhoneJpeg(workPath("portrait.jpg"), 6));
    ASSERT_NO_FATAL_FAILURE(launch({"upright.jpg"}));
    const RgbImage upright = start_;
    quitAndAwaitWindowGone();
    ASSERT_NO_FATAL_FAILURE(launch({"portrait.jpg"}));
    EXPECT_EQ(countDifferences(start_, upright, 8), 0)
        << "upright: " << saveTestPicture(upright, "upright")
        << "; orientation 6: " << saveTestPicture(start_, "orientation-6");
    quitAndAwaitWindowGone();
}

// Stray bytes before the end marker: libjpeg warns, viewers show the
// picture, and so does vase.
TEST_F(PictureRun, JpegWithStrayBytesOpens)
{
    ASSERT_TRUE(makeJpegWithStrayBytes(workPath("stray.jpg")));
    ASSERT_NO_FATAL_FAILURE(launch({"stray.jpg"}));
    EXPECT_EQ(programOutput(), "");
    quitAndAwaitWindowGone();
}

TEST_F(PictureRun, UnsupportedJpegKindsAreNamed)
{
    ASSERT_TRUE(makeTwelveBitJpeg(workPath("twelve.jpg")));
    ASSERT_TRUE(makeLosslessJpeg(workPath("lossless.jpg")));
    const Refusal twelve = refusal("twelve.jpg");
    EXPECT_EQ(twelve.exit, "exit status 1");
    EXPECT_EQ(twelve.stderrText, "vase: twelve.jpg: unsupported JPEG: 12-bit samples\n");
    const Refusal lossless = refusal("lossless.jpg");
    EXPECT_EQ(lossless.exit, "exit status 1");
    EXPECT_EQ(lossless.stderrText, "vase: lossless.jpg: unsupported JPEG: lossless\n");
}
