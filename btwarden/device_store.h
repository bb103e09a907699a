// The paired-device store: a JSON array of {"addr","icon","name"}, the
// device connected last first. Only the daemon's main loop touches it.
#pragma once

#include <string>
#include <vector>

#include <cjson/cJSON.h>

#include "device_info.h"

constexpr const char* kPairedStorePath = "/usr/zorvik/bluetooth_devices";

using DeviceList = std::vector<device_info_t>;

// Appends the stored devices to `list`; returns the size of `list` after.
int loadBTDevices(const char* path, DeviceList& list);

// Rewrites the store from `list` through a temporary file and a rename, or
// deletes it when `list` is empty. 0 when written, -1 otherwise (also
// after deleting); on failure the old file stays as it was.
int saveBTDevices(const char* path, const DeviceList& list);

// Puts a device at the front; an empty icon or name keeps the stored one.
// Returns 1 when a record with that address was replaced, 0 when new.
int addToDevices(const std::string& addr, const std::string& icon, const std::string& name, DeviceList& list);

// Drops the first record with that address, if there is one.
void removeFromDevices(const std::string& addr, DeviceList& list);

// Fills `record` from one array element: 0, or -1 without a usable address.
int parseBTDevice(const cJSON* item, device_info_t& record);
