/*
 * Runs a window around one list that it owns: init has the registered builder make the list,
 * eventHandling and draw pass through to it, and quit deletes it. A builder reads the window's
 * fields, so sub-folder, search text and restore position must be set before init. After quit the
 * list is null and init can build it again. The MENU key turns the current row into a pop-up of
 * choices whose actions work on this list.
 */
#include "page_window.h"

#include "catalogue_records.h"
#include "choice_popup.h"
#include "detail_window.h"
#include "favourite_actions.h"
#include "langutil.h"
#include "list_rows.h"
#include "menu_actions.h"
#include "page_factory.h"
#include "page_frame.h"
#include "rom_menu_actions.h"
#include "rom_positions.h"
#include "search_calls.h"
#include "text_menu.h"
#include "text_menu_drawer.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_listmenu.h"
#include "zorvik_logger.h"

namespace {

bool isRomList(int type) { return (type >= MENU_ARCADE && type <= MENU_OTHER) || type == MENU_EMU_ROMS; }
// Narrower than isRomList: the types after MENU_PS up to MENU_OTHER get the row menu too, but
// without the delete choice.
bool removesRoms(int type) { return (type >= MENU_ARCADE && type <= MENU_PS) || type == MENU_EMU_ROMS; }

}  // namespace

MenuWindow::MenuWindow(int titleStrIdx, int type, void* data) : ZorvisWindow(titleStrIdx, type), mData(data) {}

// Stores -1 as the title index; restoreState takes a negative index as the sign that the title was
// a text.
MenuWindow::MenuWindow(const char* titleText, int type, void* data)
    : ZorvisWindow(-1, type), mData(data), mTitleText(titleText ? titleText : "") {}

MenuWindow::~MenuWindow() { delete mMenu; }

// An unchecked cast: valid only where mData really points to an EmuItem or is null.
EmuItem* MenuWindow::emu() const { return static_cast<EmuItem*>(mData); }

void MenuWindow::takeBackground(const EmuItem& emu) {
    mBackground = emu.background;
    mThemeColor = emu.themecolor;
    mEffect = emu.effectsh;
}

int MenuWindow::eventHandling() {
    if (!mMenu) return wait_event(nullptr) == KEY_B ? EVENT_CLOSE_WINDOW : -1;
    const int code = mMenu->eventHandling();
    // The code is handled here and still returned, so the caller sees it as well.
    if (code == EVENT_FOCUS_RIGHT) showCurrentRowDetail(mMenu);
    if (code == KEY_MENU_KEY) {
        if (isRomList(mType)) {
            openRowMenu();
        } else if (mType == MENU_GAMES) {
            TextMenu* menu = newChoiceMenu();
            addChoice(menu, STRING_REFRESH_ROMS_MENU, newRefreshRomsAction(), true);
            pushChoicePopup(STRING_REFRESH, menu, 1, false);
        }
    }
    return code;
}

// The choices of the current row: a ROM's, or the search of a folder row.
void MenuWindow::openRowMenu() {
    // The static_cast below relies on this test: only the rows of a text list are taken as
    // TextMenuItemProvider.
    if (!dynamic_cast<TextMenuDrawer*>(mMenu)) return;
    auto* row = static_cast<TextMenuItemProvider*>(mMenu->getItemByIndex(mMenu->mCurrentPos));
    if (!row || !row->getAction()) return;
    tprintf("popup menu search str is %s\n", mMenu->mSearchStr.c_str());
    const bool searching = !mMenu->mSearchStr.empty();
    TextMenu* menu = newChoiceMenu();
    if (row->getAction()->showmenu()) {
        // The row keeps its own action, hence false; the actions created for this menu are handed
        // over with true.
        addChoice(menu, STRING_OPEN, row->getAction(), false);
        if (auto* item = dynamic_cast<TextMenuItem*>(row))
            addChoice(menu, STRING_ADD_FAVOURITE, new AddFavoriteAction(mType, item), true);
        if (removesRoms(mType)) {
            // The position is fixed now, when the menu opens, and not when the dialog is
            // confirmed.
            auto* remove = new DeleteRomAction(mType, mMenu, mMenu->mCurrentPos);
            addChoice(menu, STRING_DELETE,
                      new PopupDialogAction(MENU_FLOAT, STRING_REMOVE_ROM, STRING_REMOVE_ROM_PROMPT, true, remove),
                      true);
            if (!searching) addChoice(menu, STRING_SEARCH, newEmuSearchAction(mMenu, mType, emu()), true);
        }
    } else if (!searching) {
        addChoice(menu, STRING_SEARCH, newEmuSearchAction(mMenu, mType, emu()), true);
    }
    // Happens for a row without its own menu while the list shows search results: neither branch
    // adds a choice, so the unused menu is deleted here.
    if (menu->getListNum() == 0) {
        delete menu;
        return;
    }
    pushChoicePopup(STRING_FAVORITE, menu, menu->getListNum(), false);
}

// A search text wins over everything. Next comes the text of the title index, with its first line
// feed turned into a space so it fits one line, and an empty one falls through to mTitleText and
// at last to "ZORVIK".
std::string MenuWindow::titleText() const {
    if (!mSearchText.empty()) return std::string(getLangStr(STRING_SEARCH)) + ":" + mSearchText;
    if (mTitleStrIdx != kNoTitleText) {
        std::string text = getLangStr(mTitleStrIdx);
        if (!text.empty()) {
            size_t feed = text.find('\n');
            if (feed != std::string::npos) text[feed] = ' ';
            return text;
        }
    }
    return mTitleText.empty() ? "ZORVIK" : mTitleText;
}

void MenuWindow::draw() {
    draw_back(titleText().c_str(), mType, mBackground, mThemeColor, mEffect);
    if (mMenu) mMenu->draw();
}

void MenuWindow::refresh() {
    if (mMenu) mMenu->refresh();
}

std::string MenuWindow::romFolderKey() const {
    const EmuItem* item = emu();
    if (!item) return "";
    return mSubPath.empty() ? item->rompath : item->rompath + "/" + mSubPath;
}

void MenuWindow::quit() {
    if (!mMenu) return;
    // Must run before the delete, as it reads the list. Positions within search results are not
    // stored, because they count other rows than the folder's full list.
    if (mData && mType == MENU_EMU_ROMS && mMenu->mSearchStr.empty())
        add2SubWinIdx(gRomIdxs, romFolderKey(), mMenu->mCurrentPos, mMenu->mPageStartPos, mMenu->mPageEndPos);
    delete mMenu;
    mMenu = nullptr;
}

void MenuWindow::init() {
    if (mMenu) return;
    if (mType != MENU_SEARCH_ALL && mType != MENU_EMU_ROMS && mType != MENU_STORE_LIST)
        tprintf("createMenu %d, %s, %s\n", mType, mSubPath.c_str(), mSearchText.c_str());
    mMenu = buildPage();
    // A builder that places its own list is left alone, otherwise the saved window's position
    // would overwrite the one it chose.
    if (mMenu && !pagePlacesItself(mType)) mMenu->restorePos(mRestorePos, mRestorePageStart, mRestorePageEnd);
}

ListMenu* MenuWindow::buildPage() {
    PageBuilder build = findPage(mType);
    return build ? build(this) : nullptr;
}
