/*
 * Synthesises keyboard and pointer input through the XTest extension. Modifier keys are pressed in
 * MODIFIER_KEYS order (Shift, Ctrl, Alt) and released in reverse, around a key tap or a button
 * drag. Each public call flushes before it returns, so its events reach the server before the test
 * goes on.
 */
#include "testkit/xtest_input.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <cctype>

namespace {

// Links one modifier flag bit to the left-hand key that produces it and to the name modifierName
// prints for it.
struct ModifierKey {
    unsigned bit;
    KeySym key;
    const char* name;
};

// The table's order sets both the order of presses and the order of names.
constexpr std::array<ModifierKey, 3> MODIFIER_KEYS = {{
    {SHIFT, XK_Shift_L, "Shift"},
    {CTRL, XK_Control_L, "Ctrl"},
    {ALT, XK_Alt_L, "Alt"},
}};

void fakeKey(Display* display, KeySym key, bool down)
{
    // Keysyms are turned into keycodes through the server's current keymap on each call.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False, CurrentTime);
}

}  // namespace

void pressModifiers(Display* display, unsigned modifiers)
{
    for (const ModifierKey& modifier : MODIFIER_KEYS) {
        if ((modifiers & modifier.bit) != 0) {
            fakeKey(display, modifier.key, true);
        }
    }
}

void releaseModifiers(Display* display, unsigned modifiers)
{
    // In the reverse order of the presses.
    for (std::size_t i = MODIFIER_KEYS.size(); i-- > 0;) {
        const ModifierKey& modifier = MODIFIER_KEYS.at(i);
        if ((modifiers & modifier.bit) != 0) {
            fakeKey(display, modifier.key, false);
        }
    }
}

void tapKey(Display* display, KeySym key, unsigned modifiers)
{
    pressModifiers(display, modifiers);
    fakeKey(display, key, true);
    fakeKey(display, key, false);
    releaseModifiers(display, modifiers);
    // A single flush after the whole sequence sends the tap and its modifiers together.
    XFlush(display);
}

void typeText(Display* display, const std::string& text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Only letters get Shift: 'B' is tapped as the keysym named "b" with SHIFT, while 'b' and
        // '7' go with no modifier.
        const bool capital = std::isupper(u) != 0;
        const char lower = static_cast<char>(std::tolower(u));
        tapKey(display, XStringToKeysym(std::string(1, lower).c_str()),
               capital ? SHIFT : NO_MODIFIERS);
    }
}

void movePointer(Display* display, int rootX, int rootY)
{
    // Screen -1: the screen the pointer is on, with absolute coordinates.
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    // Without the flush, the motion could wait in the output buffer while the test looks at the
    // window.
    XFlush(display);
}

void pressButton(Display* display, int button)
{
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
    XFlush(display);
}

void releaseButton(Display* display, int button)
{
    XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
    XFlush(display);
}

void dragPointer(Display* display, unsigned modifiers, int x0, int y0, int x1, int y1, int steps,
                 int button)
{
    movePointer(display, x0, y0);
    pressModifiers(display, modifiers);
    pressButton(display, button);
    for (int i = 1; i <= steps; ++i) {
        // Integer steps from start to end: from (0,0) to (10,5) in 4 steps the pointer visits
        // (2,1), (5,2), (7,3) and (10,5), always ending on the end point. With steps 0, it presses
        // and releases where it starts.
        movePointer(display, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    releaseButton(display, button);
    releaseModifiers(display, modifiers);
    XFlush(display);
}

std::string modifierName(unsigned modifiers)
{
    std::string name;
    for (const ModifierKey& modifier : MODIFIER_KEYS) {
        if ((modifiers & modifier.bit) != 0) {
            // Names join with '+' in table order: SHIFT|ALT gives "Shift+Alt", and no bits set
            // gives "no modifier".
            name += name.empty() ? "" : "+";
            name += modifier.name;
        }
    }
    return name.empty() ? "no modifier" : name;
}
