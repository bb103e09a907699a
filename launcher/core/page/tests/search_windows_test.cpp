// The ROM search windows over a real ROM database: typing counts the
// matches in the background, deleting the last letter empties the list, keys move between
// keyboard and list, the row menu, and the saved keys and their restore.
#include "search_windows.h"
#include "catalogue_lists.h"
#include "db_cached_text_menu.h"
#include "devsim.h"
#include "list_rows.h"
#include "multi_db_cached_text_menu.h"
#include "pinyin.h"
#include "popup_window.h"
#include "rom_db_build.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "window_types.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void press(int code) {
    uitest::drainEvents();
    uitest::pushCode(code);
    SDL_FlushEvent(SDL_POLLSENTINEL);
}

// Waits until the list's worker has put row index into its cache.
bool rowArrives(DBListMenu* list, int index) {
    return devsim::waitFor([&] {
        SDL_PumpEvents();
        list->draw();  // lets go of the rows held last frame
        return list->getItemByIndex(index) != nullptr;
    });
}

class SearchWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startThemedScreen("/tmp/searchwindows"));
        InitPinYinMap();
    }
    void SetUp() override {
        devsim::removePath("/mnt/SDCARD/Roms/FC");
        for (const char* name : {"Hero.nes", "Mario.nes", "Metroid.nes", "\xe9\xad\x82\xe6\x96\x97\xe7\xbd\x97.nes"})
            devsim::writeFile(std::string("/mnt/SDCARD/Roms/FC/") + name, "rom");
        gEmuList.clear();
        EmuItem fc;
        fc.label = "FC";
        fc.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
        fc.rompath = "/mnt/SDCARD/Roms/FC";
        fc.background = "fc-bg.png";
        gEmuList.push_back(fc);
        create_rom_db(&gEmuList[0], "", "");
        gWinList = &mStack;
    }
    void TearDown() override {
        freeWindows(mStack);
        gWinList = nullptr;
        gEmuList.clear();
    }
    std::vector<ZorvisWindow*> mStack;
};

TEST_F(SearchWindows, TypingSearchesOneEmulator) {
    SingleDBSearchWindow window("FC", &gEmuList[0], "");
    EXPECT_TRUE(window.keyboardFocused());
    EXPECT_EQ(window.mMenu->getListNum(), 0);
    // "m" by the keys: down twice to "a", down to "z", right six times to "m".
    for (int code : {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT}) {
        press(code);
        window.eventHandling();
    }
    press(KEY_A);
    EXPECT_EQ(window.eventHandling(), -1);
    ASSERT_STREQ(window.keyboard().text(), "m");
    EXPECT_EQ(window.mMenu->getListNum(), 0);  // counted by the worker, taken at a frame
    ASSERT_TRUE(devsim::waitFor([&] {
        SDL_PumpEvents();
        window.refresh();
        window.draw();
        return window.mMenu->getListNum() == 2;  // Mario, Metroid
    }));
    press(KEY_Y);  // delete: empty text, empty list
    window.eventHandling();
    EXPECT_EQ(window.mMenu->getListNum(), 0);
    window.mMenu->search("h");  // Latin letters and the initials of 魂斗罗
    EXPECT_EQ(window.mMenu->getListNum(), 2);
    ASSERT_TRUE(rowArrives(window.mMenu, 0));
    // RIGHT past the keyboard's edge: the list; MENU on a ROM: Open, Add Favourite.
    for (int i = 0; i < 10 && window.keyboardFocused(); ++i) {
        press(KEY_RIGHT);
        window.eventHandling();
    }
    ASSERT_FALSE(window.keyboardFocused());
    EXPECT_TRUE(window.mMenu->mFocused);
    press(KEY_MENU_KEY);
    EXPECT_EQ(window.eventHandling(), KEY_MENU_KEY);
    ASSERT_EQ(mStack.size(), 1u);
    auto* popup = dynamic_cast<PopUpWindow*>(mStack.back());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->mMenu->getListNum(), 2);
    EXPECT_EQ(static_cast<TextMenuItem*>(popup->mMenu->mItemList[1])->getLabel(), "Add Favourite");
    // The result rows go from the cache while the menu is open; its rows stay usable.
    window.mMenu->search("m");
    window.mMenu->draw();
    EXPECT_NE(static_cast<TextMenuItem*>(popup->mMenu->mItemList[0])->getAction(), nullptr);
    freeWindows(mStack);
    press(KEY_LEFT);  // the list's LEFT: back to the keyboard
    window.eventHandling();
    EXPECT_TRUE(window.keyboardFocused());
}

TEST_F(SearchWindows, SavedKeysComeBack) {
    SingleDBSearchWindow window("FC", &gEmuList[0], "");
    window.mMenu->search("m");
    cJSON* saved = cJSON_CreateObject();
    window.saveState(saved);
    SingleDBSearchWindow restored("", nullptr, "");
    restored.restoreState(saved);
    EXPECT_EQ(restored.mEmu, &gEmuList[0]);
    EXPECT_EQ(restored.mNameStr, "FC");
    EXPECT_EQ(restored.mMenu->mSearchStr, "m");
    EXPECT_EQ(restored.mMenu->getListNum(), 2);
    EXPECT_STREQ(restored.keyboard().text(), "");  // the keyboard starts empty
    cJSON_Delete(saved);
    // No emulator of that launch path: an empty list, the saved background kept.
    cJSON* lost = cJSON_Parse(R"({"emulaunch":"/gone/launch.sh","searchstr":"m","bgstr":"kept.png","namestr":"X"})");
    SingleDBSearchWindow empty("", nullptr, "");
    empty.restoreState(lost);
    cJSON_Delete(lost);
    EXPECT_EQ(empty.mEmu, nullptr);
    EXPECT_EQ(empty.mMenu->getListNum(), 0);

    MultipleDBSearchWindow all;
    cJSON* json = cJSON_Parse(R"({"searchstr":"m","currpos":1,"pagestart":0,"pageend":1})");
    all.restoreState(json);
    cJSON_Delete(json);
    EXPECT_EQ(all.mMenu->getListNum(), 2);
    EXPECT_EQ(all.mMenu->mCurrentPos, 1);
}

}  // namespace
