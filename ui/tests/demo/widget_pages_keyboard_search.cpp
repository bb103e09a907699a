// The search windows' keyboard on the widget demo: left a live keyboard in
// their layout, right a list of titles holding the typed text, which the
// keyboard's action filters on every change. LEFT or RIGHT past the
// keyboard's edge moves the focus to the list, and back; B goes back.
#include "ime_widget.h"
#include "langutil.h"
#include "menu_actions.h"
#include "page_frame.h"
#include "skin.h"
#include "text_draw.h"
#include "text_ids.h"
#include "theme_path.h"
#include "widget_pages.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <strings.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The keyboard test counts on these ten: "m" occurs in five of them and "ma" in four, so changing
// a title can break its waits.
const std::vector<std::string> kTitles = {"Metal Slug",  "Mario Kart", "Sonic the Hedgehog", "Street Fighter II",
                                          "Pac-Man",     "Tetris",     "Final Fight",        "Bomberman",
                                          "Donkey Kong", "Mega Man 2"};
const SDL_Rect kList = {580, 80, 700, 582};
constexpr int kRowH = 58;

// Case-insensitive substring search by trying each start. Adding the sizes, not subtracting them,
// keeps a text longer than the title from wrapping the unsigned bound: the loop then never runs.
// "man" in "Pac-Man" hits at 4, the last start allowed (4 + 3 = 7). An empty text matches any
// title, so dowork() tests for it first.
bool holds(const std::string& title, const std::string& text) {
    for (size_t at = 0; at + text.size() <= title.size(); ++at) {
        if (strncasecmp(title.c_str() + at, text.c_str(), text.size()) == 0) return true;
    }
    return false;
}

// The live action: every change of the text filters the list.
class FilterAction : public Action {
public:
    // The vector is borrowed from the page and must outlive this action.
    explicit FilterAction(std::vector<std::string>* shown) : Action(MENU_SEARCH_ALL), mShown(shown) {}
    int dowork(void* arg) override {
        const std::string text(static_cast<const char*>(arg));
        // Rebuilt from nothing on each change, so deleting a letter brings titles back and an
        // empty text leaves the list empty.
        mShown->clear();
        if (!text.empty()) {
            for (const std::string& title : kTitles) {
                if (holds(title, text)) mShown->push_back(title);
            }
        }
        // Only the two counts are printed; the flush lets a test read them while the demo still
        // runs.
        printf("keyboard search %zu found %zu\n", text.size(), mShown->size());
        fflush(stdout);
        return -1;
    }

private:
    std::vector<std::string>* mShown;
};

void fill(const SDL_Rect& r, SDL_Color c) {
    // Without blending, the alpha of 60 that drawList() passes would be ignored and the focused
    // row would come out solid.
    SDL_SetRenderDrawBlendMode(gRenderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(gRenderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(gRenderer, &r);
}

class SearchKeyboardPage : public ZorvisWindow {
public:
    SearchKeyboardPage()
        : ZorvisWindow(STRING_SEARCH, MENU_SEARCH_ALL),
          mIme(imeSearchResource(), new FilterAction(&mShown), STRING_SEARCH, true, false),
          mKeyboardBG(LoadZorvikSurface(gThemePath, "skin/search-keyboard-bg.png")) {}

    int eventHandling() override {
        const int code = wait_event(nullptr);
        if (mIme.focused()) {
            const int result = mIme.handleKey(code);
            // The key that leaves the keyboard only gives up the focus here; the next LEFT or
            // RIGHT takes the branch below and gives it back.
            if (result == EVENT_FOCUS_LEFT || result == EVENT_FOCUS_RIGHT) mIme.setFocused(false);
            return result;
        }
        if (code == KEY_LEFT || code == KEY_RIGHT) {
            mIme.setFocused(true);
            return -1;
        }
        // With the list focused, codes from EVENT_BATTERY up pass through to the caller, and other
        // keys are swallowed as -1.
        return code == KEY_B ? EVENT_CLOSE_WINDOW : code >= EVENT_BATTERY ? code : -1;
    }
    void draw() override {
        draw_back(getLangStr(mTitleStrIdx), mType, "", "", "");
        drawPictureAt(mKeyboardBG.get(), 10, 80);
        drawList();
        mIme.draw();
    }
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}

    // list=1 means the keyboard has lost the focus. After typing "ma" the line ends in "len=2
    // found=4 list=0".
    std::string state() const {
        return "keyboard-search key=" + std::to_string(mIme.selectedKeyId()) +
               " len=" + std::to_string(mIme.textLength()) + " found=" + std::to_string(mShown.size()) +
               " list=" + std::to_string(mIme.focused() ? 0 : 1);
    }

private:
    void drawList() {
        SDL_Color text = gListColorTxt;
        // Only whole row heights count: ten take 580 of the 582 pixels, just enough for all of
        // kTitles.
        for (size_t i = 0; i < mShown.size() && static_cast<int>(i + 1) * kRowH <= kList.h; ++i) {
            const SDL_Rect row = {kList.x + 10, kList.y + 10 + static_cast<int>(i) * kRowH, kList.w - 30, kRowH - 6};
            if (i == 0 && !mIme.focused()) fill(row, {0x36, 0xFF, 0xA0, 60});
            DrawString(gListFontTxt, {row.x + 20, row.y, row.w - 40, row.h}, mShown[i].c_str(), text, ALIGN_LEFT_MIDDLE,
                       false);
        }
        // With nothing typed the area stays blank, since an empty list is then no failed search.
        if (mShown.empty() && mIme.textLength() > 0) {
            DrawString(gListFontSubtxt, kList, "No match", gListColorSubtxt, ALIGN_CENTER, false);
        }
    }

    std::vector<std::string> mShown;  // before mIme: its action points here
    ImeWidget mIme;
    std::unique_ptr<ZorvikSurface> mKeyboardBG;
};

int openSearchKeyboard(void*) {
    pushWindow(new SearchKeyboardPage());
    return -1;
}

Action* searchKeyboardAction() { return new GeneralAction(-1, openSearchKeyboard, nullptr, false); }
// Order 71 sorts this row after the keyboard window's, which has 70.
DemoPageRegistration sSearchKeyboard("Search keyboard", 71, searchKeyboardAction);

std::string describeSearchKeyboard(ZorvisWindow* window) {
    auto* page = dynamic_cast<SearchKeyboardPage*>(window);
    // An empty string tells announceFrame() to try the next describer.
    return page ? page->state() : "";
}
DemoPageRegistration sSearchKeyboardDescriber(describeSearchKeyboard);

}  // namespace
