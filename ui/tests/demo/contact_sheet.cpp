/*
 * Turns a folder of PNGs into pages of placed cells, then draws one page per call. The layout
 * measures each picture and its two lines of text first, so drawing only follows the stored
 * positions. Both steps share one font, opened at first use and kept until it is released, and
 * both must see the same line height for the text to fit its cell.
 */
#include "contact_sheet.h"

#include "screen_parts.h"
#include "text_draw.h"

#include <SDL2/SDL_ttf.h>
#include <dirent.h>

#include <algorithm>

namespace screens {

namespace {

constexpr int kMargin = 16, kGap = 24, kCellW = 300, kCellH = 170, kPageBottom = 690;
constexpr SDL_Color kPageColour = {0x1C, 0x24, 0x30, 255};
constexpr SDL_Color kNameColour = {255, 255, 255, 255};
constexpr SDL_Color kSizeColour = {255, 255, 255, 128};

TTF_Font* sFont = nullptr;

TTF_Font* nameFont() {
    // A failed open leaves null, so the next call tries again; callers then fall back to a width
    // of 0 and a line height of 18.
    if (!sFont) sFont = TTF_OpenFont("../res/regular.ttf", 15);
    return sFont;
}

int textWidth(const std::string& text) {
    int w = 0, h = 0;
    return nameFont() && TTF_SizeUTF8(nameFont(), text.c_str(), &w, &h) == 0 ? w : 0;
}

std::vector<std::string> pictureNames(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(name);
        }
        closedir(dir);
    }
    // readdir promises no order; sorting keeps the sheet the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

std::string sizeText(const SheetCell& cell) {
    return std::to_string(cell.pictureW) + " x " + std::to_string(cell.pictureH);
}

}  // namespace

std::vector<SheetPage> layOutContactSheet(const std::string& skinFolder) {
    // Starting with one page means a folder without pictures still gives an empty page.
    std::vector<SheetPage> pages(1);
    const int lineH = nameFont() ? TTF_FontLineSkip(nameFont()) : 18;
    int x = kMargin, y = kMargin, rowH = 0;
    for (const std::string& file : pictureNames(skinFolder)) {
        const std::string name = file.substr(0, file.size() - 4);
        SheetCell cell = {name, 0, 0, pictureWidth(name), pictureHeight(name), pictureWidth(name), pictureHeight(name)};
        // Also keeps a zero size out of the divisions below.
        if (cell.w <= 0 || cell.h <= 0) continue;
        // The 1.0 stops small pictures from being enlarged. A 1280 x 720 one gets min(0.234,
        // 0.236) and is shown at 300 x 168.
        const double scale =
            std::min({1.0, static_cast<double>(kCellW) / cell.w, static_cast<double>(kCellH) / cell.h});
        cell.w = std::max(1, static_cast<int>(cell.w * scale));
        cell.h = std::max(1, static_cast<int>(cell.h * scale));
        const int cellW = std::max({cell.w, textWidth(name), textWidth(sizeText(cell))});
        const int cellH = cell.h + 2 * lineH + 6;
        // Wrap before the page test: the test needs the new row's y, and rowH still holds the
        // finished row's tallest cell.
        if (x + cellW > 1280 - kMargin) x = kMargin, y += rowH + kGap, rowH = 0;
        if (y + cellH > kPageBottom) pages.emplace_back(), x = kMargin, y = kMargin, rowH = 0;
        cell.x = x;
        cell.y = y;
        pages.back().push_back(cell);
        x += cellW + kGap;
        rowH = std::max(rowH, cellH);
    }
    return pages;
}

void drawContactSheetPage(const SheetPage& page, int number, int pages) {
    SDL_SetRenderDrawBlendMode(gRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(gRenderer, kPageColour.r, kPageColour.g, kPageColour.b, 255);
    SDL_RenderClear(gRenderer);
    const int lineH = nameFont() ? TTF_FontLineSkip(nameFont()) : 18;
    for (const SheetCell& cell : page) {
        // Without a picture the name and size are still drawn.
        if (ZorvikSurface* shown = picture(cell.name)) {
            SDL_Rect at = {cell.x, cell.y, cell.w, cell.h};
            shown->render(nullptr, &at, false, nullptr);
        }
        DrawString(nameFont(), {cell.x, cell.y + cell.h + 4, 600, lineH}, cell.name.c_str(), kNameColour, 0, false);
        DrawString(nameFont(), {cell.x, cell.y + cell.h + 4 + lineH, 600, lineH}, sizeText(cell).c_str(), kSizeColour,
                   0, false);
    }
    const std::string folio = std::to_string(number) + " / " + std::to_string(pages);
    DrawString(nameFont(), {0, 700, 1264, 18}, folio.c_str(), kSizeColour, 2, false);
}

void releaseContactSheet() {
    // Call this before TTF_Quit, which the font must not outlive.
    clearTextCache();
    if (sFont) TTF_CloseFont(sFont);
    sFont = nullptr;
}

}  // namespace screens
