// The video layer seen from a test: the frame store the decoder stand-in
// draws into, and a killall that really ends the decoder.
#include "video_layer.h"
#include "devsim.h"

#include <fcntl.h>
#include <unistd.h>

namespace devsim {

std::vector<uint32_t> videoLayer() {
    std::vector<uint32_t> pixels(kVideoLayerWidth * kVideoLayerHeight);
    int fd = open(kVideoLayerPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    ssize_t got = pread(fd, pixels.data(), kVideoLayerBytes, 0);
    close(fd);
    if (got != static_cast<ssize_t>(kVideoLayerBytes)) return {};
    for (uint32_t& p : pixels) p &= 0xFFFFFFu;
    return pixels;
}

long videoLayerPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kVideoLayerWidth || y >= kVideoLayerHeight) return -1;
    uint32_t pixel = 0;
    int fd = open(kVideoLayerPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    off_t at = static_cast<off_t>(y) * kVideoLayerStride + x * 4;
    ssize_t got = pread(fd, &pixel, sizeof pixel, at);
    close(fd);
    return got == sizeof pixel ? static_cast<long>(pixel & 0xFFFFFFu) : -1;
}

int setVideoLayer(const std::vector<uint32_t>& pixels) {
    if (pixels.size() * 4 != kVideoLayerBytes) return -1;
    int fd = open(kVideoLayerPath, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    bool ok = pwrite(fd, pixels.data(), kVideoLayerBytes, 0) == static_cast<ssize_t>(kVideoLayerBytes);
    close(fd);
    return ok ? 0 : -1;
}

int clearVideoLayer() { return setVideoLayer(std::vector<uint32_t>(kVideoLayerWidth * kVideoLayerHeight, 0)); }

int setKillallEndsProcesses() {
    // Each name as killall takes it: the processes whose name is exactly it.
    return setCanned("killall",
                     "status=1\n"
                     "for name; do case $name in -*) continue;; esac\n"
                     "  /usr/bin/pkill -x -- \"$name\" && status=0; done\n"
                     "exit $status\n");
}

}  // namespace devsim
