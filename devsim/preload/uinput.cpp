// Stand-in for "/dev/uinput": records how a program sets up its virtual
// device and every event it sends, in $DEVSIM_LOG/uinput.log, one line per
// request: [REQUEST, PID, SERIAL, ARGS...] (devsim/README.md). Once created,
// the virtual device appears as an event device under /dev/input, as with
// the kernel, and its readers get the events the program sends.
#include "evdev_instance.h"
#include "preload.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include <linux/uinput.h>
#include <sys/time.h>
#include <unistd.h>

namespace devsim::preload {

namespace {

// Event nodes of virtual devices start here, clear of the numbers tests
// give the devices they plug in.
constexpr int kFirstVirtualNode = 20;

// What one open of uinput has set up so far. The description grows request by request; node and
// instance are filled at UI_DEV_CREATE, and an empty instance means there is nothing to remove or
// send to.
struct VirtualDevice {
    EvdevDesc desc;
    std::set<int> absCodes;
    std::string node, instance;
    pid_t owner = 0;  // the process that created it (a forked child does not own it)
};

// Keyed by the serial of the open, not the descriptor, because descriptor numbers are reused after
// a close.
struct Devices {
    std::mutex lock;
    std::map<int, VirtualDevice> bySerial;
};

Devices& devices() {
    static Devices* d = new Devices;  // used until the very end of the process
    return *d;
}

// Runs use on the device's entry with the lock held, making an empty entry on first use. The mutex
// is not recursive, so use must not call withDevice again.
template <typename F>
void withDevice(int serial, F use) {
    std::lock_guard<std::mutex> g(devices().lock);
    use(devices().bySerial[serial]);
}

// Adds one announced code to the description, by request number. The caller holds the lock. The
// cases must match bitRequestName, which decides which numbers get here.
void noteBit(VirtualDevice& v, unsigned nr, int code) {
    switch (nr) {
        case 100:
            // The bare index is enough: it creates an empty code set, which marks the type as
            // present.
            v.desc.bits[code];
            break;  // UI_SET_EVBIT: the type, codes follow
        case 101:
            v.desc.bits[EV_KEY].insert(code);
            break;
        case 102:
            v.desc.bits[EV_REL].insert(code);
            break;
        case 103:
            v.absCodes.insert(code);
            // Gives the axis an entry with default values, unless an earlier set-up already filled
            // it.
            v.desc.axes[code];
            break;
        case 104:
            v.desc.bits[EV_MSC].insert(code);
            break;
        case 105:
            v.desc.bits[EV_LED].insert(code);
            break;
        case 106:
            v.desc.bits[EV_SND].insert(code);
            break;
        case 107:
            v.desc.bits[EV_FF].insert(code);
            break;
        case 109:
            v.desc.bits[EV_SW].insert(code);
            break;
        case 110:
            v.desc.props.insert(code);
            break;
        default:
            break;
    }
}

// Clearing the instance makes a repeat harmless: destroy, close and process end may each come here
// for the same device. The owner check keeps a forked child, which inherits a copy of the map,
// from removing its parent's device.
void removeVirtual(VirtualDevice& v) {
    if (v.instance.empty() || v.owner != getpid()) return;
    removeEventInstance(v.node, v.instance);
    v.instance.clear();
    v.node.clear();
}

// Virtual devices of a process that ends go with it, as the kernel's do.
__attribute__((destructor)) void removeAllVirtual() {
    // Takes the lock itself and calls removeVirtual directly, since withDevice would lock the same
    // mutex again.
    std::lock_guard<std::mutex> g(devices().lock);
    for (auto& [serial, v] : devices().bySerial) removeVirtual(v);
}

// Puts the request, process and serial before the arguments: key code 30 on the third open, if its
// serial is 3, gives UI_SET_KEYBIT, the process id, 3, 30.
void record(const Tracked& t, const char* what, std::vector<std::string> args = {}) {
    std::vector<std::string> f = {what, pidText(), std::to_string(t.serial)};
    f.insert(f.end(), args.begin(), args.end());
    appendRecord("uinput.log", f);
}

// Stops at the terminator or at size, so a name that fills its whole field is not read past the
// end.
std::string boundedName(const char* name, size_t size) { return std::string(name, strnlen(name, size)); }

// Also serves as the test for a bit request: nullptr sends ioctlUinput on to its own switch.
const char* bitRequestName(unsigned nr) {
    switch (nr) {
        case 100:
            return "UI_SET_EVBIT";
        case 101:
            return "UI_SET_KEYBIT";
        case 102:
            return "UI_SET_RELBIT";
        case 103:
            return "UI_SET_ABSBIT";
        case 104:
            return "UI_SET_MSCBIT";
        case 105:
            return "UI_SET_LEDBIT";
        case 106:
            return "UI_SET_SNDBIT";
        case 107:
            return "UI_SET_FFBIT";
        case 109:
            return "UI_SET_SWBIT";
        case 110:
            return "UI_SET_PROPBIT";
        default:
            return nullptr;
    }
}

std::vector<std::string> idFields(const input_id& id) {
    return {std::to_string(id.bustype), std::to_string(id.vendor), std::to_string(id.product),
            std::to_string(id.version)};
}

// The legacy set-up: a whole uinput_user_dev written before UI_DEV_CREATE.
void recordUserDev(const Tracked& t, const uinput_user_dev& dev) {
    std::vector<std::string> f = {boundedName(dev.name, sizeof dev.name)};
    for (const std::string& s : idFields(dev.id)) f.push_back(s);
    f.push_back(std::to_string(dev.ff_effects_max));
    for (int code = 0; code < ABS_CNT; ++code) {
        // Axes with four zero values are left out of the line. An axis 0 from 0 to 1919 without
        // fuzz or flat becomes "0:0:1919:0:0".
        if (!dev.absmin[code] && !dev.absmax[code] && !dev.absfuzz[code] && !dev.absflat[code]) continue;
        f.push_back(std::to_string(code) + ":" + std::to_string(dev.absmin[code]) + ":" +
                    std::to_string(dev.absmax[code]) + ":" + std::to_string(dev.absfuzz[code]) + ":" +
                    std::to_string(dev.absflat[code]));
    }
    record(t, "user_dev", f);
}

}  // namespace

int openUinput(const char* path, int flags) {
    if (std::strcmp(path, "/dev/uinput") != 0 && std::strcmp(path, "/dev/input/uinput") != 0) return -2;
    // Both accepted names open the same node. openTracked has already stored the serial, which
    // lookup then fetches for the record.
    int fd = openTracked("/dev/uinput", flags, Kind::Uinput);
    if (fd >= 0) record(lookup(fd), "open");
    return fd;
}

int ioctlUinput(int fd, unsigned long request, void* arg) {
    if (_IOC_TYPE(request) != UINPUT_IOCTL_BASE) {
        errno = EINVAL;
        return -1;
    }
    // A copy: a change to created takes effect only through update.
    Tracked t = lookup(fd);
    // Requests are told apart by number, not by their full value, because UI_GET_SYSNAME carries
    // the caller's buffer length inside the request.
    unsigned nr = _IOC_NR(request);
    // The bit requests pass their code by value in the pointer argument, so it is converted and
    // never dereferenced for them.
    int value = static_cast<int>(reinterpret_cast<intptr_t>(arg));
    if (const char* name = bitRequestName(nr)) {
        if (t.created) {
            errno = EINVAL;  // bits are fixed once the device exists
            return -1;
        }
        record(t, name, {std::to_string(value)});
        withDevice(t.serial, [&](VirtualDevice& v) { noteBit(v, nr, value); });
        return 0;
    }
    switch (nr) {
        case 1: {  // UI_DEV_CREATE
            t.created = true;
            update(fd, t);
            std::string node;
            // Choosing the node and creating the instance happen under one lock, so two threads of
            // this process cannot interleave the two steps. The node name is copied out for the
            // record, which is written after the lock is released; it is empty when no instance
            // was made.
            withDevice(t.serial, [&](VirtualDevice& v) {
                v.node = freeEventNode(kFirstVirtualNode);
                v.owner = getpid();
                v.instance = createEventInstance(v.node, v.desc);
                node = v.instance.empty() ? "" : v.node;
            });
            record(t, "UI_DEV_CREATE", {node});
            return 0;
        }
        case 2:  // UI_DEV_DESTROY
            // From here on bits may be set again and a write is taken as a set-up. The description
            // is kept, so a new create on this descriptor starts from it.
            t.created = false;
            update(fd, t);
            withDevice(t.serial, removeVirtual);
            record(t, "UI_DEV_DESTROY");
            return 0;
        case 3: {  // UI_DEV_SETUP
            // A null argument leaves the switch and ends in the shared EINVAL below.
            if (!arg) break;
            const uinput_setup* s = static_cast<const uinput_setup*>(arg);
            std::vector<std::string> f = {boundedName(s->name, sizeof s->name)};
            for (const std::string& x : idFields(s->id)) f.push_back(x);
            f.push_back(std::to_string(s->ff_effects_max));
            record(t, "UI_DEV_SETUP", f);
            withDevice(t.serial, [&](VirtualDevice& v) {
                v.desc.name = boundedName(s->name, sizeof s->name);
                v.desc.bustype = s->id.bustype;
                v.desc.vendor = s->id.vendor;
                v.desc.product = s->id.product;
                v.desc.version = s->id.version;
            });
            return 0;
        }
        case 4: {  // UI_ABS_SETUP
            if (!arg) break;
            const uinput_abs_setup* a = static_cast<const uinput_abs_setup*>(arg);
            record(t, "UI_ABS_SETUP",
                   {std::to_string(a->code), std::to_string(a->absinfo.value), std::to_string(a->absinfo.minimum),
                    std::to_string(a->absinfo.maximum), std::to_string(a->absinfo.fuzz),
                    std::to_string(a->absinfo.flat), std::to_string(a->absinfo.resolution)});
            withDevice(t.serial, [&](VirtualDevice& v) {
                // The order differs from the record above: the axis takes minimum, maximum, fuzz,
                // flat and resolution, with the current value last.
                v.desc.axes[a->code] = {a->absinfo.minimum, a->absinfo.maximum,    a->absinfo.fuzz,
                                        a->absinfo.flat,    a->absinfo.resolution, a->absinfo.value};
            });
            return 0;
        }
        case 108:  // UI_SET_PHYS
            if (!arg) break;
            record(t, "UI_SET_PHYS", {boundedName(static_cast<const char*>(arg), 1024)});
            withDevice(t.serial,
                       [&](VirtualDevice& v) { v.desc.phys = boundedName(static_cast<const char*>(arg), 1024); });
            return 0;
        case 44: {  // UI_GET_SYSNAME(len)
            if (!arg || !t.created) break;
            std::string sys = "input" + std::to_string(t.serial);
            // Counts the terminator: for serial 3 and a 64-byte buffer, "input3" copies 7 bytes,
            // and 7 is returned.
            size_t n = std::min<size_t>(_IOC_SIZE(request), sys.size() + 1);
            std::memcpy(arg, sys.c_str(), n);
            return static_cast<int>(n);
        }
        case 45:  // UI_GET_VERSION
            if (!arg) break;
            *static_cast<unsigned*>(arg) = UINPUT_VERSION;
            return 0;
        default:
            break;
    }
    errno = EINVAL;
    return -1;
}

// The meaning of a write depends on created: before it, exactly one uinput_user_dev describing the
// device; after it, one or more input events.
ssize_t writeUinput(int fd, const void* buf, size_t size) {
    Tracked t = lookup(fd);
    if (!t.created) {
        if (size != sizeof(uinput_user_dev)) {
            errno = EINVAL;
            return -1;
        }
        const uinput_user_dev& dev = *static_cast<const uinput_user_dev*>(buf);
        recordUserDev(t, dev);
        withDevice(t.serial, [&](VirtualDevice& v) {
            v.desc.name = boundedName(dev.name, sizeof dev.name);
            v.desc.bustype = dev.id.bustype;
            v.desc.vendor = dev.id.vendor;
            v.desc.product = dev.id.product;
            v.desc.version = dev.id.version;
            for (int code = 0; code < ABS_CNT; ++code) {
                // An axis announced by UI_SET_ABSBIT is kept even when its range is zero; any
                // other needs a nonzero minimum or maximum.
                if (!v.absCodes.count(code) && !dev.absmin[code] && !dev.absmax[code]) continue;
                // The legacy structure has no resolution or current value, hence the two zeros.
                v.desc.axes[code] = {dev.absmin[code], dev.absmax[code], dev.absfuzz[code], dev.absflat[code], 0, 0};
            }
        });
        return static_cast<ssize_t>(size);
    }
    if (size < sizeof(input_event)) {
        errno = EINVAL;
        return -1;
    }
    const input_event* ev = static_cast<const input_event*>(buf);
    // Only whole events count, and the return value says so: with 24-byte events, a write of 50
    // bytes sends 2 and returns 48.
    size_t count = size / sizeof(input_event);
    // Copied because the caller's buffer is const and the times are filled in.
    std::vector<input_event> stamped(ev, ev + count);
    timeval now;
    gettimeofday(&now, nullptr);
    for (input_event& e : stamped) {
        record(t, "event", {std::to_string(e.type), std::to_string(e.code), std::to_string(e.value)});
        // A time set by the program is kept; the events without one share the single time taken
        // for this write.
        if (e.time.tv_sec == 0 && e.time.tv_usec == 0) e.time = now;  // the kernel stamps them
    }
    std::string instance;
    // The name is copied under the lock and the events are sent after it is released, so sending
    // does not hold up other devices.
    withDevice(t.serial, [&](VirtualDevice& v) { instance = v.instance; });
    // Never blocks the program: a reader that does not read loses events.
    if (!instance.empty()) sendToEventInstance(instance, stamped, 0);
    return static_cast<ssize_t>(count * sizeof(input_event));
}

// Runs after close has untracked the descriptor, so the serial comes from the entry passed in; a
// lookup would find nothing.
void closeUinput(int, const Tracked& t) {
    withDevice(t.serial, removeVirtual);
    record(t, "close");
}

}  // namespace devsim::preload
