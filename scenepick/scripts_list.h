// The rows of the list from "./scripts.json": an array of objects with the
// string members "name" and "launch", each looked up in the current
// language first ("name.ch.lang"), then plain, without regard to case.
#pragma once

#include "menu_data.h"

#include <vector>

// Appends one row per element that has both members as strings; a
// document that is no array yields none.
void parseScripts(const char* text, std::vector<MenuItem>& items);

// Reads "./scripts.json" into menu.items; a file that does not open or
// read leaves no rows.
void loadScripts(MenuData& menu);
