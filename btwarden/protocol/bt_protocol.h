// What the launcher and the Bluetooth manager say to each other: the
// request words written to the request FIFO and the keys of the JSON
// answers read from the result FIFO (both FIFOs are named in
// shared_files.h). The daemon and the launcher's client take them from here.
#pragma once

#include "shared_files.h"

namespace bt_protocol {

// Request words, in the order the daemon tries them: each is compared over
// its own length at the start of a request. The words that end in a space
// take a device address ("aa:bb:cc:dd:ee:ff"). A request is written with
// one write that carries its NUL terminator too.
constexpr char kInfo[] = "info ";
constexpr char kPing[] = "ping ";
constexpr char kScanOn[] = "scan on";  // optionally a space and kScanQuietly
constexpr char kScanOff[] = "scan off";
constexpr char kStop[] = "stop";
constexpr char kConnect[] = "connect ";
constexpr char kRemove[] = "remove ";
constexpr char kCheck[] = "check";
constexpr char kClear[] = "clear";
constexpr char kGetDevs[] = "getdevs";
constexpr char kSwitchOn[] = "switchon";
constexpr char kSwitchOff[] = "switchoff";
constexpr char kPowerOn[] = "power on";
// The argument of "scan on" for a scan that answers nothing.
constexpr char kScanQuietly[] = "noret";

// Answer keys: one compact JSON object per answer, no separator between
// answers. "connected", "ping" and "result" are the numbers 0 or 1.
constexpr char kKeyFunc[] = "func";
constexpr char kKeyAddr[] = "addr";
constexpr char kKeyIcon[] = "icon";
constexpr char kKeyName[] = "name";
constexpr char kKeyPath[] = "path";
constexpr char kKeyClass[] = "theclass";
constexpr char kKeyConnected[] = "connected";
constexpr char kKeyError[] = "error";
constexpr char kKeyPing[] = "ping";
constexpr char kKeyResult[] = "result";
constexpr char kKeyDevices[] = "devices";  // array of device objects without "func"

// "func" of each answer: the request it belongs to.
constexpr char kFuncScan[] = "scan";
constexpr char kFuncInfo[] = "info";
constexpr char kFuncConnect[] = "connect";  // also for each stored device on "switchon"
constexpr char kFuncCheck[] = "check";
constexpr char kFuncPing[] = "ping";
constexpr char kFuncRemove[] = "remove";
constexpr char kFuncGetDevs[] = "getdevs";

// "error" of a scan that could not run.
constexpr char kScanNotReady[] = "NotReady";
constexpr char kScanInProgress[] = "InProgress";

}  // namespace bt_protocol
