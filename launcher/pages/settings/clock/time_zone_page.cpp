/*
 * Creates the browser, sets its rectangle and loads its rows before handing the new object over.
 */
#include "time_zone_page.h"

#include "file_browser_menu.h"
#include "time_zone_link.h"

FileBrowserMenu* buildTimeZonePage() {
    auto* browser = new FileBrowserMenu(kZoneInfoFolder);
    browser->mRect = {10, 80, 1260, 580};
    browser->mItemsPtr = browser->mBrowser.LoadDir(kZoneInfoFolder);
    return browser;
}
