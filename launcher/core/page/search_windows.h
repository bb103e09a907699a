// The ROM search windows: the on-screen keyboard on the left, the matching
// ROMs on the right, searched again at every change of the typed text.
// SingleDBSearchWindow (type 46) searches one emulator's database,
// MultipleDBSearchWindow (type 34) every emulator's. LEFT and RIGHT past
// the keyboard's edge move between keyboard and list; MENU on a ROM opens
// Open and Add Favourite.
#pragma once

#include "catalogue_records.h"
#include "ime_widget.h"
#include "zorvik_window.h"

#include <memory>
#include <string>

class DBCachedTextMenu;
class DBListMenu;
class MultiDBCachedTextMenu;
class ZorvikSurface;

class RomSearchWindow : public ZorvisWindow {
public:
    ~RomSearchWindow() override;
    int eventHandling() override;
    void draw() override;
    void quit() override {}
    void init() override {}
    // The list takes its worker's reports.
    void refresh() override;

    virtual DBListMenu* list() const = 0;
    ImeWidget& keyboard() { return *mIme; }
    bool keyboardFocused() const { return mImeFocused; }

protected:
    explicit RomSearchWindow(int type);
    // The keyboard, running refresh at every change of its text; then the
    // list's place and looks.
    void makeKeyboard(Action* refresh);
    void savePosition(cJSON* json) const;
    // The menu type "Add Favourite" records for a row.
    virtual int favouriteType(Action* rowAction) const = 0;

    std::unique_ptr<ImeWidget> mIme;
    bool mImeFocused = true;
    ZorvikSurface* mKeyboardBG;
    std::string mBgStr, mThemeColor, mEffectSh;

private:
    void focusKeyboard(bool on);
    void openRowMenu();
};

class SingleDBSearchWindow : public RomSearchWindow {
public:
    SingleDBSearchWindow(const char* name, EmuItem* emu, const char* search);
    ~SingleDBSearchWindow() override;
    void saveState(cJSON* json2save) override;
    int restoreState(cJSON* jsonloaded) override;
    DBListMenu* list() const override;

    DBCachedTextMenu* mMenu;
    EmuItem* mEmu;
    std::string mNameStr;

protected:
    int favouriteType(Action* rowAction) const override;

private:
    void open(EmuItem* emu);
};

class MultipleDBSearchWindow : public RomSearchWindow {
public:
    MultipleDBSearchWindow();
    ~MultipleDBSearchWindow() override;
    void saveState(cJSON* json2save) override;
    int restoreState(cJSON* jsonloaded) override;
    DBListMenu* list() const override;

    MultiDBCachedTextMenu* mMenu;

protected:
    int favouriteType(Action* rowAction) const override;
};

// Plugs both windows into the openers and the start-up restore.
void registerSearchWindows();
