// A small program on the toolkit for the end-to-end test, drawn in the
// built-in theme: a list page of rows as the bottom window and a detail
// panel pushed over it with A. UP/DOWN move the focus, A opens the
// detail, B closes it, MENU ends. Each state it has put on the screen is
// announced on standard output ("shown list N", "shown detail N") so a
// test knows when to look.
#include "cache.h"
#include "demo_screen.h"
#include "langutil.h"
#include "page_frame.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"
#include "text_ids.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kRows = {"Arcade",     "Famicom",          "Super Famicom", "Game Boy",
                                        "Mega Drive", "Game Boy Advance", "PC Engine",     "\xE8\xA1\x97\xE6\x9C\xBA"};

// A list page's rows as the toolkit's text list draws them: from y 80,
// the row picture 10 pixels in, the four-digit number, then the label.
constexpr int kRowTop = 80;
constexpr int kRowHeight = 70;
constexpr int kRowPictureX = 10;
// A list page of the launcher (its hints: A and MENU).
constexpr int kListPageType = MENU_EMU_ROMS;

void drawPicture(const char* name, int x, int y) {
    if (ZorvikSurface* shown = getIconFromCache(name)) {
        SDL_Rect at = {x, y, 0, 0};
        shown->render(nullptr, &at, true, nullptr);
    }
}

// Announces each new state once, after the frame that drew it was shown.
class Announcer {
public:
    void drew(const std::string& state) { mDrawn = state; }
    void afterPresent() {
        if (mDrawn.empty() || mDrawn == mAnnounced) return;
        announceShown(mDrawn);
        mAnnounced = mDrawn;
    }

private:
    std::string mDrawn;
    std::string mAnnounced;
};
Announcer sAnnouncer;

// The detail as a float window: the frozen list dimmed, a dialog panel
// with the row's name as its title and a focused BACK button.
class DetailWindow : public ZorvisWindow {
public:
    explicit DetailWindow(int row) : ZorvisWindow(-1, -1), mRow(row) {}
    ~DetailWindow() override { delete mBackdrop; }
    void init() override { mBackdrop = ScreenSnapshot(); }
    int eventHandling() override {
        int code = wait_event(nullptr);
        return code == KEY_B ? EVENT_CLOSE_WINDOW : code;
    }
    void draw() override {
        if (mBackdrop) mBackdrop->render(nullptr, nullptr, false, nullptr);
        if (background_float) background_float->render(nullptr, nullptr, false, nullptr);
        ZorvikSurface* panel = getIconFromCache("skin/pop-bg.png");
        ZorvikSurface* button = getIconFromCache("skin/btn-bg-f.png");
        if (!panel || !button) return;
        const int w = panel->getWidth(), h = panel->getHeight();
        const int x0 = (1280 - w) / 2, y0 = (720 - h) / 2;
        drawPicture("skin/pop-bg.png", x0, y0);
        DrawString(gPopupFontTitle, {x0, y0 + 80, w, 43}, kRows[mRow].c_str(), gPopupColorTitle, 1, false);
        const std::string text = "Row " + std::to_string(mRow + 1) + " of " + std::to_string(kRows.size());
        DrawString(gPopupFontTxt, {x0, y0 + 186, w, 100}, text.c_str(), gPopupColorTxt, 1, false);
        const int bw = button->getWidth(), bh = button->getHeight();
        const int bx = (1280 - bw) / 2, by = 720 - y0 - bh - 90;
        drawPicture("skin/btn-bg-f.png", bx, by);
        DrawString(gPopupFontBtn, {bx, by, bw, bh}, getLangStr(STRING_HINT_BACK), gPopupColorBtn, 1, false);
        sAnnouncer.drew("detail " + std::to_string(mRow));
    }
    void quit() override {}
    void saveState(cJSON* json) override { cJSON_AddNumberToObject(json, "row", mRow); }
    int restoreState(cJSON*) override { return 0; }
    void refresh() override { sAnnouncer.afterPresent(); }

private:
    int mRow;
    ZorvikSurface* mBackdrop = nullptr;
};

class ListWindow : public ZorvisWindow {
public:
    ListWindow() : ZorvisWindow(-1, kListPageType) {}
    int eventHandling() override {
        int code = wait_event(nullptr);
        const int count = static_cast<int>(kRows.size());
        switch (code) {
            case KEY_UP:
                mFocus = (mFocus + count - 1) % count;
                break;
            case KEY_DOWN:
                mFocus = (mFocus + 1) % count;
                break;
            case KEY_A:
                pushWindow(new DetailWindow(mFocus));
                return -1;
            case KEY_MENU_KEY:
                return EVENT_POP_WINDOW;
            default:
                return code;
        }
        touchBoostFps(3000);
        return -1;
    }
    void draw() override {
        draw_back("Library", kListPageType, "", "", "");
        const int textH = TTF_FontHeight(gListFontTxt);
        for (size_t i = 0; i < kRows.size(); ++i) {
            const int rowY = kRowTop + static_cast<int>(i) * kRowHeight;
            const bool focused = static_cast<int>(i) == mFocus;
            drawPicture(focused ? "skin/list-item-1line-sort-bg-f.png" : "skin/list-item-1line-sort-bg-n.png",
                        kRowPictureX, rowY);
            char number[16];
            snprintf(number, sizeof number, "%04d", static_cast<int>(i) + 1);
            DrawString(gListFontSubtxt, {28, rowY + 5, 60, kRowHeight - 5}, number, gListColorSeq, 1, false);
            DrawString(gListFontTxt, {95, rowY + (kRowHeight - textH) / 2 - 2, 1160, kRowHeight}, kRows[i].c_str(),
                       gListColorTxt, 0, false);
        }
        sAnnouncer.drew("list " + std::to_string(mFocus));
    }
    void quit() override {}
    void init() override {}
    void saveState(cJSON* json) override { cJSON_AddNumberToObject(json, "focus", mFocus); }
    int restoreState(cJSON*) override { return 0; }
    void refresh() override { sAnnouncer.afterPresent(); }

private:
    int mFocus = 0;
};

}  // namespace

int main() {
    if (startDemoScreen("/tmp/stackdemo/app") != 0) return 2;
    initJoyStick();
    std::vector<ZorvisWindow*> windows = {new ListWindow()};
    runWindows(windows);
    stopDemoScreen();
    return 0;
}
