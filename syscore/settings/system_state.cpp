/*
 * Moves the settings between the JSON document, the key shared memory slots and this process's
 * variables. A load passes each setting, in kLoadOrder, through loadSetting, which picks a slot,
 * switch variable, colour setter or text from the setting's table row; an unusable document leads
 * to loadDefaults instead. A save goes the other way in table order, through addSetting and
 * DocumentBuilder, and replaces the file only when the whole document was built. The slots are
 * shared with other processes, while the switches, time zone and store URL belong to this one, so
 * a load has to come before the first save.
 */
#include "system_state.h"

#include <cjson/cJSON.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "settings_table.h"
#include "system_json_file.h"
#include "zorvik_logger.h"

extern "C" {
// Freed and replaced on every load, so a pointer taken from it must not be kept across one.
char* gStoreUrl = nullptr;
}

namespace {

const int kWifiUnset = -1;
const char kZoneInfoFolder[] = "/usr/share/zoneinfo";

// Switches are set and read from more than one thread (the Bluetooth
// switch job clears its switch while the page draws it).
std::atomic<int> sWifiEnable{kWifiUnset};
// Unlike Wi-Fi, these start at their table defaults, because a load leaves a variable as it is
// when its member is absent.
std::atomic<int> sHostApEnable{settingInfo(SETTING_HOSTAP).defaultValue};
std::atomic<int> sBluetoothOpened{settingInfo(SETTING_BLUETOOTH).defaultValue};
std::atomic<int> sSyncTimeFromNetwork{settingInfo(SETTING_USENETWORKTIME).defaultValue};
std::atomic<int> s24HourClock{settingInfo(SETTING_24HOURCLOCK).defaultValue};
// Empty text stands for no zone: getTimeZone reports it as null and a save leaves the member out.
char sTimeZone[256];

// The switches this process keeps in variables; an absent member leaves them.
std::atomic<int>* switchVariable(SettingId id) {
    switch (id) {
        case SETTING_HOSTAP:
            return &sHostApEnable;
        case SETTING_WIFI:
            return &sWifiEnable;
        case SETTING_BLUETOOTH:
            return &sBluetoothOpened;
        case SETTING_USENETWORKTIME:
            return &sSyncTimeFromNetwork;
        case SETTING_24HOURCLOCK:
            return &s24HourClock;
        default:
            return nullptr;
    }
}

struct ColorValue {
    SettingId id;
    void (*set)(int);
    int (*get)(void);
};

// The setters do the range check that loadSetting leaves out: a stored colorcontrast of 0 is held
// to 1, not replaced by the default 5.
const ColorValue kColors[] = {
    {SETTING_COLORBRIGHTNESS, setColorBrightness, getColorBrightness},
    {SETTING_COLORCONTRAST, setContrast, getContrast},
    {SETTING_COLORTEMPERATURE, setColorTemperature, getColorTemperature},
    {SETTING_COLORSATURATION, setSaturation, getSaturation},
};

const ColorValue* colorValue(SettingId id) {
    for (const ColorValue& color : kColors) {
        if (color.id == id) return &color;
    }
    return nullptr;
}

// The order of loading: members before "language" are looked up in the
// language set before, the rest in the one just loaded.
const SettingId kLoadOrder[] = {
    SETTING_VOL,           SETTING_KEYMAP,           SETTING_MUTE,
    SETTING_BGMVOL,        SETTING_BRIGHTNESS,       SETTING_LANGUAGE,
    SETTING_THEME,         SETTING_NETPLAY,          SETTING_WIFI,
    SETTING_HOSTAP,        SETTING_BLUETOOTH,        SETTING_CPUFREQ,
    SETTING_LEDSWITCH,     SETTING_LEDVALUE,         SETTING_MENUSTYLEL1,
    SETTING_MENUSTYLEL2,   SETTING_RUMBLELEVEL,      SETTING_DIMTIME,
    SETTING_STOREURL,      SETTING_USENETWORKTIME,   SETTING_24HOURCLOCK,
    SETTING_TIMEZONE,      SETTING_COLORTEMPERATURE, SETTING_COLORBRIGHTNESS,
    SETTING_COLORCONTRAST, SETTING_COLORSATURATION,
};
// Compares only the number of entries, so a setting listed twice in place of another would still
// compile.
static_assert(sizeof kLoadOrder / sizeof kLoadOrder[0] == SETTING_COUNT, "every setting loads");

// A quoted "14" or a JSON true is no number and counts as absent.
const cJSON* numberMember(const cJSON* document, const char* key) {
    const cJSON* member = cJSON_GetObjectItem(document, key);
    return cJSON_IsNumber(member) ? member : nullptr;
}

// The text belongs to the document and goes with it, so whatever outlives the load has to be
// copied.
const char* stringMember(const cJSON* document, const char* key) {
    const cJSON* member = cJSON_GetObjectItem(document, key);
    return cJSON_IsString(member) ? member->valuestring : nullptr;
}

// The old text is freed before the copy is made, so url must not point into it.
void replaceStoreUrl(const char* url) {
    free(gStoreUrl);
    gStoreUrl = url ? strdup(url) : nullptr;
}

void copyTimeZone(const char* zone) { snprintf(sTimeZone, sizeof sTimeZone, "%s", zone); }

// A null text, for an absent or non-string member, keeps the current language and time zone but
// clears the store URL and the theme path.
void loadText(SettingId id, const char* text, char** themepath) {
    switch (id) {
        case SETTING_LANGUAGE:
            if (text) setSystemLanguage(text);
            break;
        case SETTING_THEME:
            // A copy only of a folder that still exists.
            if (themepath) *themepath = text && access(text, F_OK) == 0 ? strdup(text) : nullptr;
            break;
        case SETTING_STOREURL:
            replaceStoreUrl(text);
            break;
        case SETTING_TIMEZONE:
            if (text) copyTimeZone(text);
            break;
        default:
            break;
    }
}

// A slot is written on every load, even for an absent member. With vol at 25, outside 0..20, the
// slot gets the default 14; with mute at 3 it gets 1.
void loadSetting(KeyShmInfo* shminfo, const cJSON* document, SettingId id, char** themepath) {
    const SettingInfo& setting = settingInfo(id);
    if (setting.kind == SETTING_TEXT) {
        loadText(id, stringMember(document, setting.key), themepath);
        return;
    }
    const cJSON* member = numberMember(document, setting.key);
    int number = member ? member->valueint : 0;
    if (setting.slot != kNoSlot) {
        SetKeyShm(shminfo, setting.slot, loadedSlotValue(setting, member ? &number : nullptr));
    } else if (!member) {
        return;
    } else if (std::atomic<int>* variable = switchVariable(id)) {
        *variable = number != 0;
    } else if (const ColorValue* color = colorValue(id)) {
        color->set(number);
    }
}

void loadDocument(KeyShmInfo* shminfo, const cJSON* document, char** themepath) {
    for (SettingId id : kLoadOrder) loadSetting(shminfo, document, id, themepath);
}

// Wi-Fi becomes 0 here rather than unset, so getWifiFlag no longer returns -1 after a failed load.
// The slot defaults reach the other processes too.
void loadDefaults(KeyShmInfo* shminfo) {
    for (const SettingInfo& setting : kSettingTable) {
        if (setting.slot != kNoSlot) SetKeyShm(shminfo, setting.slot, setting.defaultValue);
    }
    sTimeZone[0] = '\0';
    sBluetoothOpened = settingInfo(SETTING_BLUETOOTH).defaultValue;
    sHostApEnable = settingInfo(SETTING_HOSTAP).defaultValue;
    sSyncTimeFromNetwork = settingInfo(SETTING_USENETWORKTIME).defaultValue;
    s24HourClock = settingInfo(SETTING_24HOURCLOCK).defaultValue;
    sWifiEnable = settingInfo(SETTING_WIFI).defaultValue;
    replaceStoreUrl(nullptr);
    for (const ColorValue& color : kColors) color.set(settingInfo(color.id).defaultValue);
}

// Adds members in file order; remembers whether every one was created.
class DocumentBuilder {
public:
    // A null document counts as incomplete from the start, and the first failed add stops all
    // later ones, so callers need to check only once, at the end.
    explicit DocumentBuilder(cJSON* document) : mDocument(document), mComplete(document != nullptr) {}

    void number(const char* key, int value) {
        if (mComplete && !cJSON_AddNumberToObject(mDocument, key, value)) mComplete = false;
    }
    // value must not be null: cJSON would create no member and the whole save would be dropped.
    // addSetting tests for that first.
    void text(const char* key, const char* value) {
        if (mComplete && !cJSON_AddStringToObject(mDocument, key, value)) mComplete = false;
    }
    bool complete() const { return mComplete; }

private:
    cJSON* mDocument;
    bool mComplete;
};

// The text to store, or null for a member that is left out.
const char* textToSave(SettingId id, const char* themepath) {
    switch (id) {
        case SETTING_LANGUAGE:
            return getSystemLanguage();
        case SETTING_THEME:
            return themepath;
        case SETTING_STOREURL:
            return gStoreUrl;
        case SETTING_TIMEZONE:
            return sTimeZone[0] != '\0' ? sTimeZone : nullptr;
        default:
            return nullptr;
    }
}

// Wi-Fi has to be tested before switchVariable, which knows it too and would hand back the unset
// -1 for writing.
void addSetting(DocumentBuilder& out, SettingId id, KeyShmInfo* shminfo, const char* themepath) {
    const SettingInfo& setting = settingInfo(id);
    if (setting.kind == SETTING_TEXT) {
        if (const char* text = textToSave(id, themepath)) out.text(setting.key, text);
    } else if (setting.slot != kNoSlot) {
        // Each slot is locked and read separately, so a change by another process during a save
        // can appear in some members and not in others.
        int value = GetKeyShm(shminfo, setting.slot);
        // The mute switch alone is stored folded; the others as their slots hold them.
        out.number(setting.key, id == SETTING_MUTE ? value != 0 : value);
    } else if (id == SETTING_WIFI) {
        // Never set is off: saved as -1 it would reload as on.
        out.number(setting.key, sWifiEnable == kWifiUnset ? 0 : sWifiEnable.load());
    } else if (std::atomic<int>* variable = switchVariable(id)) {
        out.number(setting.key, variable->load());
    } else if (const ColorValue* color = colorValue(id)) {
        out.number(setting.key, color->get());
    }
}

void buildDocument(DocumentBuilder& out, KeyShmInfo* shminfo, const char* themepath) {
    for (int id = 0; id < SETTING_COUNT; ++id) addSetting(out, static_cast<SettingId>(id), shminfo, themepath);
}

// Rewrites the stored document with member name set to item (taken over),
// moved to the end; 0, or -1 when the file cannot be read or rewritten.
int replaceOneMember(const char* name, cJSON* item) {
    // A null item, from a failed allocation, skips the read and takes the same failure path.
    cJSON* document = item ? readSystemJson() : nullptr;
    if (!document) {
        tprintf("parse json %s fail while save %s\n", SYSTEM_JSON_PATH, name);
        cJSON_Delete(item);
        return -1;
    }
    // cJSON appends without looking for an existing member of that name, so the old one has to go
    // first or the name would appear twice.
    cJSON_DeleteItemFromObject(document, name);
    bool added = cJSON_AddItemToObject(document, name, item);
    // Once added, the item is freed with the document; only a refused one is still ours to delete.
    if (!added) cJSON_Delete(item);
    char* text = added ? cJSON_Print(document) : nullptr;
    cJSON_Delete(document);
    if (!text) return -1;
    int result = 0;
    if (writeSystemJsonText(text) != 0) {
        tprintf("open %s fail\n", SYSTEM_JSON_PATH);
        result = -1;
    } else {
        tprintf("write %s to %s\n", text, SYSTEM_JSON_PATH);
    }
    free(text);
    return result;
}

}  // namespace

extern "C" {

// An unattached shminfo does not stop the load: each SetKeyShm logs and returns -1, which is
// ignored, and the variables are still filled.
void loadSystemState(KeyShmInfo* shminfo, char** themepath) {
    cJSON* document = readSystemJson();
    if (!document) {
        loadDefaults(shminfo);
        return;
    }
    loadDocument(shminfo, document, themepath);
    cJSON_Delete(document);
}

void saveSystemState(KeyShmInfo* shminfo, const char* themepath) {
    // Every slot would read -1 and overwrite the user's settings.
    if (!isKeyShmAttached(shminfo)) {
        tprintf("key shm not attached, %s not written\n", SYSTEM_JSON_PATH);
        return;
    }
    cJSON* document = cJSON_CreateObject();
    DocumentBuilder builder(document);
    buildDocument(builder, shminfo, themepath);
    // An incomplete document is not printed, so a failed allocation leaves the old file in place
    // instead of one that lacks settings.
    char* text = builder.complete() ? cJSON_Print(document) : nullptr;
    cJSON_Delete(document);
    if (!text) return;
    int written = writeSystemJsonText(text);
    free(text);
    if (written != 0) {
        tprintf("open %s fail\n", SYSTEM_JSON_PATH);
        return;
    }
    sync();
}

// Changes the file alone: the slot or variable behind name keeps its value, and the next
// saveSystemState writes that back. Members outside the table survive this call but not a full
// save. The value is not checked, so vol saved as 25 loads as 14.
int saveOneItemInSystemState(const char* name, int value) { return replaceOneMember(name, cJSON_CreateNumber(value)); }

// The old *themepath is overwritten without being freed, and stays as it was when the file cannot
// be used, so the caller must initialise it and release any earlier copy.
void loadThemeInfo(char** themepath) {
    cJSON* document = readSystemJson();
    if (!document) return;
    loadText(SETTING_THEME, stringMember(document, settingInfo(SETTING_THEME).key), themepath);
    cJSON_Delete(document);
}

int getWifiFlag(void) { return sWifiEnable; }

void setWifiFlag(int onoff) {
    sWifiEnable = onoff;
    // Wi-Fi and the hotspot exclude each other.
    if (onoff) sHostApEnable = 0;
}

int getHostApFlag(void) { return sHostApEnable; }
void setHostApFlag(int onoff) { sHostApEnable = onoff; }

// The stored switch is not changed when the console lacks Bluetooth, and a save writes that
// switch, not this result.
int getBluetoothFlag(void) { return sBluetoothOpened && isBluetoothEanbled() ? 1 : 0; }
void setBluetoothFlag(int onoff) { sBluetoothOpened = onoff; }

int getSyncTimeFromNetworkFlag(void) { return sSyncTimeFromNetwork; }
// Kept as passed: a 2 is read back and saved as 2, and becomes 1 only when it is loaded again.
void setSyncTimeFromNetworkFlag(int onoff) { sSyncTimeFromNetwork = onoff; }

int get24HourClockFlag(void) { return s24HourClock; }
void set24HourClockFlag(int onoff) { s24HourClock = onoff; }

const char* getTimeZone(void) { return sTimeZone[0] != '\0' ? sTimeZone : nullptr; }

// "/usr/share/zoneinfo/Europe/Berlin" has the slash at index 19, behind the folder, so the copy
// starts at 20 with "Europe/Berlin". The folder alone gives empty text, which means no zone. zone
// must not be null.
void setTimeZone(const char* zone) {
    const char* folder = strstr(zone, kZoneInfoFolder);
    if (folder) {
        // Skip the folder and the slash behind it, but never past the text.
        const char* behind = folder + strlen(kZoneInfoFolder);
        zone = *behind != '\0' ? behind + 1 : behind;
    }
    copyTimeZone(zone);
}

}  // extern "C"
