// A searched text list on the widget demo: titles in Chinese and Latin
// letters with their file names, filtered by a search text and drawn with
// the hit highlighted. R and L step through a few search texts, the way
// the keyboard would type them; B goes back.
#include "demo_list_window.h"
#include "list_rows.h"
#include "menu_actions.h"
#include "pinyin.h"
#include "text_menu.h"
#include "widget_pages.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Title {
    const char* label;
    const char* file;
    bool favourite;
};

const Title kTitles[] = {
    {"\xE8\xA1\x97\xE6\x9C\xBA\xE4\xB9\x8B\xE7\x8E\x8B", "kof.zip", false},  // 街机之王
    {"\xE6\x8B\xB3\xE7\x9A\x87"
     "97",
     "kof97.zip", false},                                                                // 拳皇97
    {"\xE8\xB6\x85\xE7\xBA\xA7\xE9\xA9\xAC\xE9\x87\x8C\xE5\xA5\xA5", "smb.nes", false},  // 超级马里奥
    {"Super Mario Bros.", "smb.nes", false},
    {"Street Fighter II", "sf2.zip", true},
    {"The Legend of Zelda", "zelda.nes", false},
    {"\xE5\xA1\x9E\xE5\xB0\x94\xE8\xBE\xBE\xE4\xBC\xA0\xE8\xAF\xB4", "zelda.nes", false},  // 塞尔达传说
    {"Contra", "contra.nes", false},
    {"\xE9\xAD\x82\xE6\x96\x97\xE7\xBD\x97", "contra.nes", false},  // 魂斗罗
    {"Metal Slug", "mslug.zip", false},
    {"\xE5\x90\x88\xE9\x87\x91\xE5\xBC\xB9\xE5\xA4\xB4", "mslug.zip", false},  // 合金弹头
    {"Tetris", "tetris.gb", false},
    {"The Adventures of a Very Long Title That Does Not Fit On One Row Of The List", "long.zip", true},
};

const char* const kSearches[] = {"", "jj", "mario", "mslug", "hdl"};
constexpr int kSearchCount = sizeof(kSearches) / sizeof(kSearches[0]);

std::string initials(const char* text) {
    char* made = GetPinyinInitials2(text);
    std::string result = made ? made : "";
    free(made);
    return result;
}

bool matches(const std::string& text, const std::string& pinyin, const char* search) {
    const char* hit = nullptr;
    int hitLen = 0;
    return PinyinStrstr(text.c_str(), pinyin.c_str(), search, &hit, &hitLen) == 0;
}

// The rows whose title or file name holds the search, as a search window
// over the ROM databases would list them.
TextMenu* searchRows(const char* search) {
    auto* rows = new TextMenu("skin/list-item-1line-sort-bg-f.png", "skin/list-item-1line-sort-bg-n.png", 6, 0);
    rows->mShoulderPaging = false;  // L and R step the search
    rows->mSearchStr = search;
    for (const Title& title : kTitles) {
        auto* row = new TextMenuItem(title.label, nullptr, false);
        row->py = initials(title.label);
        row->filename = title.file;
        row->opy = initials(title.file);
        row->favourite = title.favourite;
        if (*search && !matches(row->label, row->py, search) && !matches(row->filename, row->opy, search)) {
            delete row;
            continue;
        }
        rows->mItemList.push_back(row);
    }
    return rows;
}

// The list of one search text, titled with it.
class SearchPage : public DemoListWindow {
public:
    SearchPage() : DemoListWindow("", MENU_SEARCH_ALL, nullptr) { show(0); }
    int eventHandling() override {
        const int code = mMenu->eventHandling();
        if (code == KEY_HOTKEY2 || code == KEY_HOTKEY1) {
            show((mSearch + (code == KEY_HOTKEY2 ? 1 : kSearchCount - 1)) % kSearchCount);
            return -1;
        }
        return code;
    }

    std::string state() {
        return std::string("search ") + (*kSearches[mSearch] ? kSearches[mSearch] : "-") + " " +
               std::to_string(mMenu->mCurrentPos) + "/" + std::to_string(mMenu->getListNum());
    }

private:
    void show(int search) {
        mSearch = search;
        mTitleText = *kSearches[search] ? std::string("Search: ") + kSearches[search] : "Search";
        mTitle = mTitleText.c_str();
        delete mMenu;
        mMenu = searchRows(kSearches[search]);
    }

    std::string mTitleText;
    int mSearch = 0;
};

int openSearch(void*) {
    pushWindow(new SearchPage());
    return -1;
}

Action* searchAction() { return new GeneralAction(-1, openSearch, nullptr, false); }
DemoPageRegistration sSearch("Search list", 60, searchAction);

std::string describeSearch(ZorvisWindow* window) {
    auto* page = dynamic_cast<SearchPage*>(window);
    return page ? page->state() : "";
}
DemoPageRegistration sSearchDescriber(describeSearch);

// The on-screen keyboard's pages register themselves from their own file,
// widget_pages_keyboard.cpp, with orders from 70 on.

}  // namespace
