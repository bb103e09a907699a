// The icon menus on the widget demo: the settings grid, the game systems
// as a sliding strip of five, the "Best" strip of three, and a grid of
// systems in editor mode with its check boxes. The cards are drawn here,
// as a catalogue's pictures would be, into the demo's folder.
#include "icon_menu.h"
#include "langutil.h"
#include "menu_actions.h"
#include "page_frame.h"
#include "skin.h"
#include "text_ids.h"
#include "ui_hooks.h"
#include "widget_pages.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// Both tables share one index, and systems() reads them side by side: a system added here needs
// its count at the same place below. The empty count and the two-line name exercise those cases.
const char* const kSystems[] = {"FC", "SFC", "GBA", "GB", "MD", "PCE", "PS", "MS", "Arcade", "Neo\nGeo"};
const char* const kCounts[] = {"24 Games", "1 Game",  "118 Games", "9 Games",   "36 Games",
                               "",         "3 Games", "12 Games",  "512 Games", "40 Games"};

// A card picture: a panel with the system's name, inset so the frame's
// edge shows around it.
std::string card(const std::string& name, int width, int height, bool focused) {
    const std::string folder = std::string(kDemoFolder) + "/cards";
    // Makes one level only, so the demo's folder must exist by now. The result is ignored because
    // the folder is already there after the first card.
    mkdir(folder.c_str(), 0755);
    std::string file = name;
    for (char& c : file) {
        if (c == '\n') c = '_';
    }
    // Focus and width are part of the name, so the pages do not overwrite each other's cards: FC
    // on the sliding strip gives FC-f320.png and FC-n250.png.
    const std::string path = folder + "/" + file + (focused ? "-f" : "-n") + std::to_string(width) + ".png";
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!image) return path;
    // Zero is fully transparent in this format, so the margin left around the panel lets what lies
    // behind the card show.
    SDL_FillRect(image, nullptr, 0);
    // A 320 px card gets a margin of 20 and a panel of 280; a 200 px card gets 12 and 176.
    const int inset = width / 16;
    SDL_Rect panel = {inset, inset, width - 2 * inset, height - 2 * inset};
    // The chosen card one step lighter; the frame's edge marks the focus.
    const Uint8 shade = focused ? 0x10 : 0;
    SDL_FillRect(image, &panel, SDL_MapRGBA(image->format, 0x23 + shade, 0x2D + shade, 0x3A + shade, 0xFF));
    // Only the first line is drawn: "Neo\nGeo" gives "Neo". Without a line break find() returns
    // npos and the whole name is kept.
    std::string text = name.substr(0, name.find('\n'));
    const SDL_Color ink = {255, 255, 255, static_cast<Uint8>(focused ? 255 : 170)};
    // If the text can't be rendered the card is still saved, as a bare panel. The text is centred
    // at two fifths of the height, 128 on a 320 px card.
    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(gListFontHuge, text.c_str(), ink)) {
        // Above the middle: the menu writes the label over the card's lower part.
        SDL_Rect at = {(width - glyphs->w) / 2, height * 2 / 5 - glyphs->h / 2, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, image, &at);
        SDL_FreeSurface(glyphs);
    }
    IMG_SavePNG(image, path.c_str());
    SDL_FreeSurface(image);
    return path;
}

// The data is the kCounts entry that systems() hands over with the item.
std::string countOf(void* data) { return data ? static_cast<const char*>(data) : ""; }

// The check boxes of the editor: which systems the tab shows.
class ShownSystems : public EditorProvider {
public:
    // Indexes into kSystems, so the editor opens with FC, SFC, GBA, MD and Arcade ticked and its
    // state ends in "shown 5".
    ShownSystems() : mShown{0, 1, 2, 4, 8} {}
    bool isItemChecked(IconMenuItem* item) override { return mShown.count(indexOf(item)) > 0; }
    void switchItemCheckState(IconMenuItem* item) override {
        const int index = indexOf(item);
        // erase() returns 0 when the index was not in the set, and only then is it inserted, so
        // each call flips the box.
        if (!mShown.erase(index)) mShown.insert(index);
    }
    void save() override {
        printf("saved %zu shown\n", mShown.size());
        fflush(stdout);
    }
    size_t shown() const { return mShown.size(); }

private:
    // Undoes the 100 + i that systems() gives as the type, so both must change together: Arcade
    // has type 108 and index 8.
    static int indexOf(IconMenuItem* item) { return item->mType - 100; }
    std::set<int> mShown;
};

enum class Layout { Settings, Slide, Best, Editor };

// One window class for the four layouts: the constructor builds the menu that the layout asks for,
// and the page owns it until it is destroyed. The skin's surfaces and the list font are used
// during construction, so they must be loaded before a page is opened.
class IconPage : public ZorvisWindow {
public:
    explicit IconPage(Layout layout) : ZorvisWindow(-1, MENU_TABS), mLayout(layout) {
        switch (layout) {
            case Layout::Settings:
                mMenu = settingsGrid();
                break;
            case Layout::Slide:
                mMenu = systems(1, 5, main_nav_bg, main_nav_nbg, main_nav_nbgl, 320, 250);
                break;
            case Layout::Best:
                // The last argument limits this strip to the first three systems instead of all
                // ten.
                mMenu = systems(1, 3, nullptr, best_unselect_mask, best_select_mask, 500, 400, 3);
                mMenu->mFocusSlot = 1;
                break;
            case Layout::Editor:
                mMenu = systems(2, 4, main_nav_bg2, main_nav_nbg2, nullptr, 200, 200);
                // state() casts mEditor to ShownSystems unchecked, so another provider here would
                // need a change there.
                mMenu->mEditor = new ShownSystems();
                break;
        }
    }
    ~IconPage() override { delete mMenu; }
    int eventHandling() override {
        const int code = mMenu->eventHandling();
        if (code == KEY_START) mMenu->mFocused = !mMenu->mFocused;  // as the tab bar takes the focus
        // Other codes, KEY_START among them, end here as -1; only a request to close reaches the
        // caller.
        return code == EVENT_CLOSE_WINDOW ? code : -1;
    }
    void draw() override {
        const int title = mLayout == Layout::Settings ? STRING_SETTING
                          : mLayout == Layout::Best   ? STRING_BEST
                                                      : STRING_GAME;
        draw_back(getLangStr(title), mType, "", "", "");
        mMenu->draw();
    }
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}

    // The text the test waits for, built from the menu's live values: a strip at position 3 that
    // has lost the focus might read "icons 3 slot 1 unfocused". Changing a word or the order
    // changes what is announced.
    std::string state() const {
        std::string text = "icons " + std::to_string(mMenu->mCurrentPos);
        // The slot is reported for the one-row strips only; the grids leave it out.
        if (mMenu->mRows == 1) text += " slot " + std::to_string(mMenu->mFocusSlot);
        if (mMenu->mEditor) text += " shown " + std::to_string(static_cast<ShownSystems*>(mMenu->mEditor)->shown());
        if (!mMenu->mFocused) text += " unfocused";
        return text;
    }

private:
    static IconMenu* settingsGrid() {
        struct Entry {
            int text;
            const char* icon;
            int type;
        };
        // Eight entries, filling the 2 x 4 grid exactly. The middle name picks the pictures:
        // "wifi" gives skin/ic-wifi.png when focused and skin/ic-wifi-n.png otherwise.
        static const Entry kEntries[] = {
            {STRING_DISPLAY, "display", MENU_DISPLAY},
            {STRING_VOLUME_MENU, "volume", MENU_VOLUME},
            {STRING_WIFI, "wifi", MENU_WIFI},
            {STRING_HOTSPOT, "hotspot", MENU_HOTSPOT},
            {STRING_BLUETOOTH, "bluetooth", MENU_BLUETOOTH},
            {STRING_THEME, "theme", MENU_THEME},
            {STRING_KEYMAP, "keymap", MENU_KEYMAP},
            {STRING_SYSTEM, "system", MENU_SYSTEM},
        };
        auto* menu = new IconMenu(2, 4);
        menu->mIconYOffset = 58;
        menu->mEnableUpLoop = false;
        for (const Entry& entry : kEntries) {
            const std::string focus = std::string("skin/ic-") + entry.icon + ".png";
            const std::string normal = std::string("skin/ic-") + entry.icon + "-n.png";
            menu->insertItem(new IconMenuItem(entry.text, focus.c_str(), normal.c_str(), main_nav_bg2, main_nav_nbg2,
                                              entry.type, "", "", ""));
        }
        return menu;
    }
    // Draws two cards for each system before making its item, so the files are rewritten whenever
    // a page opens. The count must not exceed the ten entries of kSystems and kCounts.
    static IconMenu* systems(int rows, int cols, ZorvikSurface* focusBG, ZorvikSurface* bg, ZorvikSurface* inactive,
                             int focusSize, int size, int count = 10) {
        auto* menu = new IconMenu(rows, cols);
        menu->mEnableUpLoop = false;
        for (int i = 0; i < count; ++i) {
            const std::string focus = card(kSystems[i], focusSize, focusSize, true);
            const std::string normal = card(kSystems[i], size, size, false);
            menu->insertItem(new IconMenuItem(kSystems[i], countOf, focus.c_str(), normal.c_str(), focusBG, bg,
                                              inactive, 100 + i, const_cast<char*>(kCounts[i]), "", "", ""));
        }
        return menu;
    }

    Layout mLayout;
    IconMenu* mMenu;
};

// For a system the number is 100 plus its index, for a setting its MENU_ type.
void openedPage(const IconMenuItem& item) { announce("open " + item.labelText() + " " + std::to_string(item.mType)); }

// The layout is a template argument because the action takes a plain function, which could not
// carry it otherwise.
template <Layout layout>
int openIcons(void*) {
    // The hook is global, so it is set at each opening, before the window can handle a key.
    gUiHooks.openIconPage = openedPage;
    pushWindow(new IconPage(layout));
    return -1;
}

template <Layout layout>
Action* iconsAction() {
    return new GeneralAction(-1, openIcons<layout>, nullptr, false);
}

DemoPageRegistration sSettingsGrid("Icon grid", 80, iconsAction<Layout::Settings>);
DemoPageRegistration sSlide("Icon strip", 81, iconsAction<Layout::Slide>);
DemoPageRegistration sBest("Three-card strip", 82, iconsAction<Layout::Best>);
DemoPageRegistration sEditor("Check boxes", 83, iconsAction<Layout::Editor>);

// The cast yields null for another page's window, and the empty answer then says it is not ours.
std::string describeIcons(ZorvisWindow* window) {
    auto* page = dynamic_cast<IconPage*>(window);
    return page ? page->state() : "";
}
DemoPageRegistration sIconsDescriber(describeIcons);

}  // namespace
