// The framebuffer stand-in seen from a test: the page shown and the pans.
#include "devsim.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace devsim {

namespace {
constexpr char kPanPath[] = "/run/devsim/state/fb";
}

uint32_t framebufferPixel(int x, int y) {
    unsigned xoff = 0, yoff = 0;
    std::sscanf(readFile(kPanPath).c_str(), "%u %u", &xoff, &yoff);
    int fd = open("/dev/fb0", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    uint32_t pixel = 0;
    off_t at = (static_cast<off_t>(y + yoff) * kFramebufferWidth + x + xoff) * 4;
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

}  // namespace devsim
