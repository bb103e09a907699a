/*
 * Carries the paired list between memory and its JSON file. Loading takes the array element by
 * element, and saving writes the whole list anew in the same order, so the front device is still
 * first after a restart. addToDevices and removeFromDevices change only the list in memory; the
 * caller has to save afterwards.
 */
#include "device_store.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "atomic_file.h"
#include "device_address.h"
#include "json_file.h"
#include "zorvik_logger.h"

namespace {

// Gives null for an absent key and for a value that is not a string. The text belongs to the JSON
// tree and must be copied before the tree is deleted.
const char* stringMember(const cJSON* item, const char* key) {
    const cJSON* member = cJSON_GetObjectItemCaseSensitive(item, key);
    return cJSON_IsString(member) ? member->valuestring : nullptr;
}

}  // namespace

// Only the address is required. A missing icon or name leaves that field of the record as it was,
// which is empty for a fresh one.
int parseBTDevice(const cJSON* item, device_info_t& record) {
    const char* addr = stringMember(item, "addr");
    if (addr == nullptr || !isDeviceAddress(addr)) return -1;
    setDeviceText(record.addr, addr);
    if (const char* icon = stringMember(item, "icon")) setDeviceText(record.icon, icon);
    if (const char* name = stringMember(item, "name")) setDeviceText(record.name, name);
    return 0;
}

int loadBTDevices(const char* path, DeviceList& list) {
    JsonFileStatus status;
    cJSON* root = readJsonFile(path, &status);
    if (status == JsonFileStatus::kNotOpened) tprintf("open %s fail\n", path);
    // A file that gives no JSON leaves the list as it was, so the daemon can start without a
    // store.
    if (root == nullptr) return static_cast<int>(list.size());
    // Only an array is a store; an object's members are not devices.
    if (cJSON_IsArray(root)) {
        tprintf("loadBTDevices %d items\n", cJSON_GetArraySize(root));
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, root) {
            device_info_t record;
            // An unusable element is skipped and the rest still load.
            if (parseBTDevice(item, record) == 0) list.push_back(record);
        }
    } else {
        tprintf("loadBTDevices: %s is not a device list\n", path);
    }
    cJSON_Delete(root);
    return static_cast<int>(list.size());
}

int saveBTDevices(const char* path, const DeviceList& list) {
    if (list.empty()) {
        unlink(path);
        return -1;
    }
    cJSON* array = cJSON_CreateArray();
    if (array == nullptr) return -1;
    // Only address, icon and name are stored, so connected is 0 after a load.
    for (const device_info_t& device : list) {
        cJSON* item = cJSON_CreateObject();
        if (item == nullptr) {
            // Frees the items added so far too; the file has not been touched yet.
            cJSON_Delete(array);
            return -1;
        }
        cJSON_AddStringToObject(item, "addr", device.addr);
        cJSON_AddStringToObject(item, "icon", device.icon);
        cJSON_AddStringToObject(item, "name", device.name);
        cJSON_AddItemToArray(array, item);
    }
    char* text = cJSON_Print(array);
    cJSON_Delete(array);
    if (text == nullptr) return -1;
    // A power cut leaves the old store or the new one, never half of one.
    const int rc = replaceFileContent(path, text, strlen(text), 0644);
    free(text);
    return rc;
}

// Adding B to the list A, B, C gives B, A, C and returns 1; adding D gives D, A, B, C and returns
// 0.
int addToDevices(const std::string& addr, const std::string& icon, const std::string& name, DeviceList& list) {
    device_info_t record;
    setDeviceText(record.addr, addr);
    setDeviceText(record.icon, icon);
    setDeviceText(record.name, name);
    int replaced = 0;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (addr != it->addr) continue;
        // The old texts have to be copied before the erase below destroys the record.
        if (icon.empty()) setDeviceText(record.icon, it->icon);
        if (name.empty()) setDeviceText(record.name, it->name);
        list.erase(it);
        replaced = 1;
        // The erase makes the iterator invalid, so the loop has to end here.
        break;
    }
    list.insert(list.begin(), record);
    return replaced;
}

void removeFromDevices(const std::string& addr, DeviceList& list) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (addr == it->addr) {
            list.erase(it);
            // Returning at once avoids stepping an iterator that the erase has made invalid.
            return;
        }
    }
}
