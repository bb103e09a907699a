// The label and second line of a text row, and the search highlight.
#include "list_rows.h"
#include "pinyin.h"
#include "skin.h"
#include "text_draw.h"
#include "text_menu_drawer.h"
#include "utf8text.h"

#include <cstdlib>
#include <string>

namespace {

const char kDots[] = "...";
// The initials of the dots: a byte no typed search holds, so a hit never
// lands on them.
const char kDotsInitials[] = "\x01\x01\x01";

// label cut to width, with the dots when it had to be cut; *kept is the
// number of the label's own code points shown (all when it fits).
std::string truncated(TTF_Font* font, const std::string& label, int width, int* kept) {
    const int k = getTruncateLen(font, label.c_str(), width);
    *kept = k;
    if (k <= 0) return label;
    return std::string(utf8text::prefix(label, static_cast<size_t>(k))) + kDots;
}

// One byte per code point of label, as the search reads it.
std::string initialsOf(TextMenuItemProvider* row, const std::string& label) {
    std::string pinyin = row->getPinyin();
    if (!pinyin.empty()) return pinyin;
    char* computed = GetPinyinInitials2(label.c_str());
    if (computed) pinyin = computed;
    free(computed);
    return pinyin;
}

}  // namespace

void TextMenuDrawer::drawLabel(TextMenuItemProvider* row, SDL_Rect text, int rowY, SDL_Color color) {
    const int H = mItemHeight;
    const int txtH = TTF_FontHeight(gListFontTxt);
    const std::string label = row->getLabel();
    const std::string sub = row->getSubLabel();
    ZorvikSurface* icon = row->getLabelIcon();
    if (icon && !mDrawListNum) {
        drawPictureAt(icon, text.x, rowY + (H - icon->getHeight()) / 2);
        text.x += icon->getWidth() + 7;
        text.w -= icon->getWidth() + 5;
        text.y = rowY + (H - txtH) / 2;
    }
    int kept = 0;
    const std::string shown = truncated(gListFontTxt, label, text.w, &kept);
    std::string pinyin = initialsOf(row, label);
    if (kept > 0) pinyin = pinyin.substr(0, static_cast<size_t>(kept)) + kDotsInitials;
    const std::string opy = row->getOriginalPinyin();
    const std::string file = row->getFileName();
    if (sub.empty()) {
        drawListText(gListFontTxt, text, shown.c_str(), color, mDrawTextInCenter ? ALIGN_CENTER : ALIGN_TOP_LEFT,
                     mSearchStr.c_str(), pinyin.c_str(), opy.c_str(), file.c_str());
        return;
    }
    const SDL_Rect labelRect = {text.x, rowY + 60 - txtH, text.w, txtH};
    drawListText(gListFontTxt, labelRect, shown.c_str(), color, ALIGN_TOP_LEFT, mSearchStr.c_str(), pinyin.c_str(),
                 opy.c_str(), file.c_str());
    const int subH = TTF_FontHeight(gListFontSubtxt);
    const std::string subShown = truncated(gListFontSubtxt, sub, text.w, &kept);
    DrawString(gListFontSubtxt, SDL_Rect{text.x, rowY + 90 - subH, text.w, subH}, subShown.c_str(), gListColorSubtxt,
               ALIGN_TOP_LEFT, false);
}

void TextMenuDrawer::drawListText(TTF_Font* font, SDL_Rect rect, const char* text, SDL_Color color, int align,
                                  const char* search, const char* pinyin, const char* filePinyin,
                                  const char* fileName) {
    if (!search || !*search) {
        DrawString(font, rect, text, color, align, false);
        return;
    }
    int tw = 0;
    TTF_SizeUTF8(font, text, &tw, nullptr);
    std::string base = text;
    const char* hit = nullptr;
    int hitLen = 0;
    if (PinyinStrstr(base.c_str(), pinyin, search, &hit, &hitLen) != 0) {
        // Not in the label: perhaps in the file name, shown in brackets.
        std::string withFile = base + "(" + fileName + ")";
        std::string pinyinWithFile = std::string(pinyin) + "(" + filePinyin + ")";
        if (PinyinStrstr(withFile.c_str(), pinyinWithFile.c_str(), search, &hit, &hitLen) != 0) {
            DrawString(font, rect, text, color, align, false);
            return;
        }
        // hit points into withFile: keep it alive as base.
        const size_t offset = static_cast<size_t>(hit - withFile.c_str());
        base = std::move(withFile);
        hit = base.c_str() + offset;
    }
    const size_t start = static_cast<size_t>(hit - base.c_str());
    const size_t end = start + static_cast<size_t>(hitLen);
    const std::string pieces[3] = {base.substr(0, start), base.substr(start, hitLen),
                                   end < base.size() ? base.substr(end) : std::string()};
    const int pieceAlign = align == ALIGN_TOP_LEFT ? ALIGN_TOP_LEFT : ALIGN_LEFT_MIDDLE;
    int x = align == ALIGN_TOP_LEFT ? rect.x : rect.x + (rect.w - tw) / 2;
    for (int i = 0; i < 3; ++i) {
        if (pieces[i].empty()) continue;
        mHighlight = pieces[i];
        x += DrawString(font, SDL_Rect{x, rect.y, rect.w, rect.h}, mHighlight.c_str(), i == 1 ? gHighlightColor : color,
                        pieceAlign, false);
    }
}
