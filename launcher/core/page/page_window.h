// The launcher's page window: one list (its page) under the page
// background and title bar. Its window type picks the page the factory
// builds in init (page_factory.h); the MENU key adds pop-ups of choices
// over ROM lists and the game systems' page.
#pragma once

#include "zorvik_window.h"

#include <string>

class ListMenu;
struct EmuItem;

class MenuWindow : public ZorvisWindow {
public:
    MenuWindow(int titleStrIdx, int type, void* data);
    MenuWindow(const char* titleText, int type, void* data);
    ~MenuWindow() override;
    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;

    // The page's codes, unchanged; without a page B gives 54.
    int eventHandling() override;
    void draw() override;
    // Remembers a ROM folder's position, then deletes the page.
    void quit() override;
    // Builds the page once (the factory).
    void init() override;
    void saveState(cJSON* json2save) override;
    int restoreState(cJSON* jsonloaded) override;
    void refresh() override;

    // The title the window draws: the search, the title text id, the text.
    std::string titleText() const;
    // The key of gRomIdxs for this ROM list: its ROM folder, or that
    // folder, "/" and the sub-folder.
    std::string romFolderKey() const;
    // mData as the emulator of a ROM list (types 23 and 5 to 14).
    EmuItem* emu() const;
    // Takes the three page background strings of emu.
    void takeBackground(const EmuItem& emu);

    ListMenu* mMenu = nullptr;  // owned; null without a page
    int mRestorePos = 0;
    int mRestorePageStart = 0;
    int mRestorePageEnd = 0;
    void* mData;  // the window's subject, borrowed
    std::string mSubPath;
    std::string mTitleText;
    std::string mSearchText;
    std::string mBackground;
    std::string mThemeColor;
    std::string mEffect;

protected:
    // The page of mType: the factory's builder, or null for no page. A
    // window class of a page folder builds its own list here.
    virtual ListMenu* buildPage();

private:
    void openRowMenu();
};

// The title text id that stands for no title: the tabbed window's.
constexpr int kNoTitleText = 198;
