// Stand-in for the framebuffer "/dev/fb0": a 1280 x 720 screen of 32-bit
// pixels with two pages, or the geometry a test asked for. The node is a
// plain file of all pages, so mmap works as on the device and a test reads
// the pixels from it. Pans are recorded in $DEVSIM_LOG/fb.log; the vertical
// sync waits for the next 60 Hz tick. Faults: $DEVSIM_LOG/faults/fb.
#include "fb_geometry.h"
#include "preload.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace devsim::preload {

namespace {

constexpr uint32_t kBitsPerPixel = 32;
constexpr long kFrameNs = 16666667;
constexpr char kPanPath[] = "/run/devsim/state/fb";

void readPan(uint32_t& x, uint32_t& y) {
    x = y = 0;
    std::sscanf(readWhole(kPanPath).c_str(), "%u %u", &x, &y);
}

void writePan(uint32_t x, uint32_t y) {
    int fd = real().open(kPanPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return;
    std::string text = std::to_string(x) + " " + std::to_string(y) + "\n";
    if (real().write(fd, text.data(), text.size()) < 0) {
        // The offset is lost; the pan itself has been answered.
    }
    real().close(fd);
}

FbGeometry geometry() { return parseFbGeometry(readWhole(kFbGeometryPath)); }

fb_var_screeninfo screenInfo() {
    const FbGeometry g = geometry();
    fb_var_screeninfo v{};
    v.xres = v.xres_virtual = g.width;
    v.yres = g.height;
    v.yres_virtual = g.height * g.pages;
    readPan(v.xoffset, v.yoffset);
    v.bits_per_pixel = kBitsPerPixel;
    v.red = {16, 8, 0};
    v.green = {8, 8, 0};
    v.blue = {0, 8, 0};
    v.transp = {24, 8, 0};
    v.height = 62;  // mm
    v.width = 110;
    v.pixclock = 13468;  // ps: 60 Hz with the margins below
    v.left_margin = 40;
    v.right_margin = 40;
    v.upper_margin = 10;
    v.lower_margin = 10;
    v.hsync_len = 20;
    v.vsync_len = 5;
    v.vmode = FB_VMODE_NONINTERLACED;
    return v;
}

fb_fix_screeninfo fixedInfo() {
    const FbGeometry g = geometry();
    fb_fix_screeninfo f{};
    std::strncpy(f.id, "devsim-fb", sizeof f.id - 1);
    f.smem_len = static_cast<uint32_t>(g.memoryLength());
    f.type = FB_TYPE_PACKED_PIXELS;
    f.visual = FB_VISUAL_TRUECOLOR;
    f.ypanstep = 1;
    f.line_length = g.lineLength();
    return f;
}

void waitForVsync() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long ns = now.tv_sec * 1000000000LL + now.tv_nsec;
    long long next = (ns / kFrameNs + 1) * kFrameNs;
    timespec until{static_cast<time_t>(next / 1000000000LL), static_cast<long>(next % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {}
}

int fail(int err) {
    errno = err;
    return -1;
}

}  // namespace

int openFramebuffer(const char* path, int flags) {
    if (std::strcmp(path, "/dev/fb0") != 0) return -2;
    return openTracked(path, flags, Kind::Framebuffer);
}

int ioctlFramebuffer(int fd, unsigned long request, void* arg) {
    if (int err = faultFor("fb", request)) return fail(err);
    switch (request) {
        case FBIOGET_VSCREENINFO:
            if (!arg) return fail(EFAULT);
            *static_cast<fb_var_screeninfo*>(arg) = screenInfo();
            return 0;
        case FBIOGET_FSCREENINFO:
            if (!arg) return fail(EFAULT);
            *static_cast<fb_fix_screeninfo*>(arg) = fixedInfo();
            return 0;
        case FBIOPUT_VSCREENINFO:
        case FBIOPAN_DISPLAY: {
            if (!arg) return fail(EFAULT);
            fb_var_screeninfo* v = static_cast<fb_var_screeninfo*>(arg);
            const FbGeometry g = geometry();
            if (v->xoffset != 0 || uint64_t{v->yoffset} + g.height > uint64_t{g.height} * g.pages) return fail(EINVAL);
            writePan(v->xoffset, v->yoffset);
            appendRecord("fb.log", {request == FBIOPAN_DISPLAY ? "pan" : "put", pidText(), std::to_string(v->xoffset),
                                    std::to_string(v->yoffset)});
            if (request == FBIOPUT_VSCREENINFO) *v = screenInfo();  // the driver keeps its own mode
            return 0;
        }
        case FBIO_WAITFORVSYNC:
            waitForVsync();
            return 0;
        case FBIOBLANK:
            appendRecord("fb.log", {"blank", pidText(), std::to_string(reinterpret_cast<intptr_t>(arg))});
            return 0;
        default:
            return real().ioctl(fd, request, arg);
    }
}

}  // namespace devsim::preload
