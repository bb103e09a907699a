#include "ingame_texts.h"

#include "file_reader.h"
#include "utf8text.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Ids the library knows; the launcher's tables have one more.
constexpr int kTextCount = 196;
constexpr const char* kUnknownText = "wrongbeef";

}  // namespace

extern "C" {

char sBuf[128];

// The launcher's language files number their texts the same way.
const char* gDefaultStrs[kTextCount] = {
    /*   0 */ "Game",
    "Favorite",
    "App",
    "Arcade",
    "NEOGEO",
    "FC",
    "SFC",
    "GB",
    "GBA",
    "MD",
    /*  10 */ "GPSP",
    "SMS",
    "PS",
    "PCE",
    "Other",
    "Setting",
    "GAME INFO",
    "DEVICE INFO",
    /*  18 */ "Recent",
    "File",
    "ADC INFO",
    "EncDec Test",
    "Keymap",
    "Language",
    "Volume",
    /*  25 */ "BGM Volume",
    "Brightness",
    "Refresh Roms",
    "Factory Reset",
    "Flash Mode",
    /*  30 */ "Device Info",
    "Hardware Test",
    "ADC Info",
    "Status:",
    "Delay:",
    "OK Rate:",
    /*  36 */ "Fail Rate:",
    "STOPPED",
    "RUNNING",
    "ADC:",
    "Charging",
    "OTG",
    "Disconnected",
    /*  43 */ "Error",
    "favorite",
    "Cancel",
    "OK",
    "seconds",
    "in",
    "PLayList",
    "Clear",
    "Open",
    /*  52 */ "Remove",
    "Refresh",
    "Refresh Roms",
    "Add Favourite",
    "Upgrade",
    "Update system?",
    /*  58 */ "SD space low\n%dM left",
    "Mode",
    "Serial",
    "Version",
    "CPU",
    "%dMHz",
    "Memory",
    /*  65 */ "%dM",
    "SD Card",
    "Resume Default Setting",
    /*  68 */ "Resume all system\nsettings.TF card content\nwill not be deleted",
    /*  69 */ "refresh roms on TF card",
    "Reset",
    "default",
    "rotate90",
    "map3",
    "unknown",
    /*  75 */ "LOADING",
    "Loading",
    "Clear List",
    /*  78 */ "Clear recent game list,\nTF card content will\nnot be deleted",
    "Clear Favorite",
    /*  80 */ "Clear all game from this\nlist, TF card content will\nnot be deleted",
    /*  81 */ "Remove Favorite",
    /*  82 */ "Remove game from this\nlist, TF card content will\nnot be deleted",
    "Scan Games",
    /*  84 */ "GAMEINFO",
    "Create Cache",
    "Power off",
    "Power off in %d seconds",
    "OPEN",
    /*  89 */ "BACK",
    "NAV",
    "MENU",
    "Continue",
    "Save",
    "Load",
    "Volume",
    "Exit Game",
    /*  97 */ "Record %d/%d",
    "Empty",
    "No Thumb",
    "load fail",
    "save fail",
    "slot%d saved",
    /* 103 */ "Fullscreen",
    "On",
    "Off",
    "Remove ROM",
    "Remove ROM from this list?",
    "Theme",
    /* 109 */ "Default",
    "Delete",
    "WiFi",
    "Activity",
    "Connect",
    "Hotspot",
    "SSID",
    "Password",
    /* 117 */ "Bluetooth",
    "Netplay",
    "Reset Bluetooth Service",
    "Scanning",
    "No Device Found",
    /* 122 */ "Bluetooth Not Ready",
    "Put roms into following directory",
    "Bluetooth Reset",
    /* 125 */ "Hotspot is on",
    "Advanced Menu",
    "CPU Frequency",
    "Connected",
    "My Devices",
    /* 130 */ "Other Devices",
    "Info",
    "Input SSID",
    "Input Password",
    "Search",
    /* 135 */ "Fail to connect\nCheck your password\nOr reboot router",
    "Store",
    "Install",
    /* 138 */ "Uninstall",
    "LED",
    "Best",
    "Store Url",
    "Display",
    "System",
    "None",
    /* 145 */ "LED Brightness",
    "Reboot into Flash Mode",
    "IO Testing",
    "Exit",
    "Model Number",
    /* 150 */ "%d Game",
    "%d Games",
    "Adjust Joystick",
    "Left Joystick",
    "Right Joystick",
    /* 155 */ "Please rotate a few times according to the\nmaximum range",
    "Adjust Complete",
    /* 157 */ "Please press",
    "B-key",
    "to exit",
    "Linux Version",
    /* 161 */ "Do you want to save modification?",
    "Device Connected",
    "Connection Failed",
    /* 164 */ "Device Removed",
    "Remove device?",
    "Connect to device?",
    /* 167 */ "Scan devices failed\nplease turn off bluetooth headphone\nand try again",
    "Edit",
    /* 169 */ "UI Version",
    "Please release the joystick and let it sit for a while",
    /* 171 */ "Date And Time",
    "24-hour clock",
    "Network-provided Time",
    "Set Date",
    "Set Time",
    /* 176 */ "Time Zone",
    "Year",
    "Month",
    "Day",
    "Hour",
    "Minute",
    "Second",
    /* 183 */ "Change Password",
    "Forget",
    "Volume&Rumble",
    "Rumble",
    "Lock Screen Time",
    /* 188 */ "%d Minutes",
    "Never",
    "Turning off bluetooth",
    "Turning on bluetooth",
    /* 192 */ "Color Temperature",
    "Contrast",
    "Saturation",
    "Exposure",
};

cJSON* initShortLangJSON(const char* resourceFolder, const char* languageFileName) {
    snprintf(sBuf, sizeof sBuf, "%s/lang/%s.short", resourceFolder, languageFileName);
    FILE* file = fopen(sBuf, "r");
    if (!file) {
        printf("file %s not found\n", sBuf);
        return nullptr;
    }
    char* content = nullptr;
    cJSON* table = nullptr;
    if (loadContent(sBuf, file, &content) == 0) table = cJSON_Parse(content);
    free(content);
    fclose(file);
    return table;
}

const char* getLangInJSON(cJSON* table, int id) {
    if (id >= kTextCount) return kUnknownText;
    if (id < 0) return "";
    if (!table) return gDefaultStrs[id];
    snprintf(sBuf, sizeof sBuf, "%d", id);
    // The localised lookup also finds "<id>.<language file>" members.
    cJSON* member = cJSON_GetObjectItem(table, sBuf);
    if (cJSON_IsString(member) && member->valuestring) return member->valuestring;
    return gDefaultStrs[id];
}

void uninitShortLangJSON(cJSON* table) {
    if (table) cJSON_Delete(table);
}

}  // extern "C"

namespace ingame {

std::string formatSignature(const char* format) {
    std::string signature;
    for (const char* p = format; p && *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        // Flags, width, precision and argument positions up to the letter.
        while (*p && strchr("-+ #0123456789.*$'I", *p)) {
            if (*p == '*' || *p == '$') signature += *p;
            ++p;
        }
        while (*p && strchr("hlLqjzt", *p)) signature += *p++;
        if (!*p) {
            signature += '?';  // a dangling '%' matches nothing
            break;
        }
        signature += *p;
        signature += ' ';
    }
    return signature;
}

const char* getLangFormat(cJSON* table, int id) {
    const char* text = getLangInJSON(table, id);
    if (id < 0 || id >= kTextCount) return text;
    if (formatSignature(text) != formatSignature(gDefaultStrs[id])) return gDefaultStrs[id];
    return text;
}

}  // namespace ingame

namespace ingame {

size_t fitOnCharacters(const char* text, size_t maxBytes) {
    std::string_view view(text);
    size_t kept = 0;
    while (kept < view.size()) {
        size_t width = utf8text::widthAt(view, kept);
        if (kept + width > maxBytes) break;
        kept += width;
    }
    return kept;
}

}  // namespace ingame
