// The framebuffer stand-in seen from a test: the page shown, the pans and
// the geometry.
#include "devsim.h"
#include "fb_geometry.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace devsim {

namespace {
constexpr char kPanPath[] = "/run/devsim/state/fb";
constexpr char kNode[] = "/dev/fb0";

FbGeometry geometry() { return parseFbGeometry(readFile(kFbGeometryPath)); }
}  // namespace

// Adds the current pan to the coordinates, so (0, 0) is the top left of the page being shown, not
// of the whole memory. An unreadable pan file counts as no pan. A failed open or a short read
// gives 0, the same as a black pixel.
uint32_t framebufferPixel(int x, int y) {
    unsigned xoff = 0, yoff = 0;
    std::sscanf(readFile(kPanPath).c_str(), "%u %u", &xoff, &yoff);
    int fd = open(kNode, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    uint32_t pixel = 0;
    // Rows are counted in whole memory lines. With width 100 and pan "0 50", pixel (3, 2) is
    // number (2 + 50) * 100 + 3 = 5203, then scaled to bytes.
    off_t at = (static_cast<off_t>(y + yoff) * geometry().width + x + xoff) * kFbBytesPerPixel;
    if (pread(fd, &pixel, sizeof pixel, at) != sizeof pixel) pixel = 0;
    close(fd);
    return pixel;
}

std::vector<std::pair<int, int>> framebufferPans() {
    std::vector<std::pair<int, int>> pans;
    for (const Call& f : deviceLog("fb.log"))
        if (f[0] == "pan" && f.size() >= 4) pans.emplace_back(std::stoi(f[2]), std::stoi(f[3]));
    return pans;
}

int setFramebufferGeometry(int width, int height, int pages) {
    // Tested while still signed: a negative int cast to uint32_t would turn into a huge size.
    if (width <= 0 || height <= 0 || pages <= 0) return -1;
    FbGeometry g;
    g.width = static_cast<uint32_t>(width);
    g.height = static_cast<uint32_t>(height);
    g.pages = static_cast<uint32_t>(pages);
    if (!validFbGeometry(g)) return -1;
    if (writeFile(kFbGeometryPath, formatFbGeometry(g), 0666) != 0) return -1;
    if (writeFile(kPanPath, "0 0\n", 0666) != 0) return -1;
    // A fresh node of exactly the new memory, all black.
    if (writeFile(kNode, "", 0666) != 0) return -1;
    // The node was just emptied, so every byte this adds reads as zero.
    return truncate(kNode, static_cast<off_t>(g.memoryLength()));
}

int resetFramebuffer() {
    FbGeometry device;
    if (setFramebufferGeometry(device.width, device.height, device.pages) != 0) return -1;
    removePath(logDir() + "/faults/fb");
    return writeFile(logDir() + "/fb.log", "");
}

}  // namespace devsim
