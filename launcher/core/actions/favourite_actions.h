// The actions of the favourites and recent entries of the context pop-ups:
// add a row to the favourites, mark a favourite for removal, clear the
// favourites, clear the recent list. Each returns EVENT_CLOSE_WINDOW,
// which closes the pop-up or dialog that ran it.
#pragma once

#include "zorvik_action.h"

class ListMenu;
class TextMenuItem;

// An action about one row; the row is borrowed.
class MenuItemAction : public Action {
public:
    MenuItemAction(int type, TextMenuItem* item) : Action(type), mItem(item) {}
    TextMenuItem* mItem;
};

// An action about a whole list; the list is borrowed.
class MenuAction : public Action {
public:
    MenuAction(int type, ListMenu* menu) : Action(type), mMenu(menu) {}
    ListMenu* mMenu;
};

// type is the window type of the row's own action: apps (3), ROMs of a
// catalogue emulator (23) and of the built-in systems (5 to 14) are taken.
class AddFavoriteAction : public MenuItemAction {
public:
    using MenuItemAction::MenuItemAction;
    // Appends the row's line to the favourites and stars the row.
    int dowork(void* arg) override;
};

class RemoveFavoriteAction : public MenuItemAction {
public:
    explicit RemoveFavoriteAction(TextMenuItem* item) : MenuItemAction(-1, item) {}
    // Marks the row; the favourites page drops its line when it refreshes.
    int dowork(void* arg) override;
};

class ClearFavoriteAction : public MenuAction {
public:
    explicit ClearFavoriteAction(ListMenu* menu) : MenuAction(-1, menu) {}
    int dowork(void* arg) override;
};

class ClearRecentAction : public MenuAction {
public:
    explicit ClearRecentAction(ListMenu* menu) : MenuAction(-1, menu) {}
    int dowork(void* arg) override;
};
