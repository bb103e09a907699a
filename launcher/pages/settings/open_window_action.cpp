/*
 * Passes a row's title, window type and data to the installed page opener, or just logs while none
 * is set.
 */
#include "open_window_action.h"

#include "zorvik_logger.h"

void (*gOpenPageWindow)(int titleStrIdx, int type, void* data) = nullptr;

int OpenWindowAction::dowork(void* arg) {
    (void)arg;
    if (!gOpenPageWindow) {
        tprintf("no page window for type %d\n", mWinType);
        return 0;
    }
    gOpenPageWindow(mTitleStrIdx, mWinType, mData);
    return 0;
}
