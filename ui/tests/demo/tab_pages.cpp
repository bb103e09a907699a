// The tabbed main page: the tab strip of the navigation bar and an icon
// grid of two rows by four columns.
#include "langutil.h"
#include "page_frame.h"
#include "screen_parts.h"
#include "skin.h"
#include "theme_pages.h"

#include <string>
#include <vector>

namespace screens {

namespace {

constexpr int kTitleBoxHeight = 39;

struct GridItem {
    std::string label, focusedIcon, icon;
};

// The mark of the current tab: left piece, middle pieces, right piece.
void drawTabMark(const std::string& kind, int titleX, int titleW, int y, int reach, int leftShift) {
    const std::string left = "main-nav-" + kind + "-left", mid = "main-nav-" + kind + "-mid",
                      right = "main-nav-" + kind + "-right";
    const int lw = pictureWidth(left), mw = pictureWidth(mid), rw = pictureWidth(right);
    int x = titleX - leftShift;
    drawPicture(left, x, y);
    x += lw;
    if (mw > 0 && rw > 0) {
        for (int n = (titleW + reach - lw - rw + mw) / mw; n > 0; --n, x += mw) drawPicture(mid, x, y);
    }
    drawPicture(right, x, y);
}

// Three tab titles between the L and R hints; current is 0 to 2.
void drawTabStrip(const std::vector<int>& titles, int current, bool contentFocused) {
    drawPicture("tips-L", 278, 21);
    int x = 308 + pictureWidth("tips-L");
    int currentX = 0, currentW = 0;
    for (int i = 0; i < 3; ++i) {
        const SDL_Color colour = i == current ? gNavColorTxtSel : gNavColorTxt;
        int w = drawText(gNavFont, {x, 15, 400, kTitleBoxHeight}, getLangStr(titles[i]), colour, 3);
        if (i == current) currentX = x, currentW = w;
        if (i < 2) x += w + 48;
        if (i == 2) drawPicture("tips-R", x + w + 38, 21);
    }
    if (currentW <= 0) return;
    if (contentFocused) {
        drawTabMark("light", currentX, currentW, 45, 26, 15);
    } else {
        drawTabMark("sel", currentX, currentW, 0, 36, 17);
    }
}

// A cell of the grid at column c, row r: frame, icon, label; an icon
// offset above 0 puts icons that far below the cell's top.
void drawGridCell(const GridItem& item, int c, int r, bool selected, int iconYOffset) {
    const int x = 20 + 315 * c, y = 90 + 290 * r;
    const std::string frame = selected ? "grid-item-bg-f" : "grid-item-bg-n";
    drawPicture(frame, x + (295 - pictureWidth(frame)) / 2, y + (270 - pictureHeight(frame)) / 2);
    const std::string& icon = selected ? item.focusedIcon : item.icon;
    const int iconH = pictureHeight(icon);
    const int iconY = iconYOffset > 0 ? y + iconYOffset : (iconH <= 270 ? y + (270 - iconH) / 2 : y);
    drawPicture(icon, x + (295 - pictureWidth(icon)) / 2, iconY);
    SDL_Rect label = {x, 280 + 290 * r, 295, 30};
    if (iconYOffset <= 0) label.y += 20;
    drawText(selected ? gListFontTxtSel : gListFontTxt, label, item.label, gListColorTxt, 1);
}

// "page/pages" ending at x 1256 with its top at y 671.
void drawPageIndicator(int page, int pages) {
    const int fh = TTF_FontHeight(gStatFont);
    const int w = drawText(gStatFont, {640, 671, 616, fh}, std::to_string(pages), gStatColorTxt, 2);
    drawText(gStatFont, {640 - w, 671, 616, fh}, std::to_string(page) + "/", gStatColorTxt, 2);
}

void drawGrid(const std::vector<GridItem>& items, int focus, int iconYOffset) {
    for (size_t i = 0; i < items.size(); ++i) {
        drawGridCell(items[i], static_cast<int>(i % 4), static_cast<int>(i / 4), static_cast<int>(i) == focus,
                     iconYOffset);
    }
    drawPageIndicator(1, 1);
}

}  // namespace

void drawSettingsTab(bool gridFocused, int focus) {
    const std::pair<int, const char*> entries[] = {
        {STRING_DISPLAY, "display"}, {STRING_VOLUME_MENU, "volume"},  {STRING_WIFI, "wifi"},
        {STRING_HOTSPOT, "hotspot"}, {STRING_BLUETOOTH, "bluetooth"}, {STRING_THEME, "theme"},
        {STRING_KEYMAP, "keymap"},   {STRING_SYSTEM, "system"},
    };
    std::vector<GridItem> items;
    for (const auto& entry : entries) {
        const std::string icon = std::string("ic-") + entry.second;
        items.push_back({getLangStr(entry.first), icon, icon + "-n"});
    }
    draw_back("ZORVIK", MENU_TABS, "", "", "");
    drawTabStrip({STRING_APP, STRING_NETPLAY, STRING_SETTING}, 2, gridFocused);
    drawGrid(items, gridFocused ? focus : -1, 58);
}

void drawEditorTab(int focus) {
    // Apps are named by their own records, not by texts of the theme.
    const char* const apps[] = {"Music", "Files", "Video", "Photos", "Notes", "Clock"};
    draw_back("ZORVIK", MENU_TABS, "", "", "");
    drawTabStrip({STRING_GAME, STRING_APP, STRING_NETPLAY}, 1, true);
    for (int i = 0; i < static_cast<int>(sizeof apps / sizeof *apps); ++i) {
        const int c = i % 4, r = i / 4;
        drawGridCell({apps[i], "icon-app-default", "icon-app-default"}, c, r, i == focus, 0);
        // Every third app hidden from the tab.
        drawPicture(i % 3 == 2 ? "checkbox-uncheck" : "checkbox-checked", 37 + 315 * c, 107 + 290 * r);
    }
    drawPageIndicator(1, 1);
}

}  // namespace screens
