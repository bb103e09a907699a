// The tabbed window's MENU pop-up and its editor mode.
#include "catalogue_lists.h"
#include "choice_popup.h"
#include "favourite_actions.h"
#include "list_rows.h"
#include "menu_actions.h"
#include "rom_menu_actions.h"
#include "search_calls.h"
#include "show_editor.h"
#include "tab_window.h"
#include "text_ids.h"
#include "text_menu.h"
#include "window_types.h"
#include "zorvik_dialog.h"
#include "zorvik_logger.h"

namespace {

// The cast is unchecked, so this may only be used on lists of TextMenuItem rows, such as the
// Favorite and Recent pages.
TextMenuItem* currentRow(ListMenu* list) {
    return list ? static_cast<TextMenuItem*>(list->getItemByIndex(list->mCurrentPos)) : nullptr;
}

// Wraps an action in a question, so that it runs only after the user agrees.
Action* confirm(int title, int text, Action* ok) { return new PopupDialogAction(MENU_FLOAT, title, text, true, ok); }

}  // namespace

// Puts the rows that depend on the tab first and the two common ones, search and refresh, last.
// boxRows counts the rows of the box: 2 for the common ones alone, 3 with the edit row, 4 with two
// rows for a history entry.
void TabMenuWindow::openMenuPopup() {
    TabItem* tab = currentTab();
    if (!tab) return;
    TextMenu* menu = newChoiceMenu();
    int boxRows = 2;
    const int id = tab->tabid;
    if (id == STRING_GAME || id == STRING_APP || id == STRING_BEST) {
        addChoice(menu, STRING_EDIT, new GeneralAction(MENU_FLOAT, change_to_editor_mode, nullptr, false), true);
        // A history tab without a current row gets just the common rows, since its actions need a
        // row to work on.
        boxRows = 3;
    } else if (id == STRING_FAVORITE && currentRow(tab->tabmenu)) {
        TextMenuItem* row = currentRow(tab->tabmenu);
        auto* remove = new RemoveFavoriteAction(row);
        tprintf("item->theaction->mWinType=%d, mitem = %p, menuitem = %p\n",
                row->theaction ? row->theaction->mWinType : -1, static_cast<void*>(remove), static_cast<void*>(row));
        addChoice(menu, STRING_REMOVE_FAVORITE, confirm(STRING_REMOVE_FAVORITE, STRING_REMOVE_FAVORITE_PROMPT, remove),
                  true);
        addChoice(menu, STRING_CLEAR_FAVORITE,
                  confirm(STRING_CLEAR_FAVORITE, STRING_CLEAR_FAVORITE_PROMPT, new ClearFavoriteAction(tab->tabmenu)),
                  true);
        boxRows = 4;
    } else if (id == STRING_RECENT && currentRow(tab->tabmenu)) {
        TextMenuItem* row = currentRow(tab->tabmenu);
        // The favourite is stored under the window type of the row's action, so a row without an
        // action cannot offer this.
        if (row->theaction)
            addChoice(menu, STRING_ADD_FAVOURITE, new AddFavoriteAction(row->theaction->mWinType, row), true);
        addChoice(menu, STRING_CLEAR_LIST,
                  confirm(STRING_CLEAR_LIST, STRING_CLEAR_RECENT_PROMPT, new ClearRecentAction(tab->tabmenu)), true);
        boxRows = 4;
    }
    addChoice(menu, STRING_SEARCH, new PopupGlobalSearchIME(), true);
    addChoice(menu, STRING_REFRESH_ROMS_MENU, newRefreshRomsAction(), true);
    pushChoicePopup(STRING_SEARCH, menu, boxRows, true);
}

// Replaces the current tab's list with the show editor.
void TabMenuWindow::enterEditor() {
    TabItem* tab = currentTab();
    if (!tab) return;
    IconMenu* editor = nullptr;
    if (tab->tabid == STRING_GAME) editor = newEmuEditor(gEmuList);
    if (tab->tabid == STRING_BEST) editor = newEmuEditor(gBestEmuList);
    if (tab->tabid == STRING_APP) editor = newAppEditor(gAppList);
    // Other tabs have no editor; leaving here keeps their list untouched.
    if (!editor) return;
    // Remembered separately from mTabIdx, so that leaveEditor finds the tab that holds the editor.
    mEditorTabIdx = mTabIdx;
    deleteList(*tab);
    editor->mFocused = mContentFocused;
    tab->tabmenu = editor;
}

// Both answers post the same event; they differ only in the flag that editorDiscarded returns.
void TabMenuWindow::askSaveEditor() {
    pushWindow(new DialogWindow(STRING_SAVE, STRING_SAVE_CHANGES_PROMPT, false,
                                new GeneralAction(MENU_FLOAT, save_modification, nullptr, false), cancel_modification));
}

// Puts the normal list back in the tab, with the flags either kept or restored.
void TabMenuWindow::leaveEditor() {
    if (mEditorTabIdx >= 0 && mEditorTabIdx < static_cast<int>(mTabList.size())) {
        TabItem& tab = mTabList[mEditorTabIdx];
        auto* icons = dynamic_cast<IconMenu*>(tab.tabmenu);
        if (icons) {
            auto* editor = dynamic_cast<ShowEditor*>(icons->mEditor);
            // Has to happen before deleteList, because deleting the grid saves the flags; discard
            // restores them and turns that save into nothing.
            if (editor && editorDiscarded()) editor->discard();
            deleteList(tab);
            // Built anew from the show flags, so records just hidden are gone and those just
            // switched on appear.
            buildContent(tab, menuListStyle() == 1);
        }
    }
    // Reset in every case, so a second call does nothing.
    mEditorTabIdx = -1;
}
