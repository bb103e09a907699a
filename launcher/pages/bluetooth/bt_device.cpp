/*
 * Turns one JSON answer into a device record: answerText lets string values through and
 * setDeviceField bounds the copy, so a missing or wrongly typed text ends as an empty field.
 */
#include "bt_device.h"

#include "bt_protocol.h"
#include "utf8text.h"

void setDeviceField(char* field, size_t size, const char* text) {
    if (size == 0) return;
    // One byte is kept for the zero: addr[18] takes 17 bytes, exactly six pairs with five colons.
    const size_t kept = text ? utf8text::fitBytes(text, size - 1) : 0;
    if (kept > 0) memcpy(field, text, kept);
    field[kept] = '\0';
}

const char* answerText(const cJSON* answer, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(answer, key);
    return cJSON_IsString(item) ? item->valuestring : nullptr;
}

device_info_t deviceFromAnswer(const cJSON* answer) {
    device_info_t device;
    setDeviceField(device.addr, answerText(answer, bt_protocol::kKeyAddr));
    setDeviceField(device.icon, answerText(answer, bt_protocol::kKeyIcon));
    setDeviceField(device.name, answerText(answer, bt_protocol::kKeyName));
    setDeviceField(device.theclass, answerText(answer, bt_protocol::kKeyClass));
    const cJSON* connected = cJSON_GetObjectItemCaseSensitive(answer, bt_protocol::kKeyConnected);
    // A JSON true is not a number, so it reads as disconnected.
    device.connected = cJSON_IsNumber(connected) && connected->valuedouble != 0;
    return device;
}
