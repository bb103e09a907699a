/*
 * Converts an event device's description to and from text and keeps its changing part in step with
 * events. The parser takes lines in any order, skips keys it does not know and leaves the struct's
 * defaults where a line is missing. What formatEvdevDesc writes must stay readable to
 * parseEvdevDesc, because a state update parses the text, applies events and formats it again.
 */
#include "evdev_desc.h"

#include <sstream>

namespace devsim {

EvdevDesc parseEvdevDesc(const std::string& text) {
    EvdevDesc d;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Only the first '=' splits the line, so a name may contain more of them.
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        std::istringstream v(value);
        if (key == "name") {
            d.name = value;
        } else if (key == "phys") {
            d.phys = value;
        } else if (key == "uniq") {
            d.uniq = value;
        } else if (key == "id") {
            v >> d.bustype >> d.vendor >> d.product >> d.version;
        } else if (key == "bits") {
            int type, code;
            if (!(v >> type)) continue;
            // Made even when no code follows, so "bits=0" keeps type 0 with an empty set.
            std::set<int>& codes = d.bits[type];
            while (v >> code) codes.insert(code);
        } else if (key == "abs") {
            int code;
            EvdevAxis a;
            // An axis with fewer than seven readable numbers is dropped whole.
            if (v >> code >> a.min >> a.max >> a.fuzz >> a.flat >> a.resolution >> a.value) d.axes[code] = a;
        } else if (key == "props" || key == "down" || key == "swon") {
            std::set<int>& codes = key == "props" ? d.props : key == "down" ? d.down : d.switchesOn;
            int code;
            while (v >> code) codes.insert(code);
        }
    }
    return d;
}

std::string formatEvdevDesc(const EvdevDesc& d) {
    std::ostringstream out;
    out << "name=" << d.name << "\nphys=" << d.phys << "\nuniq=" << d.uniq << "\n";
    // Numbers go out in decimal, as the parser reads them: the default identity becomes "id=25 1 1
    // 256".
    out << "id=" << d.bustype << " " << d.vendor << " " << d.product << " " << d.version << "\n";
    for (const auto& [type, codes] : d.bits) {
        out << "bits=" << type;
        for (int c : codes) out << " " << c;
        out << "\n";
    }
    for (const auto& [code, a] : d.axes) {
        out << "abs=" << code << " " << a.min << " " << a.max << " " << a.fuzz << " " << a.flat << " " << a.resolution
            << " " << a.value << "\n";
    }
    out << "props=";
    for (int c : d.props) out << " " << c;
    out << "\ndown=";
    for (int c : d.down) out << " " << c;
    out << "\nswon=";
    for (int c : d.switchesOn) out << " " << c;
    out << "\n";
    return out.str();
}

void applyEvdevEvent(EvdevDesc& d, int type, int code, int value) {
    constexpr int kKey = 0x01, kAbs = 0x03, kSwitch = 0x05;  // EV_KEY, EV_ABS, EV_SW
    if (type == kKey) {
        // Any value but 0 counts as held, so autorepeat (2) keeps the key in the set.
        if (value)
            d.down.insert(code);
        else
            d.down.erase(code);
    } else if (type == kSwitch) {
        if (value)
            d.switchesOn.insert(code);
        else
            d.switchesOn.erase(code);
    } else if (type == kAbs) {
        auto it = d.axes.find(code);
        // An axis the description does not declare is not added.
        if (it != d.axes.end()) it->second.value = value;
    }
}

}  // namespace devsim
