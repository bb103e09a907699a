// Stand-in for the SoC display driver "/dev/disp": backlight and layer
// configuration requests. The driver's state is shared by every process of
// the run (disp_state.h), so a get returns the last set, whoever sent it.
#include "disp_state.h"
#include "preload.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace devsim::preload {

namespace {

constexpr unsigned long kMaxRecords = 16;

// Runs `change` on the state under an exclusive lock and writes it back.
template <typename F>
void withState(F change) {
    int fd = real().open(kDispStatePath, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        DispState s;
        change(s);
        return;
    }
    flock(fd, LOCK_EX);
    DispState s = parseDispState(readAll(fd));
    std::string before = formatDispState(s);
    change(s);
    std::string after = formatDispState(s);
    if (after != before && ftruncate(fd, 0) == 0) {
        lseek(fd, 0, SEEK_SET);
        if (real().write(fd, after.data(), after.size()) < 0) {
            // The state stays as it was; the request is still answered.
        }
    }
    flock(fd, LOCK_UN);
    real().close(fd);
}

uint32_t u32At(const unsigned char* rec, size_t at) {
    uint32_t v;
    std::memcpy(&v, rec + at, sizeof v);
    return v;
}

// Get or set `count` layer records at `recs`.
int layerRequest(unsigned long request, unsigned long screen, unsigned char* recs, unsigned long count) {
    if (!recs || count == 0 || count > kMaxRecords) return EINVAL;
    withState([&](DispState& s) {
        for (unsigned long i = 0; i < count; ++i) {
            unsigned char* rec = recs + i * kDispLayerConfigSize;
            uint32_t channel = u32At(rec, kDispChannelAt), layer = u32At(rec, kDispLayerIdAt);
            if (request == kDispSetLayerConfig) {
                std::memcpy(s.layers[{screen, channel, layer}].data(), rec, kDispLayerConfigSize);
            } else {
                DispLayerRecord r = dispLayerOf(s, screen, channel, layer);
                std::memcpy(rec, r.data(), kDispLayerConfigSize);
            }
        }
    });
    return 0;
}

}  // namespace

int openDisp(const char* path, int flags) {
    if (std::strcmp(path, "/dev/disp") != 0) return -2;
    int fd = openTracked(path, flags, Kind::Disp);
    if (fd < 0) return fd;
    appendRecord("disp.log", {"open", pidText(), std::to_string(fd)});
    return fd;
}

int ioctlDisp(int fd, unsigned long request, void* arg) {
    unsigned long* words = static_cast<unsigned long*>(arg);
    int err = words ? faultFor("disp", request) : EFAULT;
    long result = 0;
    bool layer = request == kDispGetLayerConfig || request == kDispSetLayerConfig;
    if (err == 0) {
        if (request == kDispGetBrightness) {
            withState([&](DispState& s) { result = s.brightness; });
        } else if (request == kDispSetBrightness) {
            withState([&](DispState& s) { s.brightness = static_cast<long>(words[1]); });
        } else if (layer) {
            err = layerRequest(request, words[0], reinterpret_cast<unsigned char*>(words[1]), words[2]);
        }
        // Other driver requests succeed and change nothing.
    }
    if (err != 0) result = -1;

    std::vector<std::string> f = {"ioctl", pidText(), std::to_string(fd), std::to_string(request)};
    for (int i = 0; i < 4; ++i) f.push_back(words ? std::to_string(words[i]) : "0");
    f.push_back(std::to_string(result));
    f.push_back(std::to_string(err));
    if (layer && err == 0) {
        const unsigned char* recs = reinterpret_cast<const unsigned char*>(words[1]);
        for (unsigned long i = 0; i < words[2]; ++i)
            f.push_back(toHex(recs + i * kDispLayerConfigSize, kDispLayerConfigSize));
    }
    appendRecord("disp.log", f);
    if (err != 0) errno = err;
    return static_cast<int>(result);
}

}  // namespace devsim::preload
