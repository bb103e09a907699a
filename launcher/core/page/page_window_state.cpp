// The page window's keys in the saved window stack.
#include "catalogue_records.h"
#include "emu_items.h"
#include "page_window.h"
#include "window_types.h"
#include "zorvik_listmenu.h"

namespace {

// cJSON_IsNumber is false for null, so a missing key counts as no number.
bool numbers(cJSON* a, cJSON* b, cJSON* c) { return cJSON_IsNumber(a) && cJSON_IsNumber(b) && cJSON_IsNumber(c); }

}  // namespace

// The search text is taken from the list and not from mSearchText, so what is saved is the text
// the list holds now. Without a list neither position nor search text is written.
void MenuWindow::saveState(cJSON* json2save) {
    if (mMenu) {
        cJSON_AddNumberToObject(json2save, "currpos", mMenu->mCurrentPos);
        cJSON_AddNumberToObject(json2save, "pagestart", mMenu->mPageStartPos);
        cJSON_AddNumberToObject(json2save, "pageend", mMenu->mPageEndPos);
    }
    if (mType == MENU_EMU_ROMS && mData) cJSON_AddStringToObject(json2save, "emulaunch", emu()->launch.c_str());
    // A one-character sub-folder is a folder too.
    if (!mSubPath.empty()) cJSON_AddStringToObject(json2save, "ppath", mSubPath.c_str());
    if (mMenu && !mMenu->mSearchStr.empty()) cJSON_AddStringToObject(json2save, "searchstr", mMenu->mSearchStr.c_str());
}

// Only fills fields; the list is built from them later, in init. The three position numbers are
// taken together or not at all, so a partly saved position leaves the earlier values.
int MenuWindow::restoreState(cJSON* jsonloaded) {
    cJSON* pos = cJSON_GetObjectItem(jsonloaded, "currpos");
    cJSON* start = cJSON_GetObjectItem(jsonloaded, "pagestart");
    cJSON* end = cJSON_GetObjectItem(jsonloaded, "pageend");
    if (numbers(pos, start, end)) {
        mRestorePos = pos->valueint;
        mRestorePageStart = start->valueint;
        mRestorePageEnd = end->valueint;
    }
    // Without this key mData stays as it was. With a key that matches no emulator mData becomes
    // null, and the ROM list builder then returns no page.
    if (cJSON* launch = cJSON_GetObjectItem(jsonloaded, "emulaunch")) {
        EmuItem* found = cJSON_IsString(launch) ? findEmuByLaunch(launch->valuestring) : nullptr;
        mData = found;
        if (found) takeBackground(*found);
        // The list opened from its icon had the emulator's label for title;
        // the saved title index of a label is none.
        if (found && mTitleStrIdx < 0 && mTitleText.empty()) mTitleText = found->label;
    }
    cJSON* subPath = cJSON_GetObjectItem(jsonloaded, "ppath");
    if (cJSON_IsString(subPath)) {
        mSubPath = subPath->valuestring;
        // Comes after the emulator's label on purpose: inside a sub-folder the title is the
        // folder's path, which replaces the label set above.
        mTitleText = mSubPath;
    }
    cJSON* search = cJSON_GetObjectItem(jsonloaded, "searchstr");
    if (cJSON_IsString(search)) mSearchText = search->valuestring;
    return 0;
}
