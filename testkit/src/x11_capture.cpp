#include "testkit/x11_capture.h"

#include <X11/Xutil.h>
#include <sys/shm.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

bool hasTitle(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) {
        return false;
    }
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

Window findBelow(Display* display, Window parent, const char* title, int depth)
{
    Window root = None;
    Window ignored = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &ignored, &children, &count) == 0) {
        return None;
    }
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        if (hasTitle(display, children[i], title)) {
            found = children[i];
        } else if (depth > 0) {
            found = findBelow(display, children[i], title, depth - 1);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// The 32-bit pixel at column x of an image row, least significant byte
// first, as XGetPixel gives it.
using Pixel = unsigned long;
Pixel pixelAsItLies(const std::uint8_t* row, int x)
{
    const std::uint8_t* const bytes = row + static_cast<std::ptrdiff_t>(4) * x;
    return Pixel{bytes[0]} | (Pixel{bytes[1]} << 8U) | (Pixel{bytes[2]} << 16U) |
           (Pixel{bytes[3]} << 24U);
}

// Keeps X errors about windows that vanish between query and use from
// ending the process.
int ignoreXError(Display* /*display*/, XErrorEvent* /*event*/) { return 0; }

bool viewable(Display* display, Window window, XWindowAttributes& attributes)
{
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// Xvfb's pixels are 32 bits, least significant byte first: read as they
// lie, for the waits look many times a second. Any other layout goes
// through XGetPixel. `image` keeps its memory when its size is the same.
void copyPixels(XImage& shot, RgbImage& image)
{
    image.width = shot.width;
    image.height = shot.height;
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    const bool asTheyLie = shot.bits_per_pixel == 32 && shot.byte_order == LSBFirst;
    std::size_t at = 0;
    for (int y = 0; y < image.height; ++y) {
        const auto* const row = reinterpret_cast<const std::uint8_t*>(shot.data) +
                                static_cast<std::ptrdiff_t>(y) * shot.bytes_per_line;
        for (int x = 0; x < image.width; ++x) {
            const Pixel pixel = asTheyLie ? pixelAsItLies(row, x) : XGetPixel(&shot, x, y);
            image.rgb[at++] = static_cast<std::uint8_t>((pixel & shot.red_mask) >> 16U);
            image.rgb[at++] = static_cast<std::uint8_t>((pixel & shot.green_mask) >> 8U);
            image.rgb[at++] = static_cast<std::uint8_t>(pixel & shot.blue_mask);
        }
    }
}

// A segment of the window's size, attached to the server and marked for
// removal at once, so that it goes when both sides let go, however the
// test ends. False when the server will not share memory.
bool makeSharedImage(Display* display, const XWindowAttributes& attributes, SharedLook& look)
{
    int major = 0;
    int minor = 0;
    Bool pixmaps = False;
    if (XShmQueryVersion(display, &major, &minor, &pixmaps) == 0) {
        return false;
    }
    look.image =
        XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth),
                        ZPixmap, nullptr, &look.segment, static_cast<unsigned>(attributes.width),
                        static_cast<unsigned>(attributes.height));
    if (look.image == nullptr) {
        return false;
    }
    const auto bytes = static_cast<std::size_t>(look.image->bytes_per_line) * look.image->height;
    look.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* const memory = look.segment.shmid < 0 ? nullptr : shmat(look.segment.shmid, nullptr, 0);
    // shmat says it failed with the address -1.
    if (memory == nullptr || reinterpret_cast<std::intptr_t>(memory) == -1) {
        if (look.segment.shmid >= 0) {
            shmctl(look.segment.shmid, IPC_RMID, nullptr);
        }
        XDestroyImage(look.image);
        look.image = nullptr;
        return false;
    }
    look.segment.shmaddr = look.image->data = static_cast<char*>(memory);
    look.segment.readOnly = False;
    XShmAttach(display, &look.segment);
    XSync(display, False);
    shmctl(look.segment.shmid, IPC_RMID, nullptr);
    return true;
}

}  // namespace

Window findWindowByTitle(Display* display, const char* title)
{
    constexpr int WINDOW_MANAGER_DEPTH = 3;
    // A window manager makes and drops windows of its own as it frames the
    // program's: one may go between the query of the tree and the question
    // of its title.
    XErrorHandler const previous = XSetErrorHandler(ignoreXError);
    const Window found =
        findBelow(display, DefaultRootWindow(display), title, WINDOW_MANAGER_DEPTH);
    XSync(display, False);
    XSetErrorHandler(previous);
    return found;
}

bool captureWindow(Display* display, Window window, RgbImage& image)
{
    XErrorHandler const previous = XSetErrorHandler(ignoreXError);
    XWindowAttributes attributes{};
    XImage* shot = nullptr;
    if (viewable(display, window, attributes)) {
        shot = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                         static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    if (shot == nullptr) {
        return false;
    }
    copyPixels(*shot, image);
    XDestroyImage(shot);
    return true;
}

bool captureWindow(Display* display, Window window, RgbImage& image, SharedLook& look)
{
    if (look.unavailable) {
        return captureWindow(display, window, image);
    }
    XErrorHandler const previous = XSetErrorHandler(ignoreXError);
    XWindowAttributes attributes{};
    const bool shown = viewable(display, window, attributes);
    bool read = false;
    bool fresh = false;
    if (shown) {
        if (look.image != nullptr &&
            (look.image->width != attributes.width || look.image->height != attributes.height)) {
            releaseSharedLook(display, look);
        }
        fresh = look.image == nullptr;
        look.unavailable = fresh && !makeSharedImage(display, attributes, look);
        read = !look.unavailable && XShmGetImage(display, window, look.image, 0, 0, AllPlanes) != 0;
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    if (read) {
        copyPixels(*look.image, image);
        return true;
    }
    if (!shown) {
        return false;
    }
    // The window may have gone or changed size since its size was asked, or
    // the server refused a new segment: XGetImage tells them apart.
    const bool readAlone = captureWindow(display, window, image);
    if (readAlone && fresh) {
        look.unavailable = true;
    }
    releaseSharedLook(display, look);
    return readAlone;
}

void releaseSharedLook(Display* display, SharedLook& look)
{
    if (look.image == nullptr) {
        return;
    }
    XErrorHandler const previous = XSetErrorHandler(ignoreXError);
    XShmDetach(display, &look.segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    // The extension's image frees its own record only, never the segment.
    XDestroyImage(look.image);
    shmdt(look.segment.shmaddr);
    look.image = nullptr;
    look.segment = {};
}

bool hasContent(const RgbImage& image)
{
    for (std::size_t i = 3; i + 2 < image.rgb.size(); i += 3) {
        if (std::memcmp(&image.rgb[i], image.rgb.data(), 3) != 0) {
            return true;
        }
    }
    return false;
}
