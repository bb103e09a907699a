// Stand-in for the console's GPU window: its EGL draws on a null native
// window, the whole screen, which Mesa refuses (EGL_BAD_NATIVE_WINDOW).
// Preloaded only into programs that link libEGL, this library makes a null
// window an X window of the framebuffer's visible size on the device's X
// display, and records each such window and each swap in
// $DEVSIM_LOG/egl.log:
//   ["window","PID","WIDTH","HEIGHT"]   ["swap","PID","N"]
// A program that names its own window gets it unchanged.
#include "record_line.h"

#include <EGL/egl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr char kWindowName[] = "devsim-egl";

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void record(const std::vector<std::string>& fields) {
    const char* dir = std::getenv("DEVSIM_LOG");
    std::string path = std::string(dir && *dir ? dir : "/run/devsim/log") + "/egl.log";
    std::string line = devsim::formatRecordLine(fields);
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    if (write(fd, line.data(), line.size()) < 0) {
        // A lost record; the program goes on as on the console.
    }
    close(fd);
}

// The visible size the framebuffer reports, as the console's driver takes
// it; the console's panel when there is no framebuffer to ask.
void screenSize(unsigned& width, unsigned& height) {
    width = 1280;
    height = 720;
    int fd = open("/dev/fb0", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    fb_var_screeninfo v{};
    if (ioctl(fd, FBIOGET_VSCREENINFO, &v) == 0 && v.xres > 0 && v.yres > 0) {
        width = v.xres;
        height = v.yres;
    }
    close(fd);
}

// A mapped window at the display's top left in the configuration's visual;
// 0 without an X display. The connection stays open as long as the process
// runs, and with it the window.
Window screenWindow(EGLDisplay dpy, EGLConfig config, unsigned width, unsigned height) {
    static Display* x = XOpenDisplay(nullptr);
    if (!x) return 0;
    int screen = DefaultScreen(x);
    Window root = RootWindow(x, screen);
    using ConfigAttrib = EGLBoolean (*)(EGLDisplay, EGLConfig, EGLint, EGLint*);
    static const ConfigAttrib configAttrib = next<ConfigAttrib>("eglGetConfigAttrib");
    EGLint visualId = 0;
    if (configAttrib) configAttrib(dpy, config, EGL_NATIVE_VISUAL_ID, &visualId);
    XVisualInfo wanted{};
    wanted.visualid = static_cast<VisualID>(visualId);
    int found = 0;
    XVisualInfo* info = XGetVisualInfo(x, VisualIDMask, &wanted, &found);
    Visual* visual = info ? info->visual : DefaultVisual(x, screen);
    int depth = info ? info->depth : DefaultDepth(x, screen);
    XSetWindowAttributes attrs{};
    attrs.colormap = XCreateColormap(x, root, visual, AllocNone);
    Window window = XCreateWindow(x, root, 0, 0, width, height, 0, depth, InputOutput, visual,
                                  CWColormap | CWBackPixel | CWBorderPixel, &attrs);
    if (info) XFree(info);
    XStoreName(x, window, kWindowName);
    XMapWindow(x, window);
    XSync(x, False);  // the driver's own connection must find the window
    return window;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) EGLSurface eglCreateWindowSurface(EGLDisplay dpy, EGLConfig config,
                                                                                    EGLNativeWindowType win,
                                                                                    const EGLint* attribs) {
    using Create = EGLSurface (*)(EGLDisplay, EGLConfig, EGLNativeWindowType, const EGLint*);
    static const Create real = next<Create>("eglCreateWindowSurface");
    if (!real) return EGL_NO_SURFACE;
    if (win == 0) {
        unsigned width, height;
        screenSize(width, height);
        if (Window window = screenWindow(dpy, config, width, height)) {
            record({"window", std::to_string(getpid()), std::to_string(width), std::to_string(height)});
            win = static_cast<EGLNativeWindowType>(window);
        }
    }
    return real(dpy, config, win, attribs);
}

extern "C" __attribute__((visibility("default"))) EGLBoolean eglSwapBuffers(EGLDisplay dpy, EGLSurface surface) {
    using Swap = EGLBoolean (*)(EGLDisplay, EGLSurface);
    static const Swap real = next<Swap>("eglSwapBuffers");
    static std::atomic<long> swaps{0};
    if (!real) return EGL_FALSE;
    EGLBoolean done = real(dpy, surface);
    record({"swap", std::to_string(getpid()), std::to_string(++swaps)});
    return done;
}
