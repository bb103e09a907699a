/*
 * Maps the start of the framebuffer's memory and clears it, keeping the descriptor, the mapping
 * and the queried mode in globals that the three calls share. The pan sends back the mode
 * lcd_fb_init queried, so it has to come after it. lcd_fb_uninit tests what is held, so it can
 * follow a failed start or be called twice.
 */
#include "fb_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

int s_fb_fd = -1;
uint8_t* fb_mem = nullptr;
size_t screen_width = 0;
int lcd_width = 0, lcd_height = 0;
fb_var_screeninfo s_vinfo{};

namespace {

constexpr size_t kPageBytes = 1280 * 720 * 4;

// With the descriptor back at -1, a later pan fails too, which is how fbsweep notices a failed
// start.
int failed(const char* text) {
    std::printf("%s\n", text);
    if (s_fb_fd >= 0) close(s_fb_fd);
    s_fb_fd = -1;
    return -1;
}

}  // namespace

int lcd_fb_init() {
    std::printf("================= lcd_fb_init ===============\n");
    s_fb_fd = open("/dev/fb0", O_RDWR | O_CLOEXEC);
    if (s_fb_fd < 0) return failed("cat't open /dev/fb0 ");
    if (ioctl(s_fb_fd, FBIOGET_VSCREENINFO, &s_vinfo) != 0) return failed("cat't ioctl /dev/fb0 ");
    lcd_width = static_cast<int>(s_vinfo.xres);
    lcd_height = static_cast<int>(s_vinfo.yres);
    std::printf("fb width:%d height:%d bpp:%d\n", lcd_width, lcd_height, static_cast<int>(s_vinfo.bits_per_pixel));
    // A framebuffer with less memory than one page is mapped only as far
    // as it goes: touching more would fault.
    fb_fix_screeninfo fixed{};
    if (ioctl(s_fb_fd, FBIOGET_FSCREENINFO, &fixed) != 0) return failed("cat't ioctl /dev/fb0 ");
    // A full page is 3686400 bytes; a single 640 x 480 page of 32-bit pixels has 1228800, and then
    // only those are mapped.
    screen_width = std::min<size_t>(kPageBytes, fixed.smem_len);
    void* mem = mmap(nullptr, screen_width, PROT_READ | PROT_WRITE, MAP_SHARED, s_fb_fd, 0);
    if (mem == MAP_FAILED) return failed("cat't mmap /dev/fb0 ");
    fb_mem = static_cast<uint8_t*>(mem);
    std::memset(fb_mem, 0, screen_width);
    return 0;
}

int lcd_fb_pan_first_page() {
    s_vinfo.yoffset = 0;
    return ioctl(s_fb_fd, FBIOPAN_DISPLAY, &s_vinfo) == 0 ? 0 : -1;
}

void lcd_fb_uninit() {
    // The length must be the one given to mmap, so screen_width may not change in between.
    if (fb_mem) munmap(fb_mem, screen_width);
    fb_mem = nullptr;
    if (s_fb_fd >= 0) close(s_fb_fd);
    s_fb_fd = -1;
}
