/*
 * Moves the system settings between the settings document, the shared slots behind KeyShmInfo and
 * variables of this process. Loading hands each member to a loader that decides what an absent or
 * unfit value becomes; without a document the defaults are set. Saving builds a new document from
 * the current values, so a load has to come first or the initial values are written.
 * saveOneItemInSystemState instead edits the document on disk and touches neither slots nor
 * variables.
 */
#include "system_state.h"

#include <cjson/cJSON.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "system_json_file.h"
#include "zorvik_logger.h"

extern "C" {
// Null or a heap copy: replaceStoreUrl frees it, so a literal must never be stored here.
char* gStoreUrl = nullptr;
}

namespace {

// Stands until a document or setWifiFlag decides; getWifiFlag hands the -1 on to its caller.
const int kWifiUnset = -1;
const char kZoneInfoFolder[] = "/usr/share/zoneinfo";

int sWifiEnable = kWifiUnset;
int sHostApEnable = 0;
int sBluetoothOpened = 0;
int sSyncTimeFromNetwork = 1;
int s24HourClock = 1;
// Empty means no zone: getTimeZone then returns null and a save leaves the member out.
char sTimeZone[256];

// Ties a member's key to its slot, so that loading and saving agree on the name. Whether minimum
// and maximum count depends on the loader the row is given to.
struct RangedSlot {
    const char* key;
    MonitorValue slot;
    int minimum;
    int maximum;
    int fallback;
};

// Slots whose number must lie in a range; outside it the fallback loads.
const RangedSlot kVolume = {"vol", MONITOR_VOLUME, 0, 20, 14};
const RangedSlot kKeymap = {"keymap", MONITOR_KEYMAP, 0, 1, 0};
const RangedSlot kBgmVolume = {"bgmvol", MONITOR_BGM_VOLUME, 0, 20, 10};
const RangedSlot kBrightness = {"brightness", MONITOR_BRIGHTNESS, 0, 10, 6};
// The maximum is the largest int, so among numbers only a negative one falls back to 0.
const RangedSlot kCpuFreq = {"cpufreq", MONITOR_CPU_FREQ, 0, 0x7FFFFFFF, 0};
const RangedSlot kRumbleLevel = {"rumblelevel", MONITOR_RUMBLE_LEVEL, 0, 5, 4};
// Slots taken as they are, or folded to 0/1.
const RangedSlot kLedValue = {"ledvalue", MONITOR_LED_BRIGHTNESS, 0, 0, 4};
// loadUncheckedSlot never looks at the range, so a stored 600 loads as 600 despite the 0 and 0
// here.
const RangedSlot kDimTime = {"dimtime", MONITOR_DIM_TIME, 0, 0, 300};
const RangedSlot kMute = {"mute", MONITOR_MUTE, 0, 1, 0};
const RangedSlot kNetplay = {"netplay", MONITOR_NETPLAY_MODE, 0, 1, 0};
const RangedSlot kLedSwitch = {"ledswitch", MONITOR_LED_SWITCH, 0, 1, 1};
const RangedSlot kMenuStyleL1 = {"menustylel1", MONITOR_MENULIST_STYLE_L1, 0, 1, 0};
const RangedSlot kMenuStyleL2 = {"menustylel2", MONITOR_MENULIST_STYLE_L2, 0, 1, 0};

// An absent key and a member of another type both give null, as cJSON_IsNumber accepts null:
// "vol": "14" counts as absent. The result belongs to the document.
const cJSON* numberMember(const cJSON* document, const char* key) {
    const cJSON* member = cJSON_GetObjectItem(document, key);
    return cJSON_IsNumber(member) ? member : nullptr;
}

// The text is borrowed from the document and ends with it, so whoever keeps it must copy it.
const char* stringMember(const cJSON* document, const char* key) {
    const cJSON* member = cJSON_GetObjectItem(document, key);
    return cJSON_IsString(member) ? member->valuestring : nullptr;
}

// A number out of range is replaced, not clamped: "vol" 25 lies outside 0 to 20 and loads as 14,
// not as 20.
void loadRangedSlot(KeyShmInfo* shminfo, const cJSON* document, const RangedSlot& item) {
    const cJSON* member = numberMember(document, item.key);
    int value = item.fallback;
    if (member && member->valueint >= item.minimum && member->valueint <= item.maximum) value = member->valueint;
    SetKeyShm(shminfo, item.slot, value);
}

void loadUncheckedSlot(KeyShmInfo* shminfo, const cJSON* document, const RangedSlot& item) {
    const cJSON* member = numberMember(document, item.key);
    SetKeyShm(shminfo, item.slot, member ? member->valueint : item.fallback);
}

// A number other than 0 loads as 1, a negative one too. The fallback serves an absent member, so a
// document without "ledswitch" turns that slot on.
void loadSwitchSlot(KeyShmInfo* shminfo, const cJSON* document, const RangedSlot& item) {
    const cJSON* member = numberMember(document, item.key);
    SetKeyShm(shminfo, item.slot, member ? (member->valueint != 0) : item.fallback);
}

// An absent switch keeps the variable's value.
void loadSwitchVariable(const cJSON* document, const char* key, int* variable) {
    if (const cJSON* member = numberMember(document, key)) *variable = member->valueint != 0;
}

// Without the member the setter is not called and the current colour value stays.
void loadColor(const cJSON* document, const char* key, void (*setter)(int)) {
    if (const cJSON* member = numberMember(document, key)) setter(member->valueint);
}

// A heap copy of the "theme" member when that folder exists, else null.
char* existingThemeFolder(const cJSON* document) {
    const char* theme = stringMember(document, "theme");
    return theme && access(theme, F_OK) == 0 ? strdup(theme) : nullptr;
}

// The old copy goes before the new one is made, so url must not point into gStoreUrl.
void replaceStoreUrl(const char* url) {
    free(gStoreUrl);
    gStoreUrl = url ? strdup(url) : nullptr;
}

// Cuts a longer name to 255 characters and always terminates it.
void copyTimeZone(const char* zone) { snprintf(sTimeZone, sizeof sTimeZone, "%s", zone); }

void loadDocument(KeyShmInfo* shminfo, const cJSON* document, char** themepath) {
    loadRangedSlot(shminfo, document, kVolume);
    loadRangedSlot(shminfo, document, kKeymap);
    loadSwitchSlot(shminfo, document, kMute);
    loadRangedSlot(shminfo, document, kBgmVolume);
    loadRangedSlot(shminfo, document, kBrightness);
    if (const char* language = stringMember(document, "language")) setSystemLanguage(language);
    // Null is stored here when the folder is gone. Without a document loadSystemState leaves
    // *themepath alone, so the caller sets it beforehand; a text stored here is the caller's to
    // free.
    if (themepath) *themepath = existingThemeFolder(document);
    loadSwitchSlot(shminfo, document, kNetplay);
    loadSwitchVariable(document, "wifi", &sWifiEnable);
    loadSwitchVariable(document, "hostap", &sHostApEnable);
    loadSwitchVariable(document, "bluetooth", &sBluetoothOpened);
    loadRangedSlot(shminfo, document, kCpuFreq);
    loadSwitchSlot(shminfo, document, kLedSwitch);
    loadUncheckedSlot(shminfo, document, kLedValue);
    loadSwitchSlot(shminfo, document, kMenuStyleL1);
    loadSwitchSlot(shminfo, document, kMenuStyleL2);
    loadRangedSlot(shminfo, document, kRumbleLevel);
    loadUncheckedSlot(shminfo, document, kDimTime);
    // An absent member clears the address, unlike the switch variables, which keep their value.
    replaceStoreUrl(stringMember(document, "storeurl"));
    loadSwitchVariable(document, "usenetworktime", &sSyncTimeFromNetwork);
    loadSwitchVariable(document, "24hourclock", &s24HourClock);
    if (const char* zone = stringMember(document, "timezone")) copyTimeZone(zone);
    loadColor(document, "colortemperature", setColorTemperature);
    loadColor(document, "colorbrightness", setColorBrightness);
    loadColor(document, "colorcontrast", setContrast);
    loadColor(document, "colorsaturation", setSaturation);
}

void loadDefaults(KeyShmInfo* shminfo) {
    // A new slot needs its row here as well, or it keeps its old number when no document can be
    // read.
    const RangedSlot* slots[] = {&kVolume,      &kKeymap,      &kMute,      &kBgmVolume, &kBrightness,
                                 &kNetplay,     &kCpuFreq,     &kLedSwitch, &kLedValue,  &kMenuStyleL1,
                                 &kMenuStyleL2, &kRumbleLevel, &kDimTime};
    for (const RangedSlot* item : slots) SetKeyShm(shminfo, item->slot, item->fallback);
    sTimeZone[0] = '\0';
    sBluetoothOpened = 0;
    sHostApEnable = 0;
    sSyncTimeFromNetwork = 1;
    s24HourClock = 1;
    // Off rather than unset, so getWifiFlag gives 0 after a start without a document.
    sWifiEnable = 0;
    replaceStoreUrl(nullptr);
    restoreColorBrightness();
    restoreContrast();
    restoreColorTemperature();
    restoreSaturation();
}

// Adds members in file order; remembers whether every one was created.
class DocumentBuilder {
public:
    // A null document counts as incomplete from the start. The first failed add stops the later
    // ones, so callers add everything and ask complete() once.
    explicit DocumentBuilder(cJSON* document) : mDocument(document), mComplete(document != nullptr) {}

    void number(const char* key, int value) {
        if (mComplete && !cJSON_AddNumberToObject(mDocument, key, value)) mComplete = false;
    }
    void slot(KeyShmInfo* shminfo, const RangedSlot& item) { number(item.key, GetKeyShm(shminfo, item.slot)); }
    void text(const char* key, const char* value) {
        if (mComplete && !cJSON_AddStringToObject(mDocument, key, value)) mComplete = false;
    }
    bool complete() const { return mComplete; }

private:
    cJSON* mDocument;
    bool mComplete;
};

void buildDocument(DocumentBuilder& out, KeyShmInfo* shminfo, const char* themepath) {
    out.slot(shminfo, kVolume);
    out.slot(shminfo, kKeymap);
    // Folded to 0 or 1, the way loadSwitchSlot reads it back.
    out.number("mute", GetKeyShm(shminfo, MONITOR_MUTE) != 0);
    out.slot(shminfo, kBgmVolume);
    out.slot(shminfo, kBrightness);
    out.text("language", getSystemLanguage());
    // Left out when there is none; the next load then yields a null theme.
    if (themepath) out.text("theme", themepath);
    out.number("hostap", sHostApEnable);
    out.slot(shminfo, kNetplay);
    // Never set is off: saved as -1 it would reload as on.
    out.number("wifi", sWifiEnable == kWifiUnset ? 0 : sWifiEnable);
    out.slot(shminfo, kCpuFreq);
    out.slot(shminfo, kLedSwitch);
    out.slot(shminfo, kLedValue);
    out.slot(shminfo, kMenuStyleL1);
    out.slot(shminfo, kMenuStyleL2);
    if (gStoreUrl) out.text("storeurl", gStoreUrl);
    out.number("bluetooth", sBluetoothOpened);
    out.number("usenetworktime", sSyncTimeFromNetwork);
    out.number("24hourclock", s24HourClock);
    if (sTimeZone[0] != '\0') out.text("timezone", sTimeZone);
    out.slot(shminfo, kRumbleLevel);
    out.slot(shminfo, kDimTime);
    out.number("colorbrightness", getColorBrightness());
    out.number("colorcontrast", getContrast());
    out.number("colortemperature", getColorTemperature());
    out.number("colorsaturation", getSaturation());
}

}  // namespace

extern "C" {

void loadSystemState(KeyShmInfo* shminfo, char** themepath) {
    cJSON* document = readSystemJson();
    if (!document) {
        loadDefaults(shminfo);
        return;
    }
    loadDocument(shminfo, document, themepath);
    // The theme, the store address and the zone were copied above, so they outlive the document.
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
    // An incomplete document is never written: the members it lacks would be lost from the file.
    char* text = builder.complete() ? cJSON_Print(document) : nullptr;
    cJSON_Delete(document);
    if (!text) return;
    int written = writeSystemJsonText(text);
    free(text);
    if (written != 0) {
        tprintf("open %s fail\n", SYSTEM_JSON_PATH);
        return;
    }
    // Asks the kernel to write its cached data out, so that a power-off soon after does not lose
    // the settings.
    sync();
}

int saveOneItemInSystemState(const char* name, int value) {
    // Refused without a readable document: a new one holding this member alone would leave the
    // other settings to their fallbacks at the next load.
    cJSON* document = readSystemJson();
    if (!document) {
        tprintf("parse json %s fail while save %s\n", SYSTEM_JSON_PATH, name);
        return -1;
    }
    // Adding appends even when the key exists, and a lookup finds the first match: with "vol" 14
    // left in place, a new 9 would never be read. Deleting an absent name does nothing.
    cJSON_DeleteItemFromObject(document, name);
    char* text = cJSON_AddNumberToObject(document, name, value) ? cJSON_Print(document) : nullptr;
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

// Reads the theme alone, leaving slots and variables as they are. Without a document *themepath is
// not written.
void loadThemeInfo(char** themepath) {
    cJSON* document = readSystemJson();
    if (!document) return;
    if (themepath) *themepath = existingThemeFolder(document);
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

// On needs both the setting and the radio's own answer. A save writes sBluetoothOpened alone, so a
// radio that is down does not switch the setting off.
int getBluetoothFlag(void) { return sBluetoothOpened && isBluetoothEanbled() ? 1 : 0; }
void setBluetoothFlag(int onoff) { sBluetoothOpened = onoff; }

int getSyncTimeFromNetworkFlag(void) { return sSyncTimeFromNetwork; }
void setSyncTimeFromNetworkFlag(int onoff) { sSyncTimeFromNetwork = onoff; }

int get24HourClockFlag(void) { return s24HourClock; }
void set24HourClockFlag(int onoff) { s24HourClock = onoff; }

// Points into the static buffer, so the text changes with the next zone set or load.
const char* getTimeZone(void) { return sTimeZone[0] != '\0' ? sTimeZone : nullptr; }

// Takes a path or a bare name, not null: "/usr/share/zoneinfo/Europe/Paris" is stored as
// "Europe/Paris", and "Europe/Paris" stays as it is. The folder alone gives an empty text, which
// means no zone.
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
