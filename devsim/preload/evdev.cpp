// Stand-in for event devices under /dev/input. A device made by the test kit
// has a node (a FIFO, so that inotify sees it come and go) and an instance
// folder with its description. Each open gets a queue of its own (a FIFO in
// the instance's "readers" folder, opened read-write so it never blocks
// nor ends), into which the test kit copies every event, as the kernel
// gives every reader each event. When the device is removed, reads fail
// with ENODEV as on an unplugged device.
#include "evdev_desc.h"
#include "preload.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devsim::preload {

namespace {

constexpr char kInputDir[] = "/dev/input/";

bool removed(const Tracked& t) { return access((t.instance + "/removed").c_str(), F_OK) == 0; }

// Why a read or write of `size` bytes cannot go ahead, or 0: events move
// whole, and not at all once the device is unplugged.
int transferError(const Tracked& t, size_t size) {
    if (removed(t)) return ENODEV;
    return size < sizeof(input_event) ? EINVAL : 0;
}

std::string deviceName(const Tracked& t) {
    std::string base = t.instance.substr(t.instance.rfind('/') + 1);
    return base.substr(0, base.find('.'));
}

int accessModeOf(int flags) {
    switch (flags & O_ACCMODE) {
        case O_RDONLY:
            return R_OK;
        case O_WRONLY:
            return W_OK;
        default:
            return R_OK | W_OK;
    }
}

// Copies up to `len` bytes of `data` (`size` bytes) to the caller; the
// count copied, as the kernel's evdev requests return it.
int copyOut(void* arg, unsigned len, const void* data, size_t size) {
    size_t n = std::min<size_t>(len, size);
    std::memcpy(arg, data, n);
    return static_cast<int>(n);
}

int copyString(void* arg, unsigned len, const std::string& s) {
    if (s.empty()) {
        errno = ENOENT;
        return -1;
    }
    return copyOut(arg, len, s.c_str(), s.size() + 1);
}

// The highest code of each event type (the kernel's *_MAX).
int maxCodeOf(int type) {
    switch (type) {
        case 0:
            return EV_MAX;
        case EV_KEY:
            return KEY_MAX;
        case EV_REL:
            return REL_MAX;
        case EV_ABS:
            return ABS_MAX;
        case EV_MSC:
            return MSC_MAX;
        case EV_SW:
            return SW_MAX;
        case EV_LED:
            return LED_MAX;
        case EV_SND:
            return SND_MAX;
        case EV_FF:
            return FF_MAX;
        default:
            return -1;
    }
}

int copyBits(void* arg, unsigned len, int maxCode, const std::set<int>& codes) {
    constexpr int kBitsPerLong = 8 * sizeof(unsigned long);
    std::vector<unsigned long> words(static_cast<size_t>(maxCode / kBitsPerLong + 1), 0);
    for (int c : codes)
        if (c >= 0 && c <= maxCode) words[c / kBitsPerLong] |= 1UL << (c % kBitsPerLong);
    return copyOut(arg, len, words.data(), words.size() * sizeof(unsigned long));
}

std::set<int> eventTypes(const EvdevDesc& d) {
    std::set<int> types = {EV_SYN};
    for (const auto& [type, codes] : d.bits) types.insert(type);
    if (!d.axes.empty()) types.insert(EV_ABS);
    return types;
}

// Exclusive grab: the grabbing reader's queue name in the instance's "grab".
int grab(int fd, const Tracked& t, bool on) {
    std::string path = t.instance + "/grab";
    std::string mine = t.readerFifo.substr(t.readerFifo.rfind('/') + 1);
    std::string holder = readWhole(path);
    if (on) {
        if (!holder.empty() && holder != mine) {
            errno = EBUSY;
            return -1;
        }
        int g = real().open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (g >= 0) {
            if (real().write(g, mine.data(), mine.size()) < 0) {
                // An unwritten grab only means every reader keeps its events.
            }
            real().close(g);
        }
    } else {
        if (holder != mine) {
            errno = EINVAL;
            return -1;
        }
        unlink(path.c_str());
    }
    appendRecord("evdev.log", {"grab", pidText(), deviceName(t), std::to_string(fd), on ? "1" : "0"});
    return 0;
}

int ioctlEvdevRead(const Tracked& t, unsigned nr, unsigned len, void* arg) {
    EvdevDesc d = parseEvdevDesc(readWhole(t.instance + "/desc"));
    if (nr >= 0x40 && nr < 0x40 + ABS_CNT) {  // EVIOCGABS(axis)
        input_absinfo info{};
        auto it = d.axes.find(static_cast<int>(nr - 0x40));
        if (it != d.axes.end()) {
            info.value = it->second.value;
            info.minimum = it->second.min;
            info.maximum = it->second.max;
            info.fuzz = it->second.fuzz;
            info.flat = it->second.flat;
            info.resolution = it->second.resolution;
        }
        copyOut(arg, len, &info, sizeof info);
        return 0;
    }
    if (nr >= 0x20 && nr < 0x20 + EV_CNT) {  // EVIOCGBIT(type, len)
        int type = static_cast<int>(nr - 0x20);
        int maxCode = maxCodeOf(type);
        if (maxCode < 0) {
            errno = EINVAL;
            return -1;
        }
        if (type == 0) return copyBits(arg, len, maxCode, eventTypes(d));
        std::set<int> codes = d.bits.count(type) ? d.bits[type] : std::set<int>{};
        if (type == EV_ABS)
            for (const auto& [code, axis] : d.axes) codes.insert(code);
        return copyBits(arg, len, maxCode, codes);
    }
    switch (nr) {
        case 0x01: {  // EVIOCGVERSION
            int version = EV_VERSION;
            copyOut(arg, len, &version, sizeof version);
            return 0;
        }
        case 0x02: {  // EVIOCGID
            input_id id{d.bustype, d.vendor, d.product, d.version};
            copyOut(arg, len, &id, sizeof id);
            return 0;
        }
        case 0x03: {  // EVIOCGREP
            unsigned rep[2] = {250, 33};
            copyOut(arg, len, rep, sizeof rep);
            return 0;
        }
        case 0x06:
            return copyString(arg, len, d.name);  // EVIOCGNAME
        case 0x07:
            return copyString(arg, len, d.phys);  // EVIOCGPHYS
        case 0x08:
            return copyString(arg, len, d.uniq);  // EVIOCGUNIQ
        case 0x09:
            return copyBits(arg, len, INPUT_PROP_MAX, d.props);  // EVIOCGPROP
        case 0x18:
            return copyBits(arg, len, KEY_MAX, d.down);  // EVIOCGKEY
        case 0x19:
            return copyBits(arg, len, LED_MAX, {});  // EVIOCGLED
        case 0x1a:
            return copyBits(arg, len, SND_MAX, {});  // EVIOCGSND
        case 0x1b:
            return copyBits(arg, len, SW_MAX, d.switchesOn);  // EVIOCGSW
        case 0x84: {                                          // EVIOCGEFFECTS
            int effects = 0;
            copyOut(arg, len, &effects, sizeof effects);
            return 0;
        }
        default:
            errno = EINVAL;
            return -1;
    }
}

}  // namespace

int openEvdev(const char* path, int flags) {
    if (std::strncmp(path, kInputDir, sizeof kInputDir - 1) != 0) return -2;
    std::string name = path + sizeof kInputDir - 1;
    if (name.empty() || name.find('/') != std::string::npos) return -2;
    std::string link = std::string(kEvdevStateDir) + "/" + name;
    char instance[512];
    ssize_t n = readlink(link.c_str(), instance, sizeof instance - 1);
    if (n <= 0) return -2;  // not a stand-in: the real open decides
    instance[n] = 0;
    if (access(path, accessModeOf(flags)) != 0) return -1;  // missing or not permitted

    Tracked t;
    t.kind = Kind::Evdev;
    t.serial = nextSerial();
    t.instance = instance;
    std::string queue = pidText() + "." + std::to_string(t.serial);
    t.readerFifo = t.instance + "/readers/" + queue;
    // Made under a hidden name and shown only once held open: the test kit
    // takes a queue nobody holds for one whose reader has gone.
    std::string hidden = t.instance + "/readers/." + queue;
    if (mkfifo(hidden.c_str(), 0666) != 0) return -1;
    int fd = real().open(hidden.c_str(), O_RDWR | (flags & (O_NONBLOCK | O_CLOEXEC)));
    if (fd < 0 || rename(hidden.c_str(), t.readerFifo.c_str()) != 0) {
        int err = errno;
        if (fd >= 0) real().close(fd);
        unlink(hidden.c_str());
        errno = err;
        return -1;
    }
    track(fd, t);
    appendRecord("evdev.log", {"open", pidText(), name, std::to_string(fd)});
    return fd;
}

ssize_t readEvdev(int fd, void* buf, size_t size) {
    if (int err = transferError(lookup(fd), size)) {
        errno = err;
        return -1;
    }
    size -= size % sizeof(input_event);
    ssize_t n = real().read(fd, buf, size);
    if (n > 0 && n % static_cast<ssize_t>(sizeof(input_event)) != 0) {
        // The wake-up byte of a removal follows the last whole event.
        n -= n % static_cast<ssize_t>(sizeof(input_event));
        if (n == 0) {
            errno = ENODEV;
            return -1;
        }
    }
    return n;
}

ssize_t writeEvdev(int fd, const void* buf, size_t size) {
    Tracked t = lookup(fd);
    if (int err = transferError(t, size)) {
        errno = err;
        return -1;
    }
    const input_event* ev = static_cast<const input_event*>(buf);
    size_t count = size / sizeof(input_event);
    for (size_t i = 0; i < count; ++i) {
        appendRecord("evdev.log", {"write", pidText(), deviceName(t), std::to_string(fd), std::to_string(ev[i].type),
                                   std::to_string(ev[i].code), std::to_string(ev[i].value)});
    }
    return static_cast<ssize_t>(count * sizeof(input_event));
}

int ioctlEvdev(int fd, unsigned long request, void* arg) {
    if (_IOC_TYPE(request) != 'E') return real().ioctl(fd, request, arg);  // FIONREAD and the like
    Tracked t = lookup(fd);
    if (removed(t)) {
        errno = ENODEV;
        return -1;
    }
    unsigned nr = _IOC_NR(request), len = _IOC_SIZE(request);
    int value = static_cast<int>(reinterpret_cast<intptr_t>(arg));
    if (nr == 0x90) return grab(fd, t, value != 0);  // EVIOCGRAB
    if (_IOC_DIR(request) == _IOC_READ) {
        if (!arg) {
            errno = EFAULT;
            return -1;
        }
        return ioctlEvdevRead(t, nr, len, arg);
    }
    switch (nr) {
        case 0x03:  // EVIOCSREP
        case 0x80:  // EVIOCSFF
        case 0x81:  // EVIOCRMFF
        case 0x91:  // EVIOCREVOKE
        case 0x92:
        case 0x93:  // EVIOCGMASK, EVIOCSMASK
        case 0xa0:  // EVIOCSCLOCKID
            return 0;
        default:
            if (nr >= 0xc0 && nr < 0xc0 + ABS_CNT) return 0;  // EVIOCSABS
            errno = EINVAL;
            return -1;
    }
}

void closeEvdev(int fd, const Tracked& t) {
    std::string grabPath = t.instance + "/grab";
    if (readWhole(grabPath) == t.readerFifo.substr(t.readerFifo.rfind('/') + 1)) unlink(grabPath.c_str());
    unlink(t.readerFifo.c_str());
    appendRecord("evdev.log", {"close", pidText(), deviceName(t), std::to_string(fd)});
}

}  // namespace devsim::preload
