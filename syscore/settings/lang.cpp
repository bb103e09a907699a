/*
 * Holds the model's feature switches, the current language and the font name that goes with it.
 * loadSystemFunction overwrites the built-in switch values with those found in a JSON file, and
 * the getters return the result. setSystemLanguage stores the language and sets LANG but leaves
 * the font alone; init_lang_font has to run afterwards to make FONT_PATH follow. This state is
 * global and unlocked, so it is best set up before other threads read it.
 */
#include "lang.h"

#include <cjson/cJSON.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "file_reader.h"
#include "shared_files.h"
#include "zorvik_logger.h"

extern "C" {
const char* FONT_PATH = "regular.ttf";
}

namespace {

const char kCardFeaturesPath[] = "/mnt/SDCARD/features.json";
const char kBuiltInFeaturesPath[] = "/usr/zorvik/features.json";
const char kDefaultLanguage[] = "en.lang";

// These values stand when no file opens, when it does not parse, or when a member is missing or
// not a number.
int sBluetoothEnable = 0;
int sSuspendEnable = 1;
int sEnableBatteryTemp = 0;
// Static storage starts as zeros, so the name is empty until one is set, and getSystemLanguage
// then gives the default.
char sSystemLanguage[64];

struct LanguageLocale {
    const char* language;
    const char* langEntry;  // constant: putenv keeps the pointer
};

const LanguageLocale kLocales[] = {
    {"en.lang", "LANG=en_US.UTF8"}, {"ch.lang", "LANG=zh_CN.UTF8"}, {"es.lang", "LANG=es_ES.UTF8"},
    {"pt.lang", "LANG=pt_BR.UTF8"}, {"jp.lang", "LANG=ja_JP.UTF8"}, {"ko.lang", "LANG=ko_KR.UTF8"},
};

// Languages whose letters the smaller font covers.
const char* const kRegularFontLanguages[] = {
    "en.lang", "ch.lang", "es.lang", "pt.lang", "it.lang", "fr.lang", "de.lang",
};

// Creates the flag or renews its time stamp, as touch(1) does.
void touchStayAwake() {
    int fd = open(kStayAwakeFlag, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // Opening an existing file does not change its times; a null time argument sets them to now.
    futimens(fd, nullptr);
    close(fd);
}

void takeSwitch(const cJSON* features, const char* name, int* variable) {
    const cJSON* member = cJSON_GetObjectItem(features, name);
    // A JSON true or false is not a number and leaves the variable as it was; the switches must be
    // written as 0 or 1.
    if (cJSON_IsNumber(member)) *variable = member->valueint;
}

void readFeatures(FILE* file) {
    char* content = nullptr;
    if (loadContent("features.json", file, &content) == 0) {
        if (cJSON* features = cJSON_Parse(content)) {
            takeSwitch(features, "bluetooth", &sBluetoothEnable);
            const cJSON* suspend = cJSON_GetObjectItem(features, "suspend");
            if (cJSON_IsNumber(suspend)) {
                sSuspendEnable = suspend->valueint;
                // A suspend value of 0 also raises the stay-awake flag file. Another value does
                // not remove a flag that is already there.
                if (sSuspendEnable == 0) touchStayAwake();
            }
            takeSwitch(features, "battemp", &sEnableBatteryTemp);
            cJSON_Delete(features);
        }
    }
    // content starts as null, so this is also correct when loading failed before allocating.
    free(content);
}

}  // namespace

extern "C" void loadSystemFunction(void) {
    FILE* file = openDataFile(kCardFeaturesPath);
    // The choice is made on opening alone: a card file that opens but does not parse leaves the
    // defaults and does not lead to the built-in file.
    if (!file) file = openDataFile(kBuiltInFeaturesPath);
    if (!file) return;
    readFeatures(file);
    fclose(file);
}

extern "C" int isBluetoothEanbled(void) { return sBluetoothEnable; }
extern "C" int isSuspendEnabled(void) { return sSuspendEnable; }
extern "C" int isBatteryTempEnabled(void) { return sEnableBatteryTemp; }

extern "C" void setSystemLanguage(const char* desc) {
    // A name longer than 63 characters is cut to fit, with its terminator.
    snprintf(sSystemLanguage, sizeof sSystemLanguage, "%s", desc);
    for (const LanguageLocale& locale : kLocales) {
        if (strcasecmp(desc, locale.language) == 0) {
            // A language without an entry, such as "it.lang", leaves LANG at its previous value.
            putenv(const_cast<char*>(locale.langEntry));
            return;
        }
    }
}

extern "C" const char* getSystemLanguage(void) {
    return sSystemLanguage[0] != '\0' ? sSystemLanguage : kDefaultLanguage;
}

extern "C" void init_lang_font(void) {
    const char* language = getSystemLanguage();
    // The full font is the fallback: "jp.lang" is in no list entry and keeps it, as does an
    // unknown language.
    FONT_PATH = "full.ttf";
    for (const char* regular : kRegularFontLanguages) {
        if (strcasecmp(language, regular) == 0) {
            FONT_PATH = "regular.ttf";
            break;
        }
    }
    tprintf("%s, lang=%s font=%s\n", "init_lang_font", language, FONT_PATH);
}
