/*
 * Turns the output of a running scan into answers, one line at a time. A line that names a device
 * adds a record to the scan list or updates the one with the same address, and the record is then
 * reported to fd. A record without a proper name makes refreshNames ask the name source first. An
 * error line is answered too, but ends the reading with -1.
 */
#include "scan_parser.h"

#include <cstring>
#include <string>

#include "answer_writer.h"
#include "bt_protocol.h"
#include "command_runner.h"
#include "device_address.h"
#include "output_parsers.h"
#include "zorvik_logger.h"

namespace {

// The bracket closes the tag in front of a device, as in "[NEW] Device 00:11:22:33:44:0A Speaker".
constexpr const char* kDeviceMarker = "] Device ";

int findDevice(const std::vector<device_info_t>& list, std::string_view addr) {
    for (size_t i = 0; i < list.size(); ++i) {
        // An exact comparison of the text, so the same address in another letter case counts as a
        // different device.
        if (addr.compare(0, kDeviceAddressLength, list[i].addr) == 0) return static_cast<int>(i);
    }
    return -1;
}

bool needsName(const device_info_t& record) { return record.name[0] == '\0' || macAddrName(record.name); }

// Takes the stack's names for the scan list. With `answerChanges`, every
// record whose name changed is answered; returns true when `addr` was.
bool refreshNames(int fd, std::vector<device_info_t>& scanList, const NameSource& getBTNames, bool answerChanges,
                  const char* addr) {
    std::vector<device_info_t> listed;
    getBTNames(listed);
    bool addrAnswered = false;
    for (device_info_t& record : scanList) {
        for (const device_info_t& known : listed) {
            if (strncmp(record.addr, known.addr, kDeviceAddressLength) != 0) continue;
            // An unchanged name is skipped before the answer, so a record is reported here only
            // when its name differs.
            if (strcmp(record.name, known.name) == 0) continue;
            setDeviceText(record.name, known.name);
            if (!answerChanges) continue;
            reportDeviceStatus(fd, bt_protocol::kFuncScan, record);
            // Lets the caller skip its own answer, or the new device would be reported twice.
            if (strcmp(known.addr, addr) == 0) addrAnswered = true;
        }
    }
    return addrAnswered;
}

// Applies the first field that a known device's line carries.
void applyField(device_info_t& record, const std::string& rest) {
    // Each entry pairs a function that returns one of the record's arrays with that array's size,
    // so a single loop can fill four different fields.
    static const struct {
        const char* key;
        char* (*field)(device_info_t&);
        size_t size;
    } kFields[] = {
        {"Name:", [](device_info_t& d) { return d.name; }, sizeof(device_info_t::name)},
        {"Class:", [](device_info_t& d) { return d.theclass; }, sizeof(device_info_t::theclass)},
        {"Icon:", [](device_info_t& d) { return d.icon; }, sizeof(device_info_t::icon)},
        {"RSSI:", [](device_info_t& d) { return d.rssi; }, sizeof(device_info_t::rssi)},
    };
    for (const auto& entry : kFields) {
        // The key may stand anywhere in the text, and the table order decides: with both "Name:"
        // and "Class:" present, the name is set.
        const size_t at = rest.find(entry.key);
        if (at == std::string::npos) continue;
        setDeviceText(entry.field(record), entry.size, trimmedText(rest.substr(at + strlen(entry.key))));
        return;
    }
    // Text without a colon is taken as a bare name; "Connected: yes" has one and changes no field.
    if (rest.find(':') == std::string::npos) setDeviceText(record.name, trimmedText(rest));
}

}  // namespace

int parseBTScanResult(int fd, FILE* stream, std::vector<device_info_t>& scanList, const NameSource& getBTNames) {
    std::string line;
    while (readOutputLine(stream, line)) {
        tprintf("parseBTScanResult %s %d\n", line.c_str(), static_cast<int>(line.size()));
        // Error lines are tested first, because the address check below would pass over a line
        // that names no device.
        if (line.find("org.bluez.Error.NotReady") != std::string::npos) {
            reportDeviceStatus(fd, bt_protocol::kFuncScan, bt_protocol::kScanNotReady);
            return -1;
        }
        if (line.find("org.bluez.Error.InProgress") != std::string::npos) {
            reportDeviceStatus(fd, bt_protocol::kFuncScan, bt_protocol::kScanInProgress);
            return -1;
        }
        std::string_view restView;
        const std::string_view address = addressAfter(line, kDeviceMarker, &restView);
        if (address.empty()) continue;  // no device line, or a garbled address
        const std::string rest(restView);
        const int index = findDevice(scanList, address);
        tprintf("scan found %d\n", index);

        if (index < 0) {
            device_info_t record;
            setDeviceText(record.addr, address);
            // A first sighting may carry a property such as "RSSI: -60"; its colon keeps that text
            // from becoming the name.
            if (rest.find(':') == std::string::npos) setDeviceText(record.name, trimmedText(rest));
            // Added before refreshNames runs, so that the new device gets its name as well. The
            // local record is a copy and keeps the old name, which is why the answer below uses
            // scanList.back().
            scanList.push_back(record);
            tprintf("scan new dev %s\n", record.addr);
            bool answered = false;
            if (needsName(record)) {
                answered = refreshNames(fd, scanList, getBTNames, true, record.addr);
            }
            if (!answered) reportDeviceStatus(fd, bt_protocol::kFuncScan, scanList.back());
            continue;
        }

        tprintf("strstr %s\n", rest.c_str());
        applyField(scanList[index], rest);
        if (needsName(scanList[index])) {
            // Called without answers, since this record is reported below whether or not its name
            // changed.
            refreshNames(fd, scanList, getBTNames, false, scanList[index].addr);
        }
        const device_info_t& record = scanList[index];
        tprintf("scan existed dev %s , name %s, icon %s, rssi %s, theclass %s\n", record.addr, record.name, record.icon,
                record.rssi, record.theclass);
        reportDeviceStatus(fd, bt_protocol::kFuncScan, record);
    }
    return 0;
}
