/*
 * Drives settings pages without a user, reads back what they show and save, and builds the folders
 * that themes and languages are loaded from. The page helpers work on a live page: a key goes in
 * as a pushed event, and the rows come out as plain strings made from the row objects, so a test
 * can compare whole lists. The folder builders link installed files into test folders and write
 * only what differs, such as the German strings or a one-colour background.
 */
#include "settings_fixture.h"

#include "devsim.h"
#include "langutil.h"
#include "page_frame.h"
#include "setting_rows.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "zorvik_event.h"

#include <cjson/cJSON.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settingstest {

namespace {

constexpr char kInstalledRes[] = "/usr/zorvik/res";

// Every string keeps its default text except the power-off one, so that one shows whether the
// German file is in use. The keys are the string numbers in decimal.
std::string germanFile(bool withFlag) {
    cJSON* json = cJSON_CreateObject();
    cJSON_AddStringToObject(json, "lang", "Deutsch");
    if (withFlag) cJSON_AddStringToObject(json, "icon", "flag-de.png");
    for (int i = 0; i < LANG_STR_COUNT; ++i) {
        const std::string text = i == STRING_POWER_OFF ? "Ausschalten" : gDefaultStrs[i];
        cJSON_AddStringToObject(json, std::to_string(i).c_str(), text.c_str());
    }
    char* printed = cJSON_Print(json);
    std::string out = printed;
    cJSON_free(printed);
    cJSON_Delete(json);
    return out;
}

// Links every entry of from into to.
void linkEntries(const std::string& from, const std::string& to) {
    // The folder itself is real and only its entries are links, so a file added later, such as the
    // flag, does not land in the source folder.
    mkdir(to.c_str(), 0755);
    if (DIR* dir = opendir(from.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") symlink((from + "/" + name).c_str(), (to + "/" + name).c_str());
        }
        closedir(dir);
    }
}

}  // namespace

PageHost::~PageHost() { delete mPage; }

int PageHost::eventHandling() {
    const int code = mPage->eventHandling();
    return code == EVENT_CLOSE_WINDOW ? EVENT_POP_WINDOW : code;
}

void PageHost::draw() {
    draw_back(getLangStr(mTitleStrIdx), mType, "", "", "");
    mPage->draw();
}

std::string stored(const std::string& key) {
    devsim::RunResult run = devsim::runProgram({"/usr/zorvik/bin/jsonprop", key});
    return run.status == 0 ? run.out : "(status " + std::to_string(run.status) + ")";
}

std::string rowText(SettingMenu& page, int index) {
    ItemDrawable* row = page.rowAt(index);
    if (auto* value = dynamic_cast<SettingValueItem*>(row)) {
        return std::string(getLangStr(value->mLabelIdx)) + "=" +
               (value->mValueChanger ? value->mValueChanger->getShowValue() : "");
    }
    if (auto* toggle = dynamic_cast<SettingSwitchItem*>(row)) {
        return std::string(getLangStr(toggle->mLabelIdx)) + "=" + (toggle->mSwitchHandler->getValue() ? "on" : "off");
    }
    if (auto* label = dynamic_cast<SettingItem*>(row)) {
        // A negative index means the label is literal text, as in the theme page's rows.
        const std::string text = label->mLabelIdx >= 0 ? getLangStr(label->mLabelIdx) : label->mLabelStr;
        return label->mValue.empty() ? text : text + "=" + label->mValue;
    }
    if (auto* icon = dynamic_cast<SettingIconItem*>(row)) return icon->mLabelStr + (icon->mIcon ? "+flag" : "");
    return "?";
}

std::vector<std::string> rowsOf(SettingMenu& page) {
    std::vector<std::string> rows;
    for (int i = 0; i < page.getListNum(); ++i) rows.push_back(rowText(page, i));
    return rows;
}

int press(SettingMenu& page, int code) {
    // An event left from an earlier step could otherwise be handled in place of this key.
    uitest::drainEvents();
    uitest::pushCode(code);
    return page.eventHandling();
}

std::string enterTwoLanguageFolder(const std::string& appRoot, bool withFlag) {
    const std::string res = appRoot + "-res";
    // symlink does not replace an existing name, so leftovers of an earlier run go first; an old
    // flag picture would also stay when withFlag is false.
    devsim::removePath(res);
    mkdir(res.c_str(), 0755);
    for (const char* entry : {"full.ttf", "regular.ttf", "sound"})
        symlink((std::string(kInstalledRes) + "/" + entry).c_str(), (res + "/" + entry).c_str());
    linkEntries(std::string(kInstalledRes) + "/skin", res + "/skin");
    if (withFlag) uitest::writePng(res + "/skin/flag-de.png", 120, 80, 4, 0xFFFFCC00);
    mkdir((res + "/lang").c_str(), 0755);
    symlink((std::string(kInstalledRes) + "/lang/en.lang").c_str(), (res + "/lang/en.lang").c_str());
    uitest::writeFile(res + "/lang/de.lang", germanFile(withFlag));
    uitest::enterAppFolder(appRoot, res);
    // Loading follows the folder change, so the languages come from this res folder and not from
    // the previous one.
    initLang();
    return res;
}

std::vector<ThemeItem> fixtureThemes(const std::string& root) {
    std::vector<ThemeItem> themes;
    const struct {
        const char* name;
        uint32_t argb;
    } kThemes[] = {{"Blue", 0xFF2040C0}, {"Green", 0xFF20A040}};
    for (const auto& fixture : kThemes) {
        ThemeItem theme = gDefaultTheme;
        theme.name = fixture.name;
        // The closing slash matters: file names are appended directly, and the theme page compares
        // this whole string with the current path.
        theme.folder = root + "/" + fixture.name + "/";
        devsim::makeFolders(theme.folder + "skin");
        uitest::writePng(theme.folder + "skin/bg.png", 1280, 720, 4, fixture.argb);
        for (const char* entry : {"full.ttf", "regular.ttf", "sound"})
            symlink((std::string(kInstalledRes) + "/" + entry).c_str(), (theme.folder + entry).c_str());
        themes.push_back(theme);
    }
    return themes;
}

}  // namespace settingstest
