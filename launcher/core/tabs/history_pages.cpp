/*
 * Turns stored history entries into rows that launch something, and takes rows away again. Both
 * create functions work alike: each entry is brought into one common form, resolve looks it up in
 * the catalogue lists, a set of identities filters the repeats, and the remaining action goes into
 * a new row. The favourites start as lines of JSON text, the recent entries as records of
 * gRecentList. A favourites row keeps its source line, which dropRemovedFavourites later uses to
 * find the line in the file.
 */
#include "history_pages.h"

#include "app_action.h"
#include "app_items.h"
#include "catalogue_lists.h"
#include "emu_action.h"
#include "emu_items.h"
#include "favourites.h"
#include "file_reader.h"
#include "lang.h"
#include "recent_list.h"
#include "text_menu.h"
#include "titledb.h"
#include "window_types.h"
#include "zorvik_logger.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

namespace {

// The tuple gives std::set its ordering. Label and picture path are not part of it, so two entries
// that differ only in their label count as the same game.
typedef std::tuple<int, std::string, std::string> Identity;

// The common form of a favourites line and a recent record, so that resolve can serve both pages.
struct Entry {
    int type;
    std::string label;
    std::string launch;
    std::string rompath;
    std::string imgpath;
};

TextMenu* newHistoryPage() {
    auto* page = new TextMenu("skin/list-item-2line-long-bg-f.png", "skin/list-item-2line-long-bg-n.png", 5, 8);
    SDL_Rect rect = {0, 80, 1280, 580};
    page->updateRectAndNum(rect, 5);
    page->setDrawNum(false);
    page->setDrawThumb(false);
    page->mDrawItemThumb = true;
    page->mEmptyTextInRect = true;
    return page;
}

// The shown title of a ROM: an arcade set's name becomes its title.
std::string romTitle(const EmuItem& emu, const std::string& label) {
    if (!emu.shortname) return label;
    const char* lang = getSystemLanguage();
    // A null or empty language falls back to en.lang, and a name without a known title keeps its
    // label.
    const char* title = GetGameName(lang && *lang ? lang : "en.lang", label.c_str());
    return title ? title : label;
}

// The action of an entry and its row text; null when the entry names
// nothing of the catalogue.
Action* resolve(const Entry& entry, std::string& text) {
    text = entry.label;
    if (entry.type == MENU_APPS || entry.type == MENU_PORTS) {
        // The action gets the address of the element inside the catalogue vector, which is valid
        // only until that vector is cleared or reallocated.
        std::vector<AppItem>& list = entry.type == MENU_APPS ? gAppList : gPortList;
        int i = findAppIdx(list, entry.launch.c_str());
        return i >= 0 ? new AppAction(entry.type, &list[i], true) : nullptr;
    }
    EmuItem* emu = nullptr;
    if (entry.type == MENU_EMU_ROMS || entry.type == MENU_SEARCH_EMU) {
        emu = findEmuByLaunch(entry.launch);
    } else if (entry.type >= MENU_ARCADE && entry.type <= MENU_PS) {
        // The built-in emulators are found by position and not by launch path: MENU_ARCADE is
        // index 0, the next type index 1. The list may be shorter than the range of types, so the
        // index is checked as well.
        size_t index = static_cast<size_t>(entry.type - MENU_ARCADE);
        if (index < gBuiltInEmuList.size()) emu = &gBuiltInEmuList[index];
    }
    if (!emu) return nullptr;
    text = romTitle(*emu, entry.label);
    return new EmuAction(emu, text.c_str(), entry.rompath.c_str(), entry.imgpath.c_str(), entry.type, true, 0, -1);
}

// A missing key or a value that is not a string gives an empty string. The result is a copy and
// outlives the parsed object.
std::string textOf(cJSON* object, const char* key) {
    cJSON* item = cJSON_GetObjectItem(object, key);
    return cJSON_IsString(item) ? item->valuestring : "";
}

}  // namespace

TextMenu* create_favourite_menu() {
    FILE* probe = openDataFile(kFavouritesFile);
    tprintf("create favourite %s, file=%p\n", kFavouritesFile, static_cast<void*>(probe));
    if (!probe) return nullptr;
    fclose(probe);
    std::vector<std::string> lines;
    if (readFavouriteLines(lines) != 0) return nullptr;
    TextMenu* page = newHistoryPage();
    std::set<Identity> seen;
    std::vector<size_t> repeated;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A malformed line parses to null. The cJSON lookups and checks accept null, so such a
        // line ends in the skip branch below and stays in the file.
        cJSON* json = cJSON_Parse(lines[i].c_str());
        cJSON* label = cJSON_GetObjectItem(json, "label");
        cJSON* launch = cJSON_GetObjectItem(json, "launch");
        if (!cJSON_IsString(label) || !cJSON_IsString(launch)) {
            cJSON_Delete(json);
            continue;
        }
        cJSON* type = cJSON_GetObjectItem(json, "type");
        // The value strings belong to the parsed object, so everything needed is copied before
        // cJSON_Delete. A missing type counts as 0.
        Entry entry = {cJSON_IsNumber(type) ? type->valueint : 0, label->valuestring, launch->valuestring,
                       textOf(json, "rompath"), textOf(json, "imgpath")};
        cJSON* sublabel = cJSON_GetObjectItem(json, "sublabel");
        std::string subtext = cJSON_IsString(sublabel) ? sublabel->valuestring : "";
        const bool hasSub = cJSON_IsString(sublabel);
        cJSON_Delete(json);
        tprintf("favourite menu %s %d %s\n", entry.label.c_str(), entry.type, entry.launch.c_str());
        std::string text;
        // Resolving comes before the repeat check, so an entry that names nothing is neither
        // remembered as seen nor listed as repeated, and its line is kept.
        Action* action = resolve(entry, text);
        if (!action) {
            tprintf("invalid favorite menu type %d, launch %s\n", entry.type, entry.launch.c_str());
            continue;
        }
        if (!seen.insert(Identity(entry.type, entry.launch, entry.rompath)).second) {
            tprintf("%s is repeat\n", lines[i].c_str());
            repeated.push_back(i);
            // No row took this action over, so it is deleted here.
            delete action;
            continue;
        }
        auto* row = new FavouriteRow(text.c_str(), action, lines[i]);
        row->favourite = true;
        row->havesubtext = hasSub;
        row->subtext = subtext;
        page->mItemList.push_back(row);
    }
    // The positions count lines as they were read, so the file is changed once, after the loop.
    if (!repeated.empty()) {
        tprintf("need to format favourit file\n");
        dropFavouriteLines(repeated);
    }
    return page;
}

TextMenu* create_recentlist_menu() {
    if (gRecentList.empty()) return nullptr;
    TextMenu* page = newHistoryPage();
    // Opened once for all rows; if it cannot be opened, no row is marked as a favourite.
    FILE* favourites = openDataFile(kFavouritesFile);
    std::set<Identity> seen;
    for (const RecentItem& item : gRecentList) {
        tprintf("recent list %s %d\n", item.label.c_str(), item.type);
        Entry entry = {item.type, item.label, item.launch, item.rompath, item.imgpath};
        std::string text;
        Action* action = resolve(entry, text);
        if (!action) {
            tprintf("invalid recentlist type %d, launch %s\n", item.type, item.launch.c_str());
            continue;
        }
        // Repeats are only left off the page; gRecentList itself is not changed.
        if (!seen.insert(Identity(entry.type, entry.launch, entry.rompath)).second) {
            delete action;
            continue;
        }
        auto* row = new TextMenuItem(text.c_str(), action, true);
        row->favourite = favourites && !item.rompath.empty() && isFavourite(favourites, item.rompath.c_str());
        page->mItemList.push_back(row);
    }
    if (favourites) fclose(favourites);
    tprintf("%d items added\n", page->getListNum());
    return page;
}

int dropRemovedFavourites(TextMenu* page) {
    std::vector<std::string> gone;
    int removed = 0;
    // Going from the last row to the first keeps the indexes still to be visited valid after a
    // removal.
    for (int i = page->getListNum() - 1; i >= 0; --i) {
        auto* row = static_cast<TextMenuItem*>(page->getItemByIndex(i));
        if (!row->removed) continue;
        tprintf("refresh %s removed %d\n", row->label.c_str(), 1);
        // The line is copied before the row leaves the page. Rows of other kinds have no line, and
        // if only those went, the file is not touched.
        if (auto* favourite = dynamic_cast<FavouriteRow*>(row)) gone.push_back(favourite->line);
        page->removeItem(i);
        ++removed;
    }
    if (gone.empty()) return removed;
    std::vector<std::string> lines;
    std::vector<size_t> positions;
    if (readFavouriteLines(lines) == 0) {
        for (size_t i = 0; i < lines.size(); ++i) {
            // Lines are matched by their exact text, and each match uses up one entry of gone.
            // With gone {A} and the lines A, B, A, only position 0 is dropped.
            auto hit = std::find(gone.begin(), gone.end(), lines[i]);
            if (hit == gone.end()) continue;
            positions.push_back(i);
            gone.erase(hit);
        }
        dropFavouriteLines(positions);
    }
    return removed;
}
