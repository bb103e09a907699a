// A small program on the toolkit for the end-to-end test: a list of text
// rows as the bottom window and a detail panel pushed over it with A.
// UP/DOWN move the focus, A opens the detail, B closes it, MENU ends.
// Each state it has put on the screen is announced on standard output
// ("shown list N", "shown detail N") so a test knows when to look.
#include "screenwrapper.h"
#include "text_draw.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kFontPaths[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

const SDL_Color kText = {255, 255, 255, 255};
const SDL_Color kAccent = {0x36, 0xFF, 0xA0, 255};

const std::vector<std::string> kRows = {"Arcade",     "Famicom",          "Super Famicom", "Game Boy",
                                        "Mega Drive", "Game Boy Advance", "PC Engine",     "\xE8\xA1\x97\xE6\x9C\xBA"};

constexpr int kRowTop = 100;
constexpr int kRowHeight = 64;

TTF_Font* sTitleFont = nullptr;
TTF_Font* sRowFont = nullptr;

void fill(SDL_Rect rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_SetRenderDrawBlendMode(gRenderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(gRenderer, r, g, b, a);
    SDL_RenderFillRect(gRenderer, &rect);
}

void frame(SDL_Rect rect, int width) {
    fill({rect.x, rect.y, rect.w, width}, kAccent.r, kAccent.g, kAccent.b, 255);
    fill({rect.x, rect.y + rect.h - width, rect.w, width}, kAccent.r, kAccent.g, kAccent.b, 255);
    fill({rect.x, rect.y, width, rect.h}, kAccent.r, kAccent.g, kAccent.b, 255);
    fill({rect.x + rect.w - width, rect.y, width, rect.h}, kAccent.r, kAccent.g, kAccent.b, 255);
}

// Announces each new state once, after the frame that drew it was shown.
class Announcer {
public:
    void drew(const std::string& state) { mDrawn = state; }
    void afterPresent() {
        if (mDrawn.empty() || mDrawn == mAnnounced) return;
        printf("shown %s\n", mDrawn.c_str());
        fflush(stdout);
        mAnnounced = mDrawn;
    }

private:
    std::string mDrawn;
    std::string mAnnounced;
};
Announcer sAnnouncer;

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
        fill({0, 0, 1280, 720}, 0, 0, 0, 160);
        const SDL_Rect panel = {340, 200, 600, 320};
        fill(panel, 0x23, 0x2D, 0x3A, 255);
        frame(panel, 2);
        DrawString(sTitleFont, {panel.x, panel.y + 40, panel.w, 60}, kRows[mRow].c_str(), kAccent, 1, false);
        DrawString(sRowFont, {panel.x, panel.y + 200, panel.w, 60}, "B  Back", kText, 1, false);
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
    ListWindow() : ZorvisWindow(-1, 0) {}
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
        fill({0, 0, 1280, 720}, 0x14, 0x1A, 0x22, 255);
        DrawString(sTitleFont, {40, 20, 1200, 60}, "Library", kAccent, 3, false);
        for (size_t i = 0; i < kRows.size(); ++i) {
            const SDL_Rect row = {40, kRowTop + static_cast<int>(i) * kRowHeight, 1200, kRowHeight - 8};
            if (static_cast<int>(i) == mFocus) {
                fill(row, kAccent.r, kAccent.g, kAccent.b, 48);
                frame(row, 2);
            }
            DrawString(sRowFont, {row.x + 24, row.y, row.w - 48, row.h}, kRows[i].c_str(), kText, 3, false);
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

TTF_Font* openFont(int size) {
    for (const char* path : kFontPaths) {
        if (TTF_Font* font = TTF_OpenFont(path, size)) return font;
    }
    return nullptr;
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0 || TTF_Init() != 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return 2;
    }
    if (ScreenInit(1280, 720, 32) != 0) {
        fprintf(stderr, "Couldn't set video mode in UI: %s\n", SDL_GetError());
        ScreenUninit();
        return 2;
    }
    sTitleFont = openFont(44);
    sRowFont = openFont(32);
    if (!sTitleFont || !sRowFont) {
        fprintf(stderr, "no font\n");
        return 2;
    }
    initJoyStick();
    std::vector<ZorvisWindow*> windows = {new ListWindow()};
    runWindows(windows);

    // Textures go before the renderer, fonts after the cached texts.
    ScreenUninit();
    TTF_CloseFont(sTitleFont);
    TTF_CloseFont(sRowFont);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
