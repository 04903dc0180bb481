// The window as the desktop sees it: placed and sized by -geometry, full
// screen and back by F11 under a window manager, and named by its class,
// process and icon.
#include "vase_session.h"

// After GoogleTest, through vase_session.h: Xlib's macros clash with it.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "testkit/build_tree.h"
#include "testkit/x11_capture.h"
#include "testkit/x_server.h"

namespace {

// The numbers of a 32-bit window property; empty when it is missing.
std::vector<unsigned long> cardinalProperty(Display* display, Window window, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    const Atom property = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, False, XA_CARDINAL, &type,
                           &format, &count, &remaining, &data) == Success &&
        type == XA_CARDINAL && format == 32 && data != nullptr) {
        // Xlib hands 32-bit items over as longs, sign-extended.
        const auto* const items = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            values.push_back(static_cast<unsigned long>(items[i]) & 0xFFFFFFFFUL);
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

struct WindowBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

WindowBox windowBox(Display* display, Window window)
{
    WindowBox box;
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    Window child = None;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &box.x, &box.y,
                          &child);
    box.width = attributes.width;
    box.height = attributes.height;
    return box;
}

}  // namespace

using DesktopWindowTest = VaseSession;

// -geometry gives the window its size and place, and the vase is drawn in
// its middle at the height the window's shorter side gives it.
TEST_F(DesktopWindowTest, GeometryGivesTheWindowItsSizeAndPlace)
{
    copyDefaultTexture();
    ASSERT_NO_FATAL_FAILURE(launch({"-geometry", "640x480+10+10"}));
    const WindowBox box = windowBox(display_, window_);
    EXPECT_EQ(box.x, 10);
    EXPECT_EQ(box.y, 10);
    EXPECT_EQ(box.width, 640);
    EXPECT_EQ(box.height, 480);
    ASSERT_EQ(start_.width, 640);
    ASSERT_EQ(start_.height, 480);
    const Box outline = outlineBox(start_, background_);
    EXPECT_LE(std::abs(outline.left + outline.right - 639), 2)
        << "not in the middle: " << describeBox(outline);
    EXPECT_GT(boxHeight(outline), 480 * 2 / 3) << describeBox(outline);
}

namespace {

struct GeometryForm {
    const char* name;
    const char* geometry;
    WindowBox expected;
};

void PrintTo(const GeometryForm& c, std::ostream* out) { *out << c.name << " " << c.geometry; }

// X's forms, each part optional, -X and -Y from the screen's right and
// bottom edges; GLUT was handed them before and ended on the server's error
// for the position-only forms.
const GeometryForm GEOMETRY_FORMS[] = {
    {"PlaceOnly", "+100+100", {100, 100, WINDOW_SIZE, WINDOW_SIZE}},
    {"TopLeftCorner", "+0+0", {0, 0, WINDOW_SIZE, WINDOW_SIZE}},
    {"FromTheBottomRight",
     "-100-100",
     {SCREEN_WIDTH - WINDOW_SIZE - 100, SCREEN_HEIGHT - WINDOW_SIZE - 100, WINDOW_SIZE,
      WINDOW_SIZE}},
    {"BottomRightCorner",
     "-0-0",
     {SCREEN_WIDTH - WINDOW_SIZE, SCREEN_HEIGHT - WINDOW_SIZE, WINDOW_SIZE, WINDOW_SIZE}},
    {"RightEdgeAndTop", "200x150-0+0", {SCREEN_WIDTH - 200, 0, 200, 150}},
    {"LeftAndFromTheBottom",
     "+40-30",
     {40, SCREEN_HEIGHT - WINDOW_SIZE - 30, WINDOW_SIZE, WINDOW_SIZE}},
    {"SizeOnly", "200x150", {WINDOW_X, WINDOW_Y, 200, 150}},
    {"WidthOnly", "400", {WINDOW_X, WINDOW_Y, 400, WINDOW_SIZE}},
    {"HeightOnly", "x200", {WINDOW_X, WINDOW_Y, WINDOW_SIZE, 200}},
    {"LeadingEqualsSign", "=320x240+5+6", {5, 6, 320, 240}},
    // Left of the screen: its edge, where GLUT would have let the window fall anywhere.
    {"LeftOfTheScreen", "+-20+30", {0, 30, WINDOW_SIZE, WINDOW_SIZE}},
};

}  // namespace

class GeometryFormTest : public VaseSession, public testing::WithParamInterface<GeometryForm> {};

// The window's place and size as the server has them, and the first frame
// drawn at that size; the program says nothing.
TEST_P(GeometryFormTest, WindowTakesTheSizeAndPlaceXGives)
{
    const GeometryForm& form = GetParam();
    copyDefaultTexture();
    ASSERT_NO_FATAL_FAILURE(launch({"-geometry", form.geometry}));
    const WindowBox box = windowBox(display_, window_);
    EXPECT_EQ(box.x, form.expected.x);
    EXPECT_EQ(box.y, form.expected.y);
    EXPECT_EQ(box.width, form.expected.width);
    EXPECT_EQ(box.height, form.expected.height);
    EXPECT_EQ(start_.width, form.expected.width);
    EXPECT_EQ(start_.height, form.expected.height);
    EXPECT_EQ(programOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Forms, GeometryFormTest, testing::ValuesIn(GEOMETRY_FORMS),
                         [](const testing::TestParamInfo<GeometryForm>& info) {
                             return std::string(info.param.name);
                         });

// The class, the process and the icon, read back as xprop reads them: the
// icon is the build's own icons, pixel for pixel.
TEST_F(DesktopWindowTest, WindowCarriesItsClassProcessAndIcon)
{
    copyDefaultTexture();
    ASSERT_NO_FATAL_FAILURE(launch());

    XClassHint hint{};
    ASSERT_NE(XGetClassHint(display_, window_, &hint), 0) << "no WM_CLASS";
    EXPECT_STREQ(hint.res_name, "vase");
    EXPECT_STREQ(hint.res_class, "Vase");
    XFree(hint.res_name);
    XFree(hint.res_class);

    const std::vector<unsigned long> pid = cardinalProperty(display_, window_, "_NET_WM_PID");
    ASSERT_EQ(pid.size(), 1U) << "no _NET_WM_PID";
    EXPECT_EQ(pid[0], static_cast<unsigned long>(vase_.pid));

    const std::vector<unsigned long> icon = cardinalProperty(display_, window_, "_NET_WM_ICON");
    std::size_t at = 0;
    for (const int size : {48, 128, 256}) {
        RgbaImage expected;
        const std::string path =
            std::string(build_tree::ICONS) + "/vase-" + std::to_string(size) + ".png";
        ASSERT_TRUE(readRgbaPng(path, expected)) << path;
        ASSERT_GE(icon.size(), at + 2 + static_cast<std::size_t>(size) * size)
            << "_NET_WM_ICON ends before the " << size << " x " << size << " icon";
        EXPECT_EQ(icon[at], static_cast<unsigned long>(size));
        EXPECT_EQ(icon[at + 1], static_cast<unsigned long>(size));
        at += 2;
        int differing = 0;
        for (std::size_t pixel = 0; pixel < static_cast<std::size_t>(size) * size; ++pixel) {
            const std::uint8_t* const rgba = &expected.rgba[pixel * 4];
            const unsigned long argb = (static_cast<unsigned long>(rgba[3]) << 24U) |
                                       (static_cast<unsigned long>(rgba[0]) << 16U) |
                                       (static_cast<unsigned long>(rgba[1]) << 8U) | rgba[2];
            differing += icon[at + pixel] == argb ? 0 : 1;
        }
        EXPECT_EQ(differing, 0) << "pixels of the " << size << " x " << size << " icon";
        at += static_cast<std::size_t>(size) * size;
    }
    EXPECT_EQ(icon.size(), at) << "_NET_WM_ICON holds more than the three icons";
}

// A window manager that knows full screen (openbox) runs first: freeglut
// asks it at start-up.
class FullScreenTest : public VaseSession {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VaseSession::SetUp());
        ASSERT_TRUE(startChild(manager_, {"openbox", "--sm-disable"}, {}))
            << "cannot start openbox (is the openbox package installed?)";
        const bool managed = waitUntil(
            [this] { return !rootLacks("_NET_SUPPORTING_WM_CHECK") || !isRunning(manager_); },
            PICTURE_TIMEOUT);
        ASSERT_TRUE(managed && isRunning(manager_))
            << "openbox did not take the screen: " << describeExit(manager_);
        copyDefaultTexture();
        ASSERT_NO_FATAL_FAILURE(launch());
    }

    void TearDown() override
    {
        VaseSession::TearDown();
        stopChild(manager_, SIGTERM, std::chrono::milliseconds(3000));
    }

    // True while the root window has no such window property.
    bool rootLacks(const char* name) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display_, DefaultRootWindow(display_),
                           XInternAtom(display_, name, False), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &remaining, &data);
        if (data != nullptr) {
            XFree(data);
        }
        return count == 0;
    }

    ChildProcess manager_;
};

// F11 makes the window cover the screen, the vase drawn for it; F11 again
// gives back the window's own size and its first picture.
TEST_F(FullScreenTest, F11CoversTheScreenAndF11AgainGivesBackTheWindow)
{
    key(XK_F11);
    RgbImage full;
    const bool covered = expectUntil(
        [](const RgbImage& shot) {
            return shot.width == SCREEN_WIDTH && shot.height == SCREEN_HEIGHT && hasContent(shot);
        },
        "a picture the size of the screen", "F11", &full);
    ASSERT_TRUE(covered);
    const WindowBox box = windowBox(display_, window_);
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.width, SCREEN_WIDTH);
    EXPECT_EQ(box.height, SCREEN_HEIGHT);
    const Box outline = outlineBox(full, background_);
    EXPECT_LE(std::abs(outline.left + outline.right - (SCREEN_WIDTH - 1)), 2)
        << "not in the middle: " << describeBox(outline);

    key(XK_F11);
    expectPicture(start_, "F11 twice");
    const WindowBox back = windowBox(display_, window_);
    EXPECT_EQ(back.width, WINDOW_SIZE);
    EXPECT_EQ(back.height, WINDOW_SIZE);
}
