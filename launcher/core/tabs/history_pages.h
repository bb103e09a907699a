// The Favorite and Recent tabs' pages: the favourites file's entries and
// the recent list, each entry that still names an app, a port or an
// emulator of the catalogue as a row that launches it. An entry is one
// game by its identity (type, launch path, ROM path); a repeated entry is
// shown once, and the favourites file loses the repeated lines.
#pragma once

#include "list_rows.h"

#include <string>

class TextMenu;

// A favourites row, with the file line it was read from.
class FavouriteRow : public TextMenuItem {
public:
    FavouriteRow(const char* label, Action* action, std::string fileLine)
        : TextMenuItem(label, action, true), line(std::move(fileLine)) {}
    std::string line;
};

// Null when the favourites file does not exist; the caller owns the page.
TextMenu* create_favourite_menu();
// Null when the recent list is empty; the caller owns the page.
TextMenu* create_recentlist_menu();
// Drops the favourites lines of the rows marked removed from the page and
// from the file, keeping every other line as it was; how many rows went.
int dropRemovedFavourites(TextMenu* page);
