// The tabbed main window, the bottom of the window stack: a bar of tabs
// (three titles shown) over the list of the current tab: favourites,
// recent games, Best, Game, Ports, App, the game hall and the settings.
// UP and DOWN move between bar and list, LEFT/RIGHT on the bar and L/R
// anywhere between tabs, START switches the icon layout, SELECT opens the
// search over every emulator, MENU a pop-up of choices.
#pragma once

#include "zorvik_window.h"

#include <cstdint>
#include <string>
#include <vector>

class ListMenu;
class ZorvikSurface;

struct TabItem {
    int tabid;          // the title text id, which names the tab
    ListMenu* tabmenu;  // owned; null until built
};

// A tab's list position to apply at the next build; -1 for none.
struct TabState {
    int currpos;
    int pagestart;
    int pageend;
    int focusidx;  // the strip's focus column
};

enum TabSkin {
    TAB_TIPS_L,
    TAB_TIPS_R,
    TAB_LIGHT_LEFT,
    TAB_LIGHT_MID,
    TAB_LIGHT_RIGHT,
    TAB_SEL_LEFT,
    TAB_SEL_MID,
    TAB_SEL_RIGHT,
    TAB_SKIN_COUNT
};

class TabMenuWindow : public ZorvisWindow {
public:
    TabMenuWindow();
    ~TabMenuWindow() override;
    TabMenuWindow(const TabMenuWindow&) = delete;
    TabMenuWindow& operator=(const TabMenuWindow&) = delete;

    // 56, 25 and the storage codes go to the loop; else -1.
    int eventHandling() override;
    void draw() override;
    // Deletes every tab's list.
    void quit() override;
    void init() override { initTab(); }
    void saveState(cJSON* json2save) override;
    int restoreState(cJSON* jsonloaded) override;
    // A theme change rebuilds the tabs; removed favourites and changed
    // lists rebuild their pages.
    void refresh() override;

    // Builds every tab into an empty tab list, applies the saved states.
    void initTab();
    // Builds the lists of the catalogue tabs that have none.
    void initContent();
    void handleTab(int code);
    // Deletes every tab's list and empties the tab list.
    void clearTabs();
    // Deletes the lists of the catalogue tabs (storage gone).
    void dropCatalogueTabs();
    // The App tab's list from gAppList, when it has none.
    void buildAppTab();

    int tabIndexOf(int tabid) const;
    TabItem* currentTab();
    ListMenu* listOf(int tabid);

    std::vector<TabItem> mTabList;
    int mTabIdx = 2;
    int mTabStartIdx = 0;
    bool mContentFocused = true;
    std::vector<TabState> mTabStates;
    int mEditorTabIdx = -1;
    std::vector<int> mEditorShowFlags;  // the edited list's show flags before editing
    std::string mThemePath;
    std::vector<int> mGameRecIdx;
    std::vector<int> mAppRecIdx;
    std::vector<int> mBestRecIdx;
    std::vector<int> mPortRecIdx;
    std::string mSeenBackground;
    uint64_t mSeenTime = 0;
    std::string mShownBackground;
    std::string mShownThemeColor;
    std::string mShownEffect;
    ZorvikSurface* mSkin[TAB_SKIN_COUNT] = {};

private:
    void loadSkin();
    void freeSkin();
    void focusBar();
    void focusContent();
    void moveTab(bool next);
    void switchStyle();
    void openGlobalSearch();
    void openMenuPopup();
    void enterEditor();
    void askSaveEditor();
    void leaveEditor();
    void refreshFavourites();
    void applyTabStates();
    void clampTabIndexes();
    void deleteList(TabItem& tab);
    void buildContent(TabItem& tab, bool grid);
    void drawTabBar();
    void settleBackground();
};

// The sub-label of an emulator icon: its ROM count, "%d Game(s)"; "" for none.
std::string emu_gen_sublabel(void* record);
// The current first-level list style: 1 the icon grid, 0 the strip.
int menuListStyle();
