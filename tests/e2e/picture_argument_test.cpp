// `vase PICTURE` as a user runs it: the picture stands on the vase exactly
// as the README's raw recipe puts it there, and a bad picture or command
// line ends the program with one line and no window.
#include <sys/stat.h>
#include <unistd.h>

#include <X11/keysym.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vase_session.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The real ImageMagick, by its Debian path, for the recipe the README gives.
constexpr const char* CONVERT = "/usr/bin/convert";

bool convert(const std::string& arguments)
{
    const std::string command = std::string(CONVERT) + " " + arguments + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

Bytes readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// An arrow pointing right along the top and an "F" below it: upside down,
// mirrored or turned, the picture looks different.
constexpr const char* ARROW_AND_F =
    "-size 256x256 xc:'#1838a0' -fill '#f0c020' "
    "-draw 'polygon 20,40 170,40 170,15 235,60 170,105 170,80 20,80' -fill white "
    "-draw 'polygon 60,120 200,120 200,150 95,150 95,175 170,175 170,205 95,205 95,245 60,245' "
    "-depth 8 ";

}  // namespace

class PictureArgument : public VaseSession {};

// The frame with `vase picture.png` is the frame with the raw file the
// README's recipe makes from the same picture, pixel for pixel.
TEST_F(PictureArgument, FrameIsTheRawRecipesFrame)
{
    const std::string picture = workPath("arrow.png");
    ASSERT_TRUE(convert(std::string(ARROW_AND_F) + picture));
    ASSERT_TRUE(convert(picture +
                        " -resize '256x256!' -flip -flop -depth 8 rgb:" + workPath(TEXTURE_NAME)));
    ASSERT_NO_FATAL_FAILURE(launch());
    const RgbImage fromRaw = start_;
    ASSERT_NO_FATAL_FAILURE(quitAndAwaitWindowGone());

    // Without the raw file, nothing but the picture can colour the vase.
    std::filesystem::remove(workPath(TEXTURE_NAME));
    ASSERT_NO_FATAL_FAILURE(launch({"arrow.png"}));
    EXPECT_EQ(countDifferences(start_, fromRaw), 0)
        << "the raw recipe's frame is " << saveTestPicture(fromRaw, "from-raw")
        << "; the picture's is " << saveTestPicture(start_, "from-picture");
    EXPECT_EQ(programOutput(), "");
    quitAndAwaitWindowGone();
}

namespace {

enum class Lay {
    NOTHING,
    BYTES,       // the case's bytes
    UNREADABLE,  // a good PNG without read permission
    DIRECTORY,
    FIFO,
};

struct BadPicture {
    const char* name;
    std::vector<std::string> arguments;
    Lay lay;
    Bytes (*bytes)(const std::string& folder);  // for Lay::BYTES
    int status;
    const char* line;  // the one line on standard error, without its newline
};

void PrintTo(const BadPicture& bad, std::ostream* out) { *out << bad.name; }

constexpr const char* USAGE = "usage: vase [GLUT options] [--help] [--version] [PICTURE]";

// A small picture of each format, made in `folder`.
Bytes smallPicture(const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/made-" + name;
    EXPECT_TRUE(convert(std::string(ARROW_AND_F) + "-resize 40x30! -strip " + path));
    return readFile(path);
}

Bytes firstHalf(const Bytes& bytes)
{
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)};
}

// The JPEG with its frame header's width replaced.
Bytes jpegWithWidth(Bytes jpeg, unsigned width)
{
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
            jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8U);
            jpeg[at + 8] = static_cast<std::uint8_t>(width & 0xFFU);
            break;
        }
    }
    return jpeg;
}

const BadPicture BAD_PICTURES[] = {
    {"Missing", {"missing.png"}, Lay::NOTHING, nullptr, 1, "vase: missing.png: no such file"},
    {"Unreadable", {"locked.png"}, Lay::UNREADABLE, nullptr, 1, "vase: locked.png: cannot be read"},
    {"Directory", {"folder.png"}, Lay::DIRECTORY, nullptr, 1, "vase: folder.png: is a directory"},
    {"Fifo", {"pipe.png"}, Lay::FIFO, nullptr, 1, "vase: pipe.png: not a regular file"},
    {"Empty",
     {"empty.png"},
     Lay::BYTES,
     [](const std::string&) { return Bytes{}; },
     1,
     "vase: empty.png: empty file"},
    {"NotAPicture",
     {"notes.png"},
     Lay::BYTES,
     [](const std::string&) { return Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}; },
     1,
     "vase: notes.png: not a PNG or JPEG file (vase reads PNG and JPEG)"},
    {"TruncatedPng",
     {"cut.png"},
     Lay::BYTES,
     [](const std::string& folder) { return firstHalf(smallPicture(folder, "cut.png")); },
     1,
     "vase: cut.png: truncated or corrupt PNG"},
    {"TruncatedJpeg",
     {"cut.jpg"},
     Lay::BYTES,
     [](const std::string& folder) { return firstHalf(smallPicture(folder, "cut.jpg")); },
     1,
     "vase: cut.jpg: truncated or corrupt JPEG"},
    {"CorruptPng",
     {"bad.png"},
     Lay::BYTES,
     [](const std::string& folder) {
         Bytes png = smallPicture(folder, "bad.png");
         std::fill_n(png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2), 12, 0x5A);
         return png;
     },
     1,
     "vase: bad.png: truncated or corrupt PNG"},
    {"ZeroSidePng",
     {"zero.png"},
     Lay::BYTES,
     [](const std::string& folder) {
         Bytes png = smallPicture(folder, "zero.png");
         std::fill_n(png.begin() + 16, 4, 0);  // IHDR's width
         return png;
     },
     1,
     "vase: zero.png: picture is 0 x 30 pixels; each side must be 1 to 16384"},
    {"HugeSideJpeg",
     {"huge.jpg"},
     Lay::BYTES,
     [](const std::string& folder) {
         return jpegWithWidth(smallPicture(folder, "huge.jpg"), 20000);
     },
     1,
     "vase: huge.jpg: picture is 20000 x 30 pixels; each side must be 1 to 16384"},
    {"TwoArguments", {"one.png", "two.png"}, Lay::NOTHING, nullptr, 2, USAGE},
    {"UnknownOption", {"--shiny"}, Lay::NOTHING, nullptr, 2, USAGE},
};

}  // namespace

class BadPictureTest : public VaseSession, public testing::WithParamInterface<BadPicture> {
protected:
    void lay(const BadPicture& bad)
    {
        const std::string path = workPath(bad.arguments.front());
        switch (bad.lay) {
        case Lay::NOTHING: break;
        case Lay::BYTES: writeFile(path, bad.bytes(workPath("."))); break;
        case Lay::UNREADABLE:
            writeFile(path, smallPicture(workPath("."), "locked.png"));
            ASSERT_EQ(chmod(path.c_str(), 0), 0);
            break;
        case Lay::DIRECTORY: std::filesystem::create_directory(path); break;
        case Lay::FIFO: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
        }
    }

    // Whether any top-level window was created since the root's structure
    // was first watched.
    bool anyWindowCreated()
    {
        XSync(display_, False);
        bool created = false;
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            created = created || event.type == CreateNotify || event.type == MapNotify;
        }
        return created;
    }
};

// The program ends before any window exists, with the status and the one
// line the case expects, and nothing on standard output.
TEST_P(BadPictureTest, EndsWithOneLineAndNoWindow)
{
    const BadPicture& bad = GetParam();
    if (bad.lay == Lay::UNREADABLE) {
        runUnprivileged();
    }
    ASSERT_NO_FATAL_FAILURE(lay(bad));
    const Window root = DefaultRootWindow(display_);
    XSelectInput(display_, root, SubstructureNotifyMask);
    anyWindowCreated();  // drops what happened before

    ASSERT_TRUE(startProgram(bad.arguments));
    ASSERT_TRUE(waitForExit(vase_, PICTURE_TIMEOUT))
        << "the program still runs after " << PICTURE_TIMEOUT.count() << " ms";
    EXPECT_EQ(describeExit(vase_), "exit status " + std::to_string(bad.status));
    EXPECT_EQ(programStderr(), std::string(bad.line) + "\n");
    EXPECT_EQ(programStdout(), "");
    EXPECT_FALSE(anyWindowCreated()) << "a window was created";
    XSelectInput(display_, root, NoEventMask);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BadPictureTest, testing::ValuesIn(BAD_PICTURES),
                         [](const testing::TestParamInfo<BadPicture>& info) {
                             return std::string(info.param.name);
                         });
