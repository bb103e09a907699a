/*
 * Applies one parsed daemon answer to the shared device lists and tells the UI what happened.
 * applyBtAnswer picks a handler by the answer's func text; the handler turns the JSON into a
 * device_info_t and finds the matching entry by address. The lists are touched only under
 * lists.lock, while events are pushed after it is released. Connect, remove and device list
 * answers also call broadcast, for threads that wait on the lists.
 */
#include "bt_answers.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bt_protocol.h"
#include "device_address.h"
#include "file_reader.h"
#include "log_text.h"
#include "shared_files.h"
#include "tool_runner.h"
#include "zorvik_logger.h"

namespace {

constexpr char kFrom[] = "bt_thread";

// A prefix match: text after the name is accepted too.
bool funcIs(const char* func, const char* name) { return strncmp(func, name, strlen(name)) == 0; }

// The caller holds lists.lock for as long as it uses the iterator. The comparison is
// case-sensitive.
template <typename List>
typename List::iterator findAddr(List& list, const char* addr) {
    return std::find_if(list.begin(), list.end(), [addr](const device_info_t& d) { return strcmp(d.addr, addr) == 0; });
}

// The address is the key of the lists, so an entry without a valid one could not be matched later.
bool hasAddress(const device_info_t& device, const char* func) {
    if (isDeviceAddress(device.addr)) return true;
    tprintf("bt %s answer without a device address dropped\n", func);
    return false;
}

void copyIfSet(char* field, size_t size, const char* text) {
    if (text[0] != '\0') setDeviceField(field, size, text);
}

void onScan(BtDeviceLists& lists, const cJSON* answer, BtEventSink* events) {
    // An error answer describes no device: it is reported and the lists stay as they are.
    if (const cJSON* error = cJSON_GetObjectItemCaseSensitive(answer, bt_protocol::kKeyError)) {
        const char* text = cJSON_IsString(error) ? error->valuestring : "";
        tprintf("scan error: %s\n", logSafeText(text).c_str());
        pushBtEvent(events, BtEvent::ScanFailed, kFrom);
        return;
    }
    const device_info_t found = deviceFromAnswer(answer);
    if (!hasAddress(found, bt_protocol::kFuncScan)) return;
    {
        std::lock_guard<std::mutex> hold(lists.lock);
        auto known = findAddr(lists.currentDevList, found.addr);
        if (known != lists.currentDevList.end()) {
            // A known device keeps its state; only texts the scan saw change.
            copyIfSet(known->icon, sizeof known->icon, found.icon);
            copyIfSet(known->name, sizeof known->name, found.name);
            copyIfSet(known->rssi, sizeof known->rssi, found.rssi);
            copyIfSet(known->theclass, sizeof known->theclass, found.theclass);
        } else {
            // Not a known device: a repeated sighting replaces the whole record, empty texts
            // included, unlike the field by field update above.
            auto seen = findAddr(lists.newDevList, found.addr);
            if (seen != lists.newDevList.end()) {
                *seen = found;
            } else {
                lists.newDevList.push_back(found);
            }
        }
    }
    // Sent for repeated sightings as well, since the signal strength or name may have changed.
    pushBtEvent(events, BtEvent::DeviceFound, kFrom);
}

// Updates a known device only: an unknown address adds nothing, and no event is sent. The icon is
// taken even when empty.
void onCheck(BtDeviceLists& lists, const cJSON* answer) {
    const device_info_t reply = deviceFromAnswer(answer);
    std::lock_guard<std::mutex> hold(lists.lock);
    for (device_info_t& device : lists.currentDevList) {
        if (strcmp(device.addr, reply.addr) != 0) continue;
        setDeviceField(device.icon, reply.icon);
        device.connected = reply.connected;
    }
}

// The audio device's flag goes when that device dropped.
void dropAudioAddressOf(const char* addr) {
    // Stays null when nothing is loaded, and free accepts null.
    char* text = nullptr;
    if (loadDataFile(kBtAudioAddressFile, &text) == 0 && strstr(text, addr)) dropBtAudioAddress();
    free(text);
}

// Reports only real differences, so the same answer repeated raises no event. Empty texts in the
// reply leave the stored ones alone.
void onInfo(BtDeviceLists& lists, const cJSON* answer, BtEventSink* events) {
    const device_info_t reply = deviceFromAnswer(answer);
    bool changed = false;
    {
        std::lock_guard<std::mutex> hold(lists.lock);
        for (device_info_t& device : lists.currentDevList) {
            if (strcmp(device.addr, reply.addr) != 0) continue;
            if (reply.icon[0] != '\0' && strcmp(device.icon, reply.icon) != 0) {
                setDeviceField(device.icon, reply.icon);
                changed = true;
            }
            if (reply.name[0] != '\0' && strcmp(device.name, reply.name) != 0) {
                setDeviceField(device.name, reply.name);
                changed = true;
            }
            if (device.connected != reply.connected) {
                device.connected = reply.connected;
                changed = true;
            }
        }
    }
    if (!changed) return;
    pushBtEvent(events, BtEvent::StatusChanged, kFrom);
    // Runs without the lock, as it reads a file. It is also reached when only a text changed on a
    // device that is not connected.
    if (!reply.connected && reply.addr[0] != '\0') dropAudioAddressOf(reply.addr);
}

void logDevice(const char* what, const device_info_t& device) {
    tprintf("connect ok, %s device (%s, %s, %s, %d)\n", what, device.addr, logSafeText(device.icon).c_str(),
            logSafeText(device.name).c_str(), device.connected ? 1 : 0);
}

void onConnect(BtDeviceLists& lists, const cJSON* answer, BtEventSink* events) {
    const device_info_t reply = deviceFromAnswer(answer);
    // Success needs both the connected flag and a valid address; anything else takes the failure
    // path below.
    const bool ok = reply.connected && hasAddress(reply, bt_protocol::kFuncConnect);
    {
        std::lock_guard<std::mutex> hold(lists.lock);
        if (ok) {
            auto old = findAddr(lists.currentDevList, reply.addr);
            if (old != lists.currentDevList.end()) {
                // Logged before the erase, which ends the life of the entry and its iterator.
                logDevice("remove old", *old);
                lists.currentDevList.erase(old);
            }
            logDevice("add new", reply);
            // The newest connection goes to the front: with A, B listed, connecting B gives B, A.
            // The old entry went first, so B is not listed twice.
            lists.currentDevList.insert(lists.currentDevList.begin(), reply);
            auto found = findAddr(lists.newDevList, reply.addr);
            if (found != lists.newDevList.end()) lists.newDevList.erase(found);
        } else {
            // A failed attempt keeps the device in the list and only clears its connected flag.
            for (device_info_t& device : lists.currentDevList) {
                if (strcmp(device.addr, reply.addr) == 0) device.connected = false;
            }
        }
    }
    // Done after every connect answer, failed ones too. It stands outside the lock to keep other
    // threads from waiting on it, and before the broadcast, so that a woken thread finds the old
    // audio address gone.
    dropBtAudioAddress();
    {
        std::lock_guard<std::mutex> hold(lists.lock);
        lists.broadcast();
    }
    if (!ok) {
        pushBtEvent(events, BtEvent::ConnectFailed, kFrom);
        return;
    }
    // Opens the headset's mixer once, so its controls exist for the volume.
    const char* const mixer[] = {"amixer", "-D", "bluealsa", nullptr};
    tool_runner::Child child;
    // ConnectOk is pushed only after the tool has ended, so this thread blocks until then. If the
    // tool cannot start, the event is still sent.
    if (tool_runner::start(mixer[0], mixer, tool_runner::kOutputToNull | tool_runner::kErrorsToo, child) == 0) {
        tool_runner::waitFor(child.pid);
    }
    pushBtEvent(events, BtEvent::ConnectOk, kFrom);
}

void onRemove(BtDeviceLists& lists, const cJSON* answer, BtEventSink* events) {
    tprintf("notify remove\n");
    const char* addr = answerText(answer, bt_protocol::kKeyAddr);
    {
        std::lock_guard<std::mutex> hold(lists.lock);
        // Only notes the address; currentDevList is not changed here. An answer without an address
        // still wakes the waiting threads and sends the event.
        if (addr) lists.removedDevList.emplace_back(addr);
        lists.broadcast();
    }
    pushBtEvent(events, BtEvent::Removed, kFrom);
}

void onDeviceList(BtDeviceLists& lists, const cJSON* answer) {
    const cJSON* devices = cJSON_GetObjectItemCaseSensitive(answer, bt_protocol::kKeyDevices);
    std::lock_guard<std::mutex> hold(lists.lock);
    const cJSON* element = nullptr;
    // The loop runs zero times on null. Without this an object would be walked as if its members
    // were devices.
    if (!cJSON_IsArray(devices)) devices = nullptr;
    cJSON_ArrayForEach(element, devices) {
        const device_info_t device = deviceFromAnswer(element);
        // One bad entry is skipped and the rest of the list still counts.
        if (!hasAddress(device, bt_protocol::kFuncGetDevs)) continue;
        // A list read twice, or a store holding an address twice, adds each device once.
        if (findAddr(lists.currentDevList, device.addr) != lists.currentDevList.end()) continue;
        lists.currentDevList.push_back(device);
    }
    // Also called when nothing was added, so a thread waiting for the list wakes on an empty one.
    lists.broadcast();
}

}  // namespace

// Answers without a func text or with an unknown one are ignored. As funcIs matches prefixes, a
// name that begins another has to be tested after the longer one.
void applyBtAnswer(BtDeviceLists& lists, const cJSON* answer, BtEventSink* events) {
    const char* func = answerText(answer, bt_protocol::kKeyFunc);
    if (!func) return;
    if (funcIs(func, bt_protocol::kFuncScan)) {
        onScan(lists, answer, events);
    } else if (funcIs(func, bt_protocol::kFuncCheck)) {
        onCheck(lists, answer);
    } else if (funcIs(func, bt_protocol::kFuncInfo)) {
        onInfo(lists, answer, events);
    } else if (funcIs(func, bt_protocol::kFuncConnect)) {
        onConnect(lists, answer, events);
    } else if (funcIs(func, bt_protocol::kFuncRemove)) {
        onRemove(lists, answer, events);
    } else if (funcIs(func, bt_protocol::kFuncGetDevs)) {
        onDeviceList(lists, answer);
    }
}
