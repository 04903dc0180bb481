// Left drags with each modifier set, and the middle button, checked on the
// picture.
#include <X11/keysym.h>

#include <cmath>

#include "vase_session.h"

namespace {

// Turning the vase about its own axis by a quarter brings the same picture
// back, the four quarters being identical, but for rounding at the edges.
constexpr int QUARTER_TURN_PIXELS = 200;

}  // namespace

using DragTest = DefaultVase;

// One degree per pixel: 45 pixels across show another picture, 90 a quarter
// turn, which looks like the start; 180 down turn the vase upside down; the
// reverse drag restores the start exactly. Shift+Alt turns as Shift does.
TEST_F(DragTest, ShiftDragTurnsAndReverseDragRestores)
{
    drag(SHIFT, 150, 150, 45, 0);
    const RgbImage eighth = settledChange(start_, "Shift drag 45 right");
    EXPECT_GT(countDifferences(eighth, start_, 8), 2000)
        << "an eighth of a turn should show the texture elsewhere; screenshot "
        << saveTestPicture(eighth, "eighth-turn");
    drag(SHIFT | ALT, 150, 150, -45, 0);
    expectPicture(start_, "Shift+Alt drag 45 left");
    drag(SHIFT | ALT, 150, 150, 45, 0);
    expectPicture(eighth, "Shift+Alt drag 45 right");

    drag(SHIFT, 150, 150, 45, 0);
    expectPicture(start_, "Shift drag 90 right in all", QUARTER_TURN_PIXELS, 24);

    drag(SHIFT, 150, 60, 0, 180, 12);
    const RgbImage flippedStart = flipVertically(start_);
    expectUntil(
        [&](const RgbImage& shot) {
            return countOutlineDifferences(shot, flippedStart, background_) <=
                   FLIPPED_OUTLINE_PIXELS;
        },
        "the start outline upside down", "Shift drag 180 down");

    drag(SHIFT, 240, 240, -90, -180, 12);
    expectPicture(start_, "the reverse drag");
}

// Shift+Ctrl rolls about the view axis: 90 pixels across lay the vase on its
// side with the rim to the left; the reverse drag restores the start.
TEST_F(DragTest, ShiftCtrlDragRolls)
{
    const Box upright = outlineBox(start_, background_);
    drag(SHIFT | CTRL, 150, 150, 90, 0, 9);
    RgbImage seen;
    const bool lying = expectUntil(
        [&](const RgbImage& shot) {
            const Box box = outlineBox(shot, background_);
            return std::abs(boxWidth(box) - boxHeight(upright)) <= 2 &&
                   std::abs(boxHeight(box) - boxWidth(upright)) <= 2;
        },
        "the outline turned a quarter: " + std::to_string(boxHeight(upright)) + " wide and " +
            std::to_string(boxWidth(upright)) + " high",
        "Shift+Ctrl drag 90 right", &seen);
    if (lying) {
        const Box box = outlineBox(seen, background_);
        int nearRim = 0;
        int nearBase = 0;
        for (int y = 0; y < seen.height; ++y) {
            nearRim += isDrawn(seen, box.left + 20, y, background_) ? 1 : 0;
            nearBase += isDrawn(seen, box.right - 20, y, background_) ? 1 : 0;
        }
        EXPECT_LT(nearRim * 2, nearBase)
            << "the rim (narrow) should point left; screenshot " << saveTestPicture(seen, "rolled");
    }
    drag(SHIFT | CTRL, 240, 150, -90, 0, 9);
    expectPicture(start_, "the reverse Shift+Ctrl drag");
}

// The outline follows the pointer pixel for pixel.
TEST_F(DragTest, AltDragMovesOutlineWithPointer)
{
    struct Move {
        int dx;
        int dy;
    };
    Box before = outlineBox(start_, background_);
    for (const Move move : {Move{30, 25}, Move{-50, -35}}) {
        drag(ALT, 150, 150, move.dx, move.dy, 10);
        const Box wanted{before.left + move.dx, before.top + move.dy, before.right + move.dx,
                         before.bottom + move.dy};
        const std::string what =
            "Alt drag by (" + std::to_string(move.dx) + ", " + std::to_string(move.dy) + ")";
        RgbImage seen;
        expectUntil(
            [&](const RgbImage& shot) {
                const Box box = outlineBox(shot, background_);
                return std::abs(box.left - wanted.left) <= 1 &&
                       std::abs(box.right - wanted.right) <= 1 &&
                       std::abs(box.top - wanted.top) <= 1 &&
                       std::abs(box.bottom - wanted.bottom) <= 1;
            },
            "outline " + describeBox(wanted), what, &seen);
        before = outlineBox(seen, background_);
        if (HasFailure()) {
            return;  // each wait that fails takes the full timeout
        }
    }
}

// Every 5 pixels down multiply the size by 1.02, every 5 up divide it; back
// at the start height the picture is the start's.
TEST_F(DragTest, CtrlDragZoomsByTwoPercentPerFivePixels)
{
    const Box original = outlineBox(start_, background_);
    struct Zoom {
        int dy;
        double factor;
    };
    for (const Zoom zoom : {Zoom{50, std::pow(1.02, 10)}, Zoom{-100, std::pow(1.02, -10)}}) {
        drag(CTRL, 150, 150, 0, zoom.dy, std::abs(zoom.dy) / 5);
        const double height = boxHeight(original) * zoom.factor;
        const double width = boxWidth(original) * zoom.factor;
        expectUntil(
            [&](const RgbImage& shot) {
                const Box box = outlineBox(shot, background_);
                return std::abs(boxHeight(box) - height) <= 2.0 &&
                       std::abs(boxWidth(box) - width) <= 2.0 &&
                       std::abs(box.top + box.bottom - original.top - original.bottom) <= 2;
            },
            "the outline scaled by " + std::to_string(zoom.factor) + " about the centre, " +
                std::to_string(width) + " x " + std::to_string(height),
            "Ctrl drag by " + std::to_string(zoom.dy) + " vertically");
        if (HasFailure()) {
            return;  // each wait that fails takes the full timeout
        }
    }
    drag(CTRL, 150, 150, 0, 50, 10);
    expectPicture(start_, "Ctrl drag back to the start height", 20, 8);
}

// Drags that must leave the view alone. Each is followed by a letter key
// whose picture the test knows, so the check waits for the program to have
// handled the drag rather than trusting a pause.
TEST_F(DragTest, PlainCtrlAltMiddleAndSidewaysCtrlDragsChangeNothing)
{
    type("x");
    const RgbImage turned = settledChange(start_, "x");
    type("X");
    expectPicture(start_, "x then X");

    struct Case {
        const char* name;
        unsigned modifiers;
        int button;
        int dx;
        int dy;
    };
    const Case cases[] = {
        {"plain left drag", NO_MODIFIERS, LEFT_BUTTON, 40, 30},
        {"Ctrl+Alt left drag", CTRL | ALT, LEFT_BUTTON, 40, 30},
        {"Shift+Ctrl+Alt left drag", SHIFT | CTRL | ALT, LEFT_BUTTON, -30, 40},
        {"Ctrl left drag straight across", CTRL, LEFT_BUTTON, 60, 0},
        {"Shift middle drag", SHIFT, MIDDLE_BUTTON, 40, 30},
        {"Alt middle drag", ALT, MIDDLE_BUTTON, 40, 30},
    };
    bool atStart = true;
    for (const Case& c : cases) {
        dragPointer(display_, c.modifiers, rootX(150), rootY(150), rootX(150 + c.dx),
                    rootY(150 + c.dy), 8, c.button);
        type(atStart ? "x" : "X");
        atStart = !atStart;
        if (!expectPicture(atStart ? start_ : turned,
                           std::string(c.name) + ", then a letter key")) {
            return;  // each wait that fails takes the full timeout
        }
    }
}

// A middle press during a Shift drag makes the rest of that drag ignored,
// even after the middle button is released.
TEST_F(DragTest, MiddlePressEndsTheDragUnderWay)
{
    drag(SHIFT, 150, 150, 20, 0, 1);
    const RgbImage twenty = settledChange(start_, "Shift drag 20 right");
    drag(SHIFT, 170, 150, -20, 0, 1);
    expectPicture(start_, "Shift drag 20 back");

    movePointer(display_, rootX(100), rootY(150));
    pressModifiers(display_, SHIFT);
    pressButton(display_, LEFT_BUTTON);
    movePointer(display_, rootX(120), rootY(150));
    pressButton(display_, MIDDLE_BUTTON);
    movePointer(display_, rootX(160), rootY(150));
    releaseButton(display_, MIDDLE_BUTTON);
    movePointer(display_, rootX(200), rootY(170));
    releaseButton(display_, LEFT_BUTTON);
    releaseModifiers(display_, SHIFT);
    XSync(display_, False);
    expectPicture(twenty, "Shift drag of 20, middle press, 80 more");
}
