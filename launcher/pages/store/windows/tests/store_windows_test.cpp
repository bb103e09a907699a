// The store windows without a display driver: OPEN's line, the
// description's lines, the pages a saved window stack rebuilds from the
// catalogue, a blank row's inert package page and the chooser's rows.
#include "store_windows.h"
#include "catalogue_lists.h"
#include "devsim.h"
#include "list_rows.h"
#include "popup_window.h"
#include "store_item_window.h"
#include "store_item_work.h"
#include "store_lists.h"
#include "store_page.h"
#include "store_servers.h"
#include "store_url_menu.h"
#include "system_state.h"
#include "text_ids.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "window_types.h"
#include "zorvik_event.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The folder and the file name are quoted each on its own, so one can be quoted while the other
// stays plain, as in the row with it's and go. A quote inside a quoted part closes the quoting,
// adds an escaped quote and opens it again. A path with no folder gives an empty line.
TEST(StoreAppLine, PlainPathsStandAsTheyAreOthersAreQuoted) {
    struct Case {
        const char* launch;
        const char* line;
    } cases[] = {
        {"/mnt/UDISK/Apps/pkg/launch.sh", "cd /mnt/UDISK/Apps/pkg; chmod a+x ./launch.sh; ./launch.sh "},
        {"/mnt/UDISK/Apps/my app/run it.sh", "cd '/mnt/UDISK/Apps/my app'; chmod a+x './run it.sh'; './run it.sh' "},
        {"/mnt/UDISK/Apps/a;b/$(x).sh", "cd '/mnt/UDISK/Apps/a;b'; chmod a+x './$(x).sh'; './$(x).sh' "},
        {"/mnt/UDISK/Apps/it's/go", "cd '/mnt/UDISK/Apps/it'\\''s'; chmod a+x ./go; ./go "},
        {"launch.sh", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(storeAppLine(c.launch), c.line) << c.launch;
}

TEST(StoreDescription, CutIntoLinesOfThirtyCodePointsBetweenWords) {
    std::vector<std::string> lines;
    // A word longer than a line has no space to cut at, so it is cut at the limit: 45 letters give
    // 30 and 15.
    StoreItemDetailWindow::split(std::string(45, 'a').c_str(), lines);
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(30, 'a'), std::string(15, 'a')}));
    // In the first row "A larger demo with four" takes 23 places and "megabytes" would run from 25
    // to 33, across the limit of 30, so the cut moves back to the space. In the last row the long
    // word first moves to a line of its own and is then cut at 30, leaving 10.
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } words[] = {
        {"A larger demo with four megabytes of its data", {"A larger demo with four", "megabytes of its data"}},
        // The cut falls on a space, or just after one: neither line keeps it.
        {"abcdefghij klmnopqrst uvwxyzab next", {"abcdefghij klmnopqrst uvwxyzab", "next"}},
        {"abcdefghij klmnopqrst uvwxyza next", {"abcdefghij klmnopqrst uvwxyza", "next"}},
        {"a " + std::string(40, 'b'), {"a", std::string(30, 'b'), std::string(10, 'b')}},
    };
    for (const auto& c : words) {
        // The vector still holds the previous case's lines, so split has to replace them, not
        // append.
        StoreItemDetailWindow::split(c.text.c_str(), lines);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    // The limit counts code points, not bytes: this character takes three bytes in UTF-8, so a
    // full line of 30 is 90 bytes and the 31st character goes to the second line.
    std::string wide;
    for (int i = 0; i < 31; ++i) wide += "游";
    StoreItemDetailWindow::split(wide.c_str(), lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 90u);
    EXPECT_EQ(lines[1], "游");
    StoreItemDetailWindow::split("", lines);
    EXPECT_TRUE(lines.empty());
}

// The themed screen is started once for the suite, while the catalogue and app folders are written
// anew before each test, so a test may overwrite index.json without touching the next one.
class StoreWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(uitest::startThemedScreen("/tmp/storewindows")); }
    void SetUp() override {
        devsim::removePath("/mnt/UDISK/Store");
        devsim::removePath("/mnt/UDISK/Apps");
        devsim::writeFile("/mnt/UDISK/Store/.cache/index.json", R"({"count": 2, "list": [
            {"package": "games", "label": "Games", "description": "Small games"},
            {"package": "tools", "label": "Tools"}]})");
        // The count is one more than the entries given, which is what makes the blank third row
        // the tests look for. The size is 5 * 1024 * 1024 bytes.
        devsim::writeFile("/mnt/UDISK/Store/.cache/games.json", R"({"count": 3, "list": [
            {"package": "hello", "label": "Hello", "description": "Say hello", "size": 5242880},
            {"package": "bye", "label": "Bye"}]})");
        devsim::writeFile("/mnt/UDISK/Apps/hello/config.json",
                          R"({"label": "Hello", "icon": "i.png", "launch": "launch.sh", "package": "hello"})");
        // The app is on disk but not in the list, which is what lets a test see that a page's
        // installed state comes from the list.
        gAppList.clear();
    }
    // The caller owns the returned object and frees it with cJSON_Delete.
    static cJSON* saved(ZorvisWindow* window) {
        cJSON* json = cJSON_CreateObject();
        window->saveState(json);
        return json;
    }
};

TEST_F(StoreWindows, SavedPagesComeBackFromTheCatalogue) {
    const DB_STORE_SERVER* server = storeParse();
    ASSERT_EQ(server->count, 2);
    std::unique_ptr<ZorvisWindow> category(newStoreCategoryPage(136, server->list[0]));
    category->init();
    // A row other than the first, so that a restored page that merely starts at 0 would be
    // noticed.
    static_cast<StorePage*>(category.get())->mMenu->mCurrentPos = 1;
    cJSON* json = saved(category.get());
    EXPECT_STREQ(cJSON_GetObjectItem(json, "listpkg")->valuestring, "games");
    std::unique_ptr<ZorvisWindow> restored(newStoreWindow(136, MENU_STORE_LIST));
    restored->restoreState(json);
    // Freed before init on purpose: restoreState must have kept its own copy of what init needs.
    cJSON_Delete(json);
    restored->init();
    auto* list = dynamic_cast<StoreListMenu*>(static_cast<StorePage*>(restored.get())->mMenu);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getListNum(), 3);  // two packages and the blank row of the count
    EXPECT_EQ(list->mRows[1]->getLabel(), "Bye");
    EXPECT_EQ(list->mRows[2]->getLabel(), "");
    EXPECT_EQ(list->mCurrentPos, 1);  // where the saved page stood

    // The package page: saved with its category, found again, installed.
    std::unique_ptr<ZorvisWindow> page(newStorePackagePage(16, list->mList->list[0], "games"));
    json = saved(page.get());
    EXPECT_STREQ(cJSON_GetObjectItem(json, "itempkg")->valuestring, "hello");
    std::unique_ptr<ZorvisWindow> back(newStoreWindow(16, MENU_STORE_ITEM));
    back->restoreState(json);
    cJSON_Delete(json);
    auto* item = static_cast<StoreItemDetailWindow*>(back.get());
    ASSERT_TRUE(item->mItem);
    EXPECT_STREQ(item->mItem->package, "hello");
    EXPECT_EQ(item->mItem->size, 5242880);
    EXPECT_FALSE(item->mInstalled);  // the app list was empty then

    // A category gone from the catalogue: an empty page.
    devsim::writeFile("/mnt/UDISK/Store/.cache/index.json", R"({"count": 1, "list": [{"package": "tools"}]})");
    // games.json still lists hello; only the index has lost the category. The item stays empty
    // because the lookup goes through the index first.
    json = cJSON_Parse(R"({"listpkg": "games", "itempkg": "hello"})");
    std::unique_ptr<ZorvisWindow> gone(newStoreWindow(16, MENU_STORE_ITEM));
    gone->restoreState(json);
    cJSON_Delete(json);
    EXPECT_FALSE(static_cast<StoreItemDetailWindow*>(gone.get())->mItem);
}

TEST_F(StoreWindows, TheStorePagesMenuAndItsRebuildAfterARefresh) {
    std::vector<ZorvisWindow*> stack;
    // The page puts its pop-up on the stack gWinList points to. The stack is local here, so the
    // pointer is cleared again at the end of the test.
    gWinList = &stack;
    auto* store = static_cast<StorePage*>(newStorePage(STRING_STORE));
    stack.push_back(store);
    store->init();
    ASSERT_NE(store->mMenu, nullptr);
    EXPECT_EQ(store->mMenu->getListNum(), 2);
    // Moved off the first row so that the rebuild below can be seen to put the cursor back to 0.
    store->mMenu->mCurrentPos = 1;
    uitest::drainEvents();
    uitest::pushCode(KEY_MENU_KEY);
    // SDL marks the end of a poll cycle with a sentinel event in the queue. One left over from
    // earlier polling would end the next poll before the pushed key is reached, so it is taken
    // out.
    SDL_FlushEvent(SDL_POLLSENTINEL);
    EXPECT_EQ(store->eventHandling(), KEY_MENU_KEY);
    // The page window's pop-up of choices: two rows in the middle.
    ASSERT_EQ(stack.size(), 2u);
    auto* popup = dynamic_cast<PopUpWindow*>(stack.back());
    ASSERT_NE(popup, nullptr);
    std::vector<int> rows;
    for (void* row : popup->mMenu->mItemList) rows.push_back(static_cast<TextMenuItem*>(row)->labelidx);
    EXPECT_EQ(rows, (std::vector<int>{STRING_REFRESH, STRING_STORE_URL}));
    // Two rows in 120 pixels from y 300 put the middle of the pop-up at 360.
    EXPECT_EQ(popup->mMenu->mRect.y, 300);
    EXPECT_EQ(popup->mMenu->mRect.h, 120);
    // With the pop-up gone the store page is the top window again for the next event.
    delete stack.back();
    stack.pop_back();

    // Event 43 after a refresh: the list is built again from the new table.
    devsim::writeFile("/mnt/UDISK/Store/.cache/index.json", R"({"count": 1, "list": [{"package": "x"}]})");
    uitest::drainEvents();
    uitest::pushCode(EVENT_MARKET_REFRESH);
    SDL_FlushEvent(SDL_POLLSENTINEL);
    EXPECT_EQ(store->eventHandling(), EVENT_MARKET_REFRESH);
    EXPECT_EQ(store->mMenu->getListNum(), 1);
    EXPECT_EQ(store->mMenu->mCurrentPos, 0);
    freeWindows(stack);
    gWinList = nullptr;
}

// Both menus are built from the parsed table, then the catalogue is replaced and parsed again.
// Their rows and actions must still show the old packages, so they cannot point into the table.
TEST_F(StoreWindows, ListsKeepTheirCopiesAcrossAReparse) {
    MarketMenu market(storeParse());
    StoreListMenu packages(&storeParse()->list[0]);
    devsim::writeFile("/mnt/UDISK/Store/.cache/index.json", R"({"count": 1, "list": [{"package": "x"}]})");
    storeParse();
    ASSERT_EQ(market.getListNum(), 2);
    EXPECT_STREQ(static_cast<MarketAction*>(market.mRows[0]->getAction())->mList->package, "games");
    EXPECT_STREQ(static_cast<StoreAction*>(packages.mRows[0]->getAction())->mItem.package, "hello");
    // Two rows make 0 and 1 the valid indexes; the first one past the end and a negative one both
    // give null.
    EXPECT_EQ(market.getItemByIndex(2), nullptr);
    EXPECT_EQ(market.getItemByIndex(-1), nullptr);
}

// Space released on a package page normally starts Install. With a zeroed item the same key must
// give -1 and start neither a download nor its thread.
TEST_F(StoreWindows, ABlankRowIsInert) {
    DB_STORE_ITEM blank{};
    StoreItemDetailWindow page(16, MENU_STORE_ITEM, &blank, "games");
    SDL_Event key;
    SDL_zero(key);
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    EXPECT_EQ(page.eventHandling(), -1);
    EXPECT_FALSE(page.mDownloading);
    EXPECT_EQ(page.mDownloadThread, nullptr);
}

TEST_F(StoreWindows, TheChooserListsTheServersAndTicksTheOneInUse) {
    gStoreUrls = {{"A", "a.example"}, {"B", "b.example:8080"}};
    // gStoreUrl is a heap string, so the old one is freed and the new one comes from strdup. It
    // has to be set before the chooser is built, since the tick is worked out in the constructor.
    free(gStoreUrl);
    gStoreUrl = strdup("b.example:8080/store");
    StoreUrlMenu chooser;
    ASSERT_EQ(chooser.getListNum(), 3);
    EXPECT_EQ(static_cast<TextMenuItemProvider*>(chooser.getItemByIndex(0))->getLabel(), "Default");
    EXPECT_EQ(static_cast<TextMenuItemProvider*>(chooser.getItemByIndex(2))->getLabel(), "B");
    // The address in use has a /store path that the entry lacks, yet it matches entry 1, which is
    // row 2 after the default row.
    EXPECT_EQ(chooser.mTickIndex, 2);
    // Three rows end at index 2, so 3 is the first position off the list.
    chooser.mCurrentPos = 3;
    EXPECT_EQ(chooser.select(), -1);
    // Row 1 is entry 0, so the address in use becomes a.example.
    chooser.mCurrentPos = 1;
    EXPECT_EQ(chooser.select(), EVENT_CLOSE_WINDOW);
    EXPECT_STREQ(gStoreUrl, "a.example");
    gStoreUrls.clear();
}

}  // namespace
