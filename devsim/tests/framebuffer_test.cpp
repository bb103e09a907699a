// The framebuffer stand-in: a 1280 x 720 32-bit screen with two pages that
// a program maps, draws into and pans; the test reads what is shown, and
// gives it another geometry.
#include "devsim.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>

#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// What a program does to /dev/fb0 by mapping, writing and panning is read back through
// framebufferPixel, which looks at the page being shown, and framebufferPans, which lists the pans
// that were accepted. Geometry and faults are set outside any descriptor and hold for later opens
// until they are set back.
TEST(Framebuffer, MapDrawPanAndRead) {
    int fd = open("/dev/fb0", O_RDWR);
    ASSERT_GE(fd, 0);
    fb_var_screeninfo v{};
    fb_fix_screeninfo f{};
    ASSERT_EQ(ioctl(fd, FBIOGET_VSCREENINFO, &v), 0);
    ASSERT_EQ(ioctl(fd, FBIOGET_FSCREENINFO, &f), 0);
    EXPECT_EQ(v.xres, 1280u);
    EXPECT_EQ(v.yres, 720u);
    EXPECT_EQ(v.yres_virtual, 1440u);
    EXPECT_EQ(v.bits_per_pixel, 32u);
    EXPECT_EQ(f.line_length, 1280u * 4);
    ASSERT_GE(f.smem_len, 1280u * 720 * 4 * 2);

    void* mem = mmap(nullptr, f.smem_len, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(mem, MAP_FAILED);
    uint32_t* pixels = static_cast<uint32_t*>(mem);
    // Row 10 of the second page is row 730 of the memory, index 730 * 1280 + 5 = 934405. The two
    // colours tell which page a later read comes from.
    pixels[(720 + 10) * 1280 + 5] = 0xff00ff00;  // second page
    pixels[10 * 1280 + 5] = 0xffff0000;          // first page
    EXPECT_EQ(devsim::framebufferPixel(5, 10), 0xffff0000u);

    // Panning moves the first visible row to 720 and copies nothing, so (5, 10) then reads row
    // 730.
    v.yoffset = 720;
    ASSERT_EQ(ioctl(fd, FBIOPAN_DISPLAY, &v), 0);
    EXPECT_EQ(devsim::framebufferPixel(5, 10), 0xff00ff00u);
    fb_var_screeninfo now{};
    ASSERT_EQ(ioctl(fd, FBIOGET_VSCREENINFO, &now), 0);
    EXPECT_EQ(now.yoffset, 720u);
    // 721 + 720 = 1441 rows, one more than the 1440 there are. The refused pan must not be listed.
    v.yoffset = 721;  // past the second page
    EXPECT_EQ(ioctl(fd, FBIOPAN_DISPLAY, &v), -1);
    EXPECT_EQ(devsim::framebufferPans(), (std::vector<std::pair<int, int>>{{0, 720}}));

    uint32_t crtc = 0;
    EXPECT_EQ(ioctl(fd, FBIO_WAITFORVSYNC, &crtc), 0);
    munmap(mem, f.smem_len);
    close(fd);
}

TEST(Framebuffer, FaultsAndMissingDevice) {
    // The fault hits the request and not the open, and error 0 lifts it for the descriptor already
    // open.
    ASSERT_EQ(devsim::setDeviceFault("fb", FBIOGET_VSCREENINFO, EIO), 0);
    int fd = open("/dev/fb0", O_RDWR);
    ASSERT_GE(fd, 0);
    fb_var_screeninfo v{};
    EXPECT_EQ(ioctl(fd, FBIOGET_VSCREENINFO, &v), -1);
    EXPECT_EQ(errno, EIO);
    ASSERT_EQ(devsim::setDeviceFault("fb", FBIOGET_VSCREENINFO, 0), 0);
    EXPECT_EQ(ioctl(fd, FBIOGET_VSCREENINFO, &v), 0);
    close(fd);
    ASSERT_EQ(devsim::removePath("/dev/fb0"), 0);
    EXPECT_LT(open("/dev/fb0", O_RDWR), 0);
}

TEST(Framebuffer, AnotherGeometryOnRequest) {
    // The first case has as many bytes as the usual screen (720 * 1280 * 4 * 2 = 7372800), so its
    // size alone would not show the change. The second has a single page and 1228800 bytes.
    struct Case {
        int width, height, pages;
    } cases[] = {{720, 1280, 2}, {640, 480, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ASSERT_EQ(devsim::setFramebufferGeometry(c.width, c.height, c.pages), 0);
        const uint32_t bytes = uint32_t(c.width) * c.height * 4 * c.pages;
        struct stat st;
        ASSERT_EQ(stat("/dev/fb0", &st), 0);
        EXPECT_EQ(st.st_size, off_t{bytes}) << "the node holds exactly the memory";
        int fd = open("/dev/fb0", O_RDWR);
        ASSERT_GE(fd, 0);
        fb_var_screeninfo v{};
        fb_fix_screeninfo f{};
        ASSERT_EQ(ioctl(fd, FBIOGET_VSCREENINFO, &v), 0);
        ASSERT_EQ(ioctl(fd, FBIOGET_FSCREENINFO, &f), 0);
        EXPECT_EQ(v.xres, uint32_t(c.width));
        EXPECT_EQ(v.yres, uint32_t(c.height));
        EXPECT_EQ(v.yres_virtual, uint32_t(c.height * c.pages));
        EXPECT_EQ(f.line_length, uint32_t(c.width) * 4);
        EXPECT_EQ(f.smem_len, bytes);
        uint32_t red = 0xffff0000;
        // For the second case this is byte (3 * 640 + 2) * 4 = 7688, on the first page. The case
        // before ended panned to row 1280, so a new geometry has to start unpanned for the pixel
        // to be found.
        ASSERT_EQ(pwrite(fd, &red, 4, (3 * c.width + 2) * 4), 4);
        EXPECT_EQ(devsim::framebufferPixel(2, 3), red);
        // The highest offset that still fits: 1280 for two pages of 1280 rows, 0 for a single
        // page.
        v.yoffset = c.height * (c.pages - 1);
        EXPECT_EQ(ioctl(fd, FBIOPAN_DISPLAY, &v), 0);
        v.yoffset += 1;  // past the last page
        EXPECT_EQ(ioctl(fd, FBIOPAN_DISPLAY, &v), -1);
        close(fd);
    }
    ASSERT_EQ(devsim::resetFramebuffer(), 0);
    EXPECT_TRUE(devsim::framebufferPans().empty());
    int fd = open("/dev/fb0", O_RDWR);
    ASSERT_GE(fd, 0);
    fb_var_screeninfo v{};
    ASSERT_EQ(ioctl(fd, FBIOGET_VSCREENINFO, &v), 0);
    EXPECT_EQ(v.xres, 1280u);
    EXPECT_EQ(v.yres_virtual, 1440u);
    close(fd);
    EXPECT_EQ(devsim::setFramebufferGeometry(0, 720, 2), -1);
    EXPECT_EQ(devsim::setFramebufferGeometry(1280, 720, 9), -1);
}

}  // namespace
