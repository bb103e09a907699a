// The page factory: which list a page window shows for its window type,
// and which window class start-up rebuilds for a saved window of a type.
// Both are registries: the launcher's core registers its own pages
// (registerCorePages), main.cpp registers those of pages/, and a type
// nobody registered gives a page window without a page.
#pragma once

class ListMenu;
class MenuWindow;
class ZorvisWindow;

// Builds the list of a page window of one type, or null for no page. The
// window's fields (data, sub-folder, search text) are set; the factory
// places the list at the window's restore position afterwards unless the
// builder did (placesItself). window is null for a page that is a tab of
// the main window (the game hall); such a builder must allow it.
typedef ListMenu* (*PageBuilder)(MenuWindow* window);
// Builds a window of its own class for a saved window of one type, before
// its restoreState and init; title is the saved title text id.
typedef ZorvisWindow* (*WindowBuilder)(int title, int type);

// A later registration of a type replaces the earlier one.
void registerPage(int type, PageBuilder builder, bool placesItself = false);
void registerWindow(int type, WindowBuilder builder);
// Null when nobody registered the type.
PageBuilder findPage(int type);
bool pagePlacesItself(int type);
WindowBuilder findWindow(int type);
// Forgets every registration (tests).
void clearPageRegistry();

// The pages the core builds itself: the icon page of all emulators, the
// file browser, the built-in systems' pages and a catalogue emulator's
// ROM list.
void registerCorePages();
void registerRomListPage();
