// The program's two ways to end: Escape and the right-button menu.
#include <X11/keysym.h>

#include "testkit/x_server.h"
#include "vase_session.h"

namespace {

struct Geometry {
    Window window = None;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The pop-up menu: a mapped top-level window that no window manager placed
// (override-redirect) and that is not the program's main window.
Geometry findPopUpMenu(Display* display, Window mainWindow)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    Geometry menu;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return menu;
    }
    for (unsigned int i = 0; i < count && menu.window == None; ++i) {
        XWindowAttributes attributes{};
        if (children[i] != mainWindow &&
            XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && attributes.override_redirect != 0) {
            menu = {children[i], attributes.x, attributes.y, attributes.width, attributes.height};
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return menu;
}

}  // namespace

using QuitTest = DefaultVase;

TEST_F(QuitTest, EscapeEndsWithStatusZero)
{
    key(XK_Escape);
    expectExitStatus(0, "Escape");
}

// The right button opens the menu where the pointer is, and the menu stays
// open when the button comes up off its entry; its one entry, "Quitter",
// fills it. Clicking on the entry ends the program.
TEST_F(QuitTest, MenuEntryQuitterEndsWithStatusZero)
{
    movePointer(display_, rootX(150), rootY(150));
    pressButton(display_, RIGHT_BUTTON);
    Geometry menu;
    const PictureWait opened = waitForPicture(
        display_, window_,
        [&](const RgbImage& /*shot*/) {
            menu = findPopUpMenu(display_, window_);
            return menu.window != None;
        },
        PICTURE_TIMEOUT);
    releaseButton(display_, RIGHT_BUTTON);
    if (!opened.met) {
        reportPicture(opened.last, "no-menu",
                      "after the right button went down: expected a pop-up menu window");
        return;
    }
    EXPECT_EQ(menu.x, rootX(150)) << "the menu opens at the pointer";
    EXPECT_EQ(menu.y, rootY(150)) << "the menu opens at the pointer";
    ASSERT_TRUE(isRunning(vase_)) << "opening the menu ended the program";

    movePointer(display_, menu.x + menu.width / 2, menu.y + menu.height / 2);
    pressButton(display_, LEFT_BUTTON);
    releaseButton(display_, LEFT_BUTTON);
    XSync(display_, False);
    expectExitStatus(0, "clicking \"Quitter\" in the right-button menu");
}
