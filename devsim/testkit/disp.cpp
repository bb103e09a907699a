// The display driver stand-in seen from a test: its request log and state.
#include "devsim.h"
#include "disp_state.h"

#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace devsim {

namespace {

// Reads and changes the display driver's state through a state file and learns what programs asked
// from disp.log. Setters pass a change to withDispState, which parses the file, applies it and
// writes the whole text back under a lock. Getters parse the file without taking that lock.
template <typename F>
int withDispState(F change) {
    int fd = open(kDispStatePath, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    // Held from the read to the write, so that two changers taking this lock cannot lose each
    // other's update. It is advisory, so readFile's own descriptor still gets through.
    flock(fd, LOCK_EX);
    DispState s = parseDispState(readFile(kDispStatePath));
    change(s);
    std::string text = formatDispState(s);
    // Emptied first, or a shorter new text would leave the old one's tail; a short write counts as
    // failure.
    int rc =
        ftruncate(fd, 0) == 0 && pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) ? 0 : -1;
    flock(fd, LOCK_UN);
    close(fd);
    return rc;
}

}  // namespace

std::vector<DispRequest> dispRequests() {
    std::vector<DispRequest> out;
    for (const Call& f : deviceLog("disp.log")) {
        // Ten fields come before the layer records: the word "ioctl", pid, descriptor, request,
        // four words, result and error.
        if (f[0] != "ioctl" || f.size() < 10) continue;
        DispRequest r;
        r.pid = std::stol(f[1]);
        r.fd = std::stoi(f[2]);
        r.request = std::stoul(f[3]);
        for (int i = 0; i < 4; ++i) r.words[i] = std::stoul(f[4 + i]);
        r.result = std::stol(f[8]);
        r.error = std::stoi(f[9]);
        for (size_t i = 10; i < f.size(); ++i) {
            std::vector<unsigned char> rec(kDispLayerConfigSize);
            if (fromHex(f[i], rec.data(), rec.size())) r.records.push_back(rec);
        }
        out.push_back(r);
    }
    return out;
}

int dispOpenCount() {
    int n = 0;
    for (const Call& f : deviceLog("disp.log"))
        if (f[0] == "open") ++n;
    return n;
}

long dispBrightness() { return parseDispState(readFile(kDispStatePath)).brightness; }

int setDispBrightness(long raw) {
    return withDispState([&](DispState& s) { s.brightness = raw; });
}

std::vector<unsigned char> dispLayer(unsigned long screen, uint32_t channel, uint32_t layer) {
    DispLayerRecord r = dispLayerOf(parseDispState(readFile(kDispStatePath)), screen, channel, layer);
    return std::vector<unsigned char>(r.begin(), r.end());
}

int setDispLayer(unsigned long screen, const std::vector<unsigned char>& record) {
    if (record.size() != kDispLayerConfigSize) return -1;
    uint32_t channel, layer;
    std::memcpy(&channel, record.data() + kDispChannelAt, sizeof channel);
    std::memcpy(&layer, record.data() + kDispLayerIdAt, sizeof layer);
    return withDispState([&](DispState& s) {
        // The key comes from the record's own channel and layer id; indexing adds the layer if it
        // is not there yet.
        std::memcpy(s.layers[{screen, channel, layer}].data(), record.data(), kDispLayerConfigSize);
    });
}

int resetDisp() {
    int rc = 0;
    // OR-ing the results lets the remaining steps run after one fails, and still reports it.
    for (const std::string& p : {std::string(kDispStatePath), logDir() + "/disp.log", logDir() + "/faults/disp"})
        rc |= removePath(p);
    if (!fileExists("/dev/disp")) rc |= writeFile("/dev/disp", "", 0666);
    return rc;
}

}  // namespace devsim
