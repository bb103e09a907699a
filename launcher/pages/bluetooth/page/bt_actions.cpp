/*
 * Puts a question and a progress dialog in front of the two device jobs: the dialog action opens
 * the question with the progress dialog as its OK action, and that runs a copy of the inner
 * action, which hands its address to the shared control.
 */
#include "bt_actions.h"

#include "bt_control.h"
#include "bt_device_work.h"
#include "menu_actions.h"
#include "text_ids.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

int PairAction::dowork(void* arg) {
    (void)arg;
    return connectBtDevice(btControl(), mAddr);
}

int RemoveAction::dowork(void* arg) {
    (void)arg;
    // An empty address ends the job with -1 before the control is asked for anything.
    if (mAddr.empty()) return -1;
    tprintf("RemoveAction %s\n", mAddr.c_str());
    const int result = removeBtDevice(btControl(), mAddr);
    tprintf("RemoveAction finished\n");
    return result;
}

int BTDialogAction::dowork(void* arg) {
    (void)arg;
    // The copy is made as the question opens, so the dialogs hold no pointer into the row that
    // asked.
    auto* progress = new PopupProgressAction(-1, mProgressTitleId, mInner->copy(), true);
    auto* dialog = new DialogWindow(mTitleId, mTextId, false, progress, nullptr);
    if (mPopup) {
        add2PopupList(dialog);
        return EVENT_POP_WINDOW;
    }
    pushWindow(dialog);
    return -1;
}

BTDialogAction* makeConnectAction(const std::string& addr) {
    return new BTDialogAction(STRING_CONNECT, STRING_CONNECT_DEVICE_PROMPT, new PairAction(addr), STRING_CONNECT,
                              false);
}

BTDialogAction* makeRemoveAction(const std::string& addr) {
    return new BTDialogAction(STRING_REMOVE, STRING_REMOVE_DEVICE_PROMPT, new RemoveAction(addr), STRING_DEVICE_REMOVED,
                              true);
}
