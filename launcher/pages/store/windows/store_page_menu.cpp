// The store page's MENU pop-up: "Refresh" fetches the catalogue again
// behind a progress dialog; "Store Url" opens the server chooser.
#include "choice_popup.h"
#include "menu_actions.h"
#include "store_catalogue.h"
#include "store_page.h"
#include "store_windows.h"
#include "text_ids.h"
#include "text_menu.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

namespace {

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

}  // namespace

void StorePage::openStoreMenu() {
    TextMenu* menu = newChoiceMenu();
    addChoice(menu, STRING_REFRESH,
              new PopupProgressAction(MENU_STORE, STRING_REFRESH,
                                      new GeneralAction(MENU_STORE, updatemarket, nullptr, false), true),
              true);
    addChoice(menu, STRING_STORE_URL, new OpenStoreUrlAction(), true);
    pushChoicePopup(STRING_REFRESH, menu, menu->getListNum(), false);
}
