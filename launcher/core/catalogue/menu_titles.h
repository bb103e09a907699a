// Page titles of the menu types: the short system names and the other
// pages that have one, in the current language.
#pragma once

// Answers a text id in the current language (the launcher sets it to
// getLangStr). Unset, no type has a title.
extern const char* (*gMenuTitleText)(int textId);

// The title of a window type (window_types.h), or null for a type without
// one; the caller never draws a null title.
const char* getMenuTitle(int type);
