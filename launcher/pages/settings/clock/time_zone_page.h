// The time zone browser (window type MENU_TIME_ZONE): the toolkit's file
// browser over the zone files' folder, read at once (no worker thread, no
// scanning picture). A zone file's row runs the program's file action,
// which links the zone, saves "timezone" and closes the browser.
#pragma once

class FileBrowserMenu;

FileBrowserMenu* buildTimeZonePage();
