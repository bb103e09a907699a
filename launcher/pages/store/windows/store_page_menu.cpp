// The store page's MENU pop-up: "Refresh" fetches the catalogue again
// behind a progress dialog; "Store Url" opens the server chooser.
#include "list_rows.h"
#include "menu_actions.h"
#include "popup_window.h"
#include "store_catalogue.h"
#include "store_page.h"
#include "store_windows.h"
#include "text_ids.h"
#include "text_menu.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <SDL2/SDL.h>

namespace {

const int kChoiceRowHeight = 60;

// On the progress dialog's thread: the page rebuilds its list on 43.
int updatemarket(void*) {
    storeRefreshCatalogue();
    if (postEventCode(EVENT_MARKET_REFRESH) < 0) tprintf("Failed to push SDL event\n");
    return EVENT_CLOSE_WINDOW;
}

// Opens the chooser once the pop-up that ran it has closed.
class OpenStoreUrlAction : public Action {
public:
    OpenStoreUrlAction() : Action(MENU_STORE) {}
    int dowork(void*) override {
        add2PopupList(newStoreUrlPage(STRING_STORE_URL));
        return EVENT_POP_WINDOW;
    }
};

void addChoice(TextMenu* menu, int textId, Action* action) {
    auto* row = new TextMenuItem(nullptr, action, true);
    row->labelidx = textId;
    menu->mItemList.push_back(row);
}

}  // namespace

void StorePage::openStoreMenu() {
    auto* menu = new TextMenu("skin/bg-menu-item.png", nullptr, 6, 0);
    addChoice(menu, STRING_REFRESH,
              new PopupProgressAction(MENU_STORE, STRING_REFRESH,
                                      new GeneralAction(MENU_STORE, updatemarket, nullptr, false), true));
    addChoice(menu, STRING_STORE_URL, new OpenStoreUrlAction());
    const int rows = menu->getListNum();
    SDL_Rect box = {338, (720 - rows * kChoiceRowHeight) / 2, 604, rows * kChoiceRowHeight};
    menu->updateRectAndNum(box, rows);
    menu->setDrawNum(false);
    menu->setDrawThumb(false);
    menu->setDrawStatNum(false);
    char frame[32];
    snprintf(frame, sizeof frame, "skin/bg-menu-%02d.png", rows + 1);
    pushWindow(new PopUpWindow(STRING_STORE, menu, frame));
}
