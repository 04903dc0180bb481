// The texture file in every shape it may come in, and one run of the program
// for each: it starts, draws the vase, says nothing, and shows the vase black
// where no texel was read and lit white where white ones were.
#include <sys/stat.h>
#include <unistd.h>

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "testkit/build_tree.h"
#include "vase_profile.h"
#include "vase_session.h"

namespace {

constexpr std::size_t TEXTURE_BYTES = std::size_t{256} * 256 * 3;

// How far from the base's centre, in pixels, the first two texel columns
// reach: the texture's s runs along the profile from the base's centre.
constexpr int SPOT_RADIUS = 10;

enum class Look {
    BLACK,           // no texel read: lit colour times black
    BLACK_AND_SPOT,  // only texels at the base's centre read, white
    LIT_WHITE,       // every texel white: the lit surface's own shading
};

enum class Shape {
    MISSING,
    BYTES,          // a file of `size` bytes of 0xFF
    UNREADABLE,     // a full white file without read permission
    DIRECTORY,      // a folder of that name
    DANGLING_LINK,  // a symbolic link to nothing
    FIFO,           // a FIFO nobody writes: opening it to read used to wait for ever
};

struct TextureCase {
    const char* name;
    Shape shape;
    std::size_t size;
    Look look;
};

void PrintTo(const TextureCase& c, std::ostream* out) { *out << c.name; }

const TextureCase CASES[] = {
    {"Missing", Shape::MISSING, 0, Look::BLACK},
    {"Empty", Shape::BYTES, 0, Look::BLACK},
    {"OneByte", Shape::BYTES, 1, Look::BLACK},
    {"ThousandBytes", Shape::BYTES, 1000, Look::BLACK_AND_SPOT},
    {"ExactSizeWhite", Shape::BYTES, TEXTURE_BYTES, Look::LIT_WHITE},
    {"TenMegabytesWhite", Shape::BYTES, std::size_t{10} * 1024 * 1024, Look::LIT_WHITE},
    {"Directory", Shape::DIRECTORY, 0, Look::BLACK},
    {"DanglingLink", Shape::DANGLING_LINK, 0, Look::BLACK},
    {"FifoWithoutWriter", Shape::FIFO, 0, Look::BLACK},
    {"Unreadable", Shape::UNREADABLE, TEXTURE_BYTES, Look::BLACK},
};

// Lines that libraries print on their own in this setting and that are no
// output of the program; none is expected with Mesa's llvmpipe under Xvfb.
// Mesa names itself "MESA" or "libGL"; freeglut starts its lines "freeglut".
bool isLibraryLine(const std::string& line)
{
    constexpr std::array<const char*, 4> PREFIXES = {
        "MESA-LOADER: ", "libGL error: ", "libGL warning: ", "freeglut ("};
    return std::ranges::any_of(PREFIXES,
                               [&line](const char* prefix) { return line.starts_with(prefix); });
}

void writeWhite(const std::string& path, std::size_t size)
{
    std::ofstream file(path, std::ios::binary);
    const std::vector<char> bytes(size, static_cast<char>(0xFF));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool isBlack(Rgb c) { return c.r == 0 && c.g == 0 && c.b == 0; }

bool isGrey(Rgb c) { return std::abs(c.r - c.g) <= 1 && std::abs(c.g - c.b) <= 1; }

struct DrawnStats {
    int drawn = 0;
    int black = 0;
    int grey = 0;
    long brightness = 0;
};

DrawnStats statsOf(const RgbImage& image, Rgb background)
{
    DrawnStats stats;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (isDrawn(image, x, y, background)) {
                const Rgb c = pixelAt(image, x, y);
                ++stats.drawn;
                stats.black += isBlack(c) ? 1 : 0;
                stats.grey += isGrey(c) ? 1 : 0;
                stats.brightness += c.r;
            }
        }
    }
    return stats;
}

}  // namespace

class BadTextureTest : public VaseSession, public testing::WithParamInterface<TextureCase> {
protected:
    // Lays the texture file in the shape the case asks for.
    void layTexture(const TextureCase& c)
    {
        const std::string path = workPath(TEXTURE_NAME);
        switch (c.shape) {
        case Shape::MISSING: break;
        case Shape::BYTES: writeWhite(path, c.size); break;
        case Shape::UNREADABLE:
            writeWhite(path, c.size);
            ASSERT_EQ(chmod(path.c_str(), 0), 0);
            break;
        case Shape::DIRECTORY: std::filesystem::create_directory(path); break;
        case Shape::DANGLING_LINK:
            std::filesystem::create_symlink(workPath("no-such-picture.raw"), path);
            break;
        case Shape::FIFO: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
        }
    }

    // The front view: the usual outline, coloured as the case expects.
    void checkFront(const TextureCase& c)
    {
        const Box outline = outlineBox(start_, background_);
        const Box expected = expectedUprightOutline();
        EXPECT_TRUE(std::abs(outline.left - expected.left) <= 1 &&
                    std::abs(outline.right - expected.right) <= 1 &&
                    std::abs(outline.top - expected.top) <= 1 &&
                    std::abs(outline.bottom - expected.bottom) <= 1)
            << "expected the vase's outline " << describeBox(expected) << ", saw "
            << describeBox(outline) << "; screenshot " << saveTestPicture(start_, "front");
        const DrawnStats stats = statsOf(start_, background_);
        const std::string shot = saveTestPicture(start_, "front");
        switch (c.look) {
        case Look::BLACK:
            EXPECT_EQ(stats.black, stats.drawn)
                << "expected every pixel of the vase black; screenshot " << shot;
            break;
        case Look::BLACK_AND_SPOT:
            // The supplied texels sit at the base's centre, edge-on from here.
            EXPECT_GE(stats.black, stats.drawn * 99 / 100)
                << "expected the vase black but for its base's centre; screenshot " << shot;
            break;
        case Look::LIT_WHITE:
            EXPECT_EQ(stats.grey, stats.drawn)
                << "expected a white vase shaded only in greys; screenshot " << shot;
            EXPECT_GT(pixelAt(start_, 150, 200).r, 180)
                << "expected the side facing the viewer lit; screenshot " << shot;
            EXPECT_GT(stats.brightness / std::max(stats.drawn, 1), 120)
                << "expected the vase lit; screenshot " << shot;
            break;
        }
    }

    // Seen from below, the base's centre shows the first texels of every
    // file row: white where the file supplied them, black where it did not.
    // Its very centre, where the surface has no normal, stays dark.
    void checkBase(const TextureCase& c)
    {
        drag(SHIFT, 150, 200, 0, -90, 6);
        const RgbImage below = settledChange(start_, "Shift drag 90 up");
        int spot = 0;
        int elsewhere = 0;
        for (int y = 0; y < below.height; ++y) {
            for (int x = 0; x < below.width; ++x) {
                const Rgb colour = pixelAt(below, x, y);
                if (isDrawn(below, x, y, background_) && !isBlack(colour)) {
                    const bool central =
                        std::abs(x - 150) <= SPOT_RADIUS && std::abs(y - 150) <= SPOT_RADIUS;
                    spot += central && isGrey(colour) ? 1 : 0;
                    elsewhere += central ? 0 : 1;
                }
            }
        }
        const DrawnStats stats = statsOf(below, background_);
        const Rgb ring = pixelAt(below, 150, 110);
        const std::string shot = saveTestPicture(below, "base");
        switch (c.look) {
        case Look::BLACK:
            EXPECT_EQ(stats.black, stats.drawn) << "expected a black base; screenshot " << shot;
            break;
        case Look::BLACK_AND_SPOT:
            EXPECT_TRUE(spot >= 20 && elsewhere == 0)
                << "expected a black base but for a grey spot at its centre; saw " << spot
                << " grey pixels there and " << elsewhere << " not black elsewhere; screenshot "
                << shot;
            break;
        case Look::LIT_WHITE:
            EXPECT_TRUE(stats.grey == stats.drawn && ring.r > 150)
                << "expected a lit white base, saw " << describeColour(ring)
                << " 40 pixels from its centre; screenshot " << shot;
            break;
        }
    }
};

TEST_P(BadTextureTest, StartsSilentlyAndDrawsExpectedVase)
{
    const TextureCase& c = GetParam();
    if (c.shape == Shape::UNREADABLE) {
        runUnprivileged();
    }
    ASSERT_NO_FATAL_FAILURE(layTexture(c));
    ASSERT_NO_FATAL_FAILURE(launch());
    checkFront(c);
    checkBase(c);

    key(XK_Escape);
    expectExitStatus(0, "Escape");
    std::istringstream output(programOutput());
    std::string line;
    while (std::getline(output, line)) {
        EXPECT_TRUE(isLibraryLine(line)) << "the program printed: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(TextureFiles, BadTextureTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<TextureCase>& info) {
                             return std::string(info.param.name);
                         });

using TexturePlaceTest = VaseSession;

// build/vase started anywhere but build/ reads the texture the build laid
// beside it: from the source folder, which has none, its first frame is the
// one it draws in build/, pixel for pixel, and not the black vase of a
// program with no texture anywhere near it.
TEST_F(TexturePlaceTest, BuildTreeProgramReadsTheTextureBesideItFromAnyFolder)
{
    const std::filesystem::path source = VASE_SOURCE_DIR;
    ASSERT_FALSE(std::filesystem::exists(source / TEXTURE_NAME))
        << "the source folder has a " << TEXTURE_NAME << " of its own; this test needs none there";
    ASSERT_NO_FATAL_FAILURE(launch());
    const RgbImage alone = start_;
    const DrawnStats aloneStats = statsOf(alone, background_);
    EXPECT_EQ(aloneStats.black, aloneStats.drawn)
        << "the copy alone in its folder should find no texture; screenshot "
        << saveTestPicture(alone, "alone");
    ASSERT_NO_FATAL_FAILURE(quitAndAwaitWindowGone());

    runBuildTreeProgramIn(build_tree::FOLDER);
    ASSERT_NO_FATAL_FAILURE(launch());
    const RgbImage inBuild = start_;
    ASSERT_NO_FATAL_FAILURE(quitAndAwaitWindowGone());

    runBuildTreeProgramIn(source.string());
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_EQ(countDifferences(start_, inBuild), 0)
        << "from the source folder " << saveTestPicture(start_, "from-source") << ", in build/ "
        << saveTestPicture(inBuild, "in-build");
    EXPECT_GT(countDifferences(inBuild, alone), statsOf(inBuild, background_).drawn / 2)
        << "the frame in build/ should be textured: " << saveTestPicture(inBuild, "in-build");
    EXPECT_EQ(programOutput(), "");
    quitAndAwaitWindowGone();
}
