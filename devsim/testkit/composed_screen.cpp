// What the console's display engine shows: the UI layer (the program's X
// window, read with its alpha) blended over the video layer as the UI
// layer's alpha settings in the display driver say.
#include "devsim.h"
#include "disp_state.h"
#include "video_layer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <regex.h>

#include <cstring>

namespace devsim {

namespace {

constexpr char kConvert[] = "/usr/bin/convert";
// The UI layer: channel 1, layer 0 of screen 0 (the one the programs set).
constexpr uint32_t kUiChannel = 1, kUiLayer = 0;
// Alpha modes of the driver's layer record.
constexpr int kPixelAlpha = 0, kGlobalAlpha = 1;

// An id of 0 means that no window was found. The depth tells whether the window's pixels carry
// alpha.
struct FoundWindow {
    Window id = 0;
    int depth = 0;
};

// The topmost viewable window below `parent` whose name matches.
FoundWindow findWindow(Display* display, Window parent, const regex_t& pattern) {
    Window root, up, *children = nullptr;
    unsigned count = 0;
    FoundWindow found;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return found;
    // XQueryTree lists children from bottom to top, so counting down tries the topmost first. The
    // test before the decrement also copes with a count of 0.
    for (unsigned i = count; i-- > 0 && !found.id;) {
        XWindowAttributes attributes;
        // Skipping an unviewable window skips its whole subtree, since nothing below it can be
        // viewable either.
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (regexec(&pattern, name, 0, nullptr, 0) == 0) found = FoundWindow{children[i], attributes.depth};
            XFree(name);
        }
        // The window's own name is tried before its descendants. The descent is needed because
        // window managers often put a program's window inside a frame.
        if (!found.id) found = findWindow(display, children[i], pattern);
    }
    if (children) XFree(children);
    return found;
}

// The UI layer as the display engine sees it: 0xAARRGGBB for each pixel of
// the screen, transparent where the window does not reach.
std::vector<uint32_t> uiLayer(const std::string& windowPattern, int& depth) {
    // Zero is alpha 0, so pixels that are never filled in below stay transparent.
    std::vector<uint32_t> ui(kVideoLayerWidth * kVideoLayerHeight, 0);
    regex_t pattern;
    // An empty vector means failure here and below, which the caller can tell from a full layer of
    // transparent pixels.
    if (regcomp(&pattern, windowPattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0) return {};
    Display* display = XOpenDisplay(nullptr);
    FoundWindow window = display ? findWindow(display, DefaultRootWindow(display), pattern) : FoundWindow();
    regfree(&pattern);
    if (!display) return {};
    XWindowAttributes attributes;
    if (!window.id || !XGetWindowAttributes(display, window.id, &attributes)) {
        XCloseDisplay(display);
        return {};
    }
    depth = window.depth;
    int left = 0, top = 0;
    Window child;
    // A window's own coordinates are relative to its parent, which may be a frame, so its corner
    // is translated to the root window.
    XTranslateCoordinates(display, window.id, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    XImage* image = XGetImage(display, window.id, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image) {
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                int sx = left + x, sy = top + y;
                // A window may reach past the screen: with left at -10, its first ten columns are
                // skipped.
                if (sx < 0 || sy < 0 || sx >= kVideoLayerWidth || sy >= kVideoLayerHeight) continue;
                uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, x, y));
                // A window without alpha is opaque.
                if (depth != 32) pixel |= 0xFF000000u;
                ui[sy * kVideoLayerWidth + sx] = pixel;
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return image ? ui : std::vector<uint32_t>();
}

unsigned blend(unsigned over, unsigned under, unsigned alpha) {
    // Adding 127 rounds to the nearest value. With over 200, under 100 and alpha 64, (12800 +
    // 19100 + 127) / 255 gives 125. Alpha 255 returns `over` exactly and alpha 0 returns `under`.
    return (over * alpha + under * (255 - alpha) + 127) / 255;
}

}  // namespace

// Asks the default screen for TrueColor visuals of depth 32 and gives the first one's id in hex,
// or "" when there is no display or no such visual.
std::string argbVisualId() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return "";
    XVisualInfo wanted;
    wanted.screen = DefaultScreen(display);
    wanted.depth = 32;
    wanted.c_class = TrueColor;
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(display, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count);
    std::string id;
    if (found && count > 0) {
        char text[32];
        std::snprintf(text, sizeof text, "0x%lx", found[0].visualid);
        id = text;
    }
    if (found) XFree(found);
    XCloseDisplay(display);
    return id;
}

// When a step fails, `shot` stays as constructed, so callers test shot.ok(). windowDepth may be
// set even then, as it is filled in before the pixels are read.
ComposedScreen composedScreenshot(const std::string& name, const std::string& windowPattern) {
    ComposedScreen screen;
    if (!hasDisplay()) return screen;
    std::vector<uint32_t> video = videoLayer();
    std::vector<uint32_t> ui = uiLayer(windowPattern, screen.windowDepth);
    if (video.empty() || ui.empty()) return screen;
    std::vector<unsigned char> record = dispLayer(0, kUiChannel, kUiLayer);
    bool enabled = record[kDispEnableAt] != 0;
    int mode = record[kDispAlphaModeAt];
    unsigned global = record[kDispAlphaValueAt];
    // True when the window's own alpha affects the picture: the layer is on and the mode is not
    // the purely global one.
    screen.pixelAlpha = enabled && mode != kGlobalAlpha;

    std::string ppm = "P6\n" + std::to_string(kVideoLayerWidth) + " " + std::to_string(kVideoLayerHeight) + "\n255\n";
    for (size_t i = 0; i < video.size(); ++i) {
        unsigned pixelAlpha = ui[i] >> 24;
        // A disabled layer gets alpha 0, which leaves only the video. Modes other than the two
        // named ones multiply both alphas: pixel 128 with global 128 gives 64.
        unsigned alpha = !enabled               ? 0
                         : mode == kPixelAlpha  ? pixelAlpha
                         : mode == kGlobalAlpha ? global
                                                : pixelAlpha * global / 255;
        // Shifts 16, 8 and 0 pick red, green and blue, the byte order of a P6 file; the top byte
        // is not written.
        for (int shift = 16; shift >= 0; shift -= 8)
            ppm += static_cast<char>(blend((ui[i] >> shift) & 0xFF, (video[i] >> shift) & 0xFF, alpha));
    }
    std::string dir = artifactsDir().empty() ? logDir() : artifactsDir();
    // A name that starts with a slash is used as the full path, with no folder or ".png" added.
    std::string path = name[0] == '/' ? name : dir + "/" + name + ".png";
    // "ppm:-" makes convert read the picture from its standard input. The shot is loaded from the
    // written file, and only when convert succeeded.
    if (runProgram({kConvert, "ppm:-", path}, ppm).status == 0) screen.shot = Screenshot::load(path);
    return screen;
}

ComposedScreen composedShotWhen(const std::string& name, const std::function<bool(const ComposedScreen&)>& ready,
                                const std::string& windowPattern, int timeoutMs) {
    ComposedScreen screen;
    const bool held = waitFor(
        [&] {
            // Each try takes a new picture and writes to the same path; `ready` is asked only
            // about one that loaded.
            screen = composedScreenshot(name, windowPattern);
            return screen.shot.ok() && ready(screen);
        },
        timeoutMs, 100);
    // The last picture may have loaded and still not satisfied `ready`. Clearing it lets callers
    // detect a timeout with shot.ok(), while the other fields keep the last try's values.
    if (!held) screen.shot = Screenshot();
    return screen;
}

}  // namespace devsim
