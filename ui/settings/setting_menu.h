// A settings page: six rows of 96 pixels a page, each row an ItemDrawable
// that draws itself and takes LEFT, RIGHT and A first; the launcher's
// settings pages and the video player's settings window are built on it.
// The page owns its rows and its two row backgrounds, which the rows
// borrow for the page's whole life.
#pragma once

#include "setting_rows.h"
#include "text_menu.h"

class SwitchPictures;

class SettingMenu : public TextMenu {
public:
    // No rows yet; the owner appends them in display order.
    SettingMenu();
    ~SettingMenu() override;

    // One key: A and Y go to the row (always as A), then to its action when
    // the row declines; B and X close the page (54); UP and DOWN move,
    // wrapping both ways; LEFT and RIGHT go to the row; MENU (11), the
    // refresh code and the storage codes are handed up unchanged. -1 for
    // the rest, and for every row key on a page without rows.
    int eventHandling() override;
    // The current row's action with the row as argument; its result, -1
    // for a negative one or without an action.
    int select() override;
    void draw() override;
    void freeListItem() override;
    void removeItem(int index) override;

    ItemDrawable* rowAt(int index) { return static_cast<ItemDrawable*>(getItemByIndex(index)); }
    // Appends row (owned from now on); returns it.
    template <typename Row>
    Row* appendRow(Row* row) {
        mItemList.push_back(static_cast<ItemDrawable*>(row));
        return row;
    }
    // A label row with the value text (null for none) and no action: the
    // About page's rows. 0.
    int insertSettingItem(int labelIdx, const char* value);
    // Rows on the page's backgrounds; handlers and actions owned by them.
    SettingItem* addActionRow(int labelIdx, Action* action);
    SettingSwitchItem* addSwitchRow(int labelIdx, SwitchHandler* handler, const SwitchPictures& pictures);
    SettingValueItem* addValueRow(int labelIdx, ValueHandler* handler, const ValueRowLook& look,
                                  Action* action = nullptr);

    // The page's own backgrounds; the drawer's of the same names stay null.
    ZorvikSurface* mSelBG;
    ZorvikSurface* mNormalBG;
};
