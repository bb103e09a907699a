// What an event device stand-in says about itself (name, identity, the
// events it can send), written by the test kit next to the device and read
// by the preloaded library to answer the evdev requests.
//
// File "desc" of the device's instance folder, one item a line:
//   name=TEXT  phys=TEXT  uniq=TEXT
//   id=BUSTYPE VENDOR PRODUCT VERSION
//   bits=TYPE CODE CODE ...        (one line per event type)
//   abs=CODE MIN MAX FUZZ FLAT RESOLUTION VALUE
//   props=PROP PROP ...            (input properties)
//   down=CODE CODE ...             (keys held now)
//   swon=CODE CODE ...             (switches on now)
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace devsim {

// Where the stand-ins keep their state inside the device.
constexpr char kEvdevStateDir[] = "/run/devsim/evdev";

struct EvdevAxis {
    int32_t min = 0, max = 0, fuzz = 0, flat = 0, resolution = 0, value = 0;
};

struct EvdevDesc {
    std::string name, phys, uniq;
    uint16_t bustype = 0x19, vendor = 0x0001, product = 0x0001, version = 0x0100;
    std::map<int, std::set<int>> bits;  // event type -> codes
    std::map<int, EvdevAxis> axes;      // absolute axis code -> range
    std::set<int> props;                // input properties
    std::set<int> down;                 // keys held
    std::set<int> switchesOn;           // switches on
};

EvdevDesc parseEvdevDesc(const std::string& text);
// Follows the state the kernel keeps (keys held, switches on, axis values)
// through one event.
void applyEvdevEvent(EvdevDesc& desc, int type, int code, int value);
std::string formatEvdevDesc(const EvdevDesc& desc);

}  // namespace devsim
