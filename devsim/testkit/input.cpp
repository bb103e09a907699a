// Event device stand-ins a test plugs in, and the virtual devices programs
// make through uinput.
#include "devsim.h"
#include "evdev_desc.h"
#include "evdev_instance.h"

#include <cstdio>

#include <linux/input.h>
#include <sys/time.h>

namespace devsim {

namespace {

// Time a reader that does not read gets before events are dropped.
constexpr int kStalledReaderWaitMs = 5000;

// Turns a test's spec into the description createEventInstance takes. Nothing is checked here;
// codes listed twice in an axis list leave the last entry standing.
EvdevDesc descOf(const EventDeviceSpec& spec) {
    EvdevDesc d;
    d.name = spec.name;
    d.phys = spec.phys;
    d.uniq = spec.uniq;
    d.bustype = spec.bustype;
    d.vendor = spec.vendor;
    d.product = spec.product;
    d.version = spec.version;
    auto put = [&](int type, const std::vector<int>& codes) {
        // A type without codes is left out of bits altogether, rather than entered with an empty
        // set.
        if (!codes.empty()) d.bits[type].insert(codes.begin(), codes.end());
    };
    put(EV_KEY, spec.keys);
    put(EV_REL, spec.rels);
    put(EV_SW, spec.switches);
    put(EV_MSC, spec.miscs);
    put(EV_LED, spec.leds);
    for (const AbsAxis& a : spec.axes) d.axes[a.code] = {a.min, a.max, a.fuzz, a.flat, a.resolution, a.value};
    d.props.insert(spec.props.begin(), spec.props.end());
    d.down.insert(spec.keysDown.begin(), spec.keysDown.end());
    return d;
}

}  // namespace

// One object holds at most one plugged device. The members are set only once the instance exists,
// so a failed create leaves the object unplugged and create may be tried again.
int EventDevice::create(const std::string& path, const EventDeviceSpec& spec) {
    if (!mInstance.empty()) return -1;
    std::string instance = createEventInstance(path, descOf(spec));
    if (instance.empty()) return -1;
    mPath = path;
    mInstance = instance;
    return 0;
}

int EventDevice::failReads() { return mInstance.empty() ? -1 : failEventInstance(mInstance); }

// Forgets the instance even when removal fails, so a second call returns 0 and create can be used
// again. Removing what was never plugged in is no error.
int EventDevice::remove() {
    if (mInstance.empty()) return 0;
    int rc = removeEventInstance(mPath, mInstance);
    mInstance.clear();
    return rc;
}

int EventDevice::readers() const { return mInstance.empty() ? 0 : eventInstanceReaders(mInstance); }

// Satisfied by more readers than asked for as well. Call it before send when the program under
// test must already have the device open.
bool EventDevice::waitForReaders(int count, int timeoutMs) const {
    return waitFor([&] { return readers() >= count; }, timeoutMs);
}

bool EventDevice::grabbed() const { return !mInstance.empty() && eventInstanceGrabbed(mInstance); }

// Sends the events exactly as given, all with one timestamp. No SYN_REPORT is added, so a caller
// building its own list must end each report itself; sendKey does that for a single key.
int EventDevice::send(const std::vector<InputEvent>& events) {
    if (mInstance.empty()) return -1;
    std::vector<input_event> raw;
    timeval now;
    gettimeofday(&now, nullptr);
    for (const InputEvent& e : events) {
        input_event ev{};
        ev.time = now;
        ev.type = e.type;
        ev.code = e.code;
        ev.value = e.value;
        raw.push_back(ev);
    }
    return sendToEventInstance(mInstance, raw, kStalledReaderWaitMs);
}

int EventDevice::sendKey(uint16_t code, int32_t value) {
    return send({{EV_KEY, code, value}, {EV_SYN, SYN_REPORT, 0}});
}

// Replays the uinput log into one entry per device, in order of first appearance. Field 0 is the
// operation, 1 and 2 the pid and serial that tell devices apart, and 3 onwards the arguments.
std::vector<UinputDevice> uinputDevices() {
    std::vector<UinputDevice> devices;
    // Holds positions rather than pointers, because push_back may move the devices already stored.
    std::map<std::pair<long, int>, size_t> index;
    for (const Call& f : deviceLog("uinput.log")) {
        if (f.size() < 3) continue;
        std::pair<long, int> key{std::stol(f[1]), std::stoi(f[2])};
        if (!index.count(key)) {
            index[key] = devices.size();
            devices.push_back(UinputDevice{});
            devices.back().pid = key.first;
            devices.back().serial = key.second;
        }
        UinputDevice& d = devices[index[key]];
        const std::string& op = f[0];
        // A missing argument reads as 0, but one that is present must be a number, since stol
        // throws on other text.
        auto num = [&](size_t i) { return i < f.size() ? std::stol(f[i]) : 0L; };
        if (op == "event") {
            d.events.push_back(
                {static_cast<uint16_t>(num(3)), static_cast<uint16_t>(num(4)), static_cast<int32_t>(num(5))});
            // Leaves before the setup recording below, so events are never listed among the setup
            // requests.
            continue;
        }
        if (op == "UI_DEV_CREATE" && f.size() > 3) d.eventNode = f[3];
        // Only requests up to creation count as setup; opening and closing are left out.
        if (!d.created && op != "open" && op != "close") {
            Call request{op};
            // The create request is stored bare, because its argument is the resulting event node,
            // kept in eventNode. The size check at the top makes begin() + 3 valid even without
            // arguments.
            if (op != "UI_DEV_CREATE") request.insert(request.end(), f.begin() + 3, f.end());
            d.setup.push_back(request);  // up to and with UI_DEV_CREATE
        }
        // Set after the recording above, or the create request itself would be missing from setup.
        if (op == "UI_DEV_CREATE") d.created = true;
        if (op == "UI_DEV_DESTROY") d.destroyed = true;
        if (op == "close") d.closed = true;
        // The capability requests carry one number each and are collected under their own name.
        // UI_SET_PHYS shares the prefix but carries text, which num could not convert.
        if (op.compare(0, 7, "UI_SET_") == 0 && op != "UI_SET_PHYS") {
            d.bits[op].push_back(static_cast<int>(num(3)));
        } else if (op == "UI_SET_PHYS" && f.size() > 3) {
            d.phys = f[3];
        } else if ((op == "UI_DEV_SETUP" || op == "user_dev") && f.size() >= 8) {
            d.name = f[3];
            d.bustype = static_cast<uint16_t>(num(4));
            d.vendor = static_cast<uint16_t>(num(5));
            d.product = static_cast<uint16_t>(num(6));
            d.version = static_cast<uint16_t>(num(7));
            // A user_dev record brings its axes along, one field each as code:min:max:fuzz:flat.
            // "0:0:1023:4:8" gives axis 0 a range of 0 to 1023, fuzz 4 and flat 8. Fields without
            // all five numbers are skipped.
            for (size_t i = 9; op == "user_dev" && i < f.size(); ++i) {
                AbsAxis a;
                if (std::sscanf(f[i].c_str(), "%d:%d:%d:%d:%d", &a.code, &a.min, &a.max, &a.fuzz, &a.flat) == 5)
                    d.axes[a.code] = a;
            }
        } else if (op == "UI_ABS_SETUP" && f.size() >= 10) {
            // Here the current value comes before the range, unlike in the user_dev axis fields. A
            // later request for the same code replaces the earlier axis.
            AbsAxis a;
            a.code = static_cast<int>(num(3));
            a.value = static_cast<int32_t>(num(4));
            a.min = static_cast<int32_t>(num(5));
            a.max = static_cast<int32_t>(num(6));
            a.fuzz = static_cast<int32_t>(num(7));
            a.flat = static_cast<int32_t>(num(8));
            a.resolution = static_cast<int32_t>(num(9));
            d.axes[a.code] = a;
        }
    }
    return devices;
}

}  // namespace devsim
