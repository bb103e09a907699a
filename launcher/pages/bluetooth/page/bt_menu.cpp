/*
 * Builds the page's rows, moves the cursor over them, draws a window of six and turns keys into
 * dialogs and jobs. With Bluetooth on the order is fixed: the switch at index 0, a header at 1,
 * the known devices from 2, a second header, then the found devices. Selecting the switch and
 * inserting new rows both rely on that order. The page owns the rows and the pictures they draw.
 * Opened with Bluetooth on, it also holds off the periodic checks of known devices through a flag
 * in the shared lists, until it closes.
 */
#include "bt_menu.h"

#include "bt_actions.h"
#include "bt_control.h"
#include "bt_protocol.h"
#include "bt_stack.h"
#include "langutil.h"
#include "launcher_key_shm.h"
#include "list_rows.h"
#include "menu_actions.h"
#include "popup_window.h"
#include "progress_dialog.h"
#include "screenwrapper.h"
#include "system_state.h"
#include "text_ids.h"
#include "text_menu.h"
#include "theme_path.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

static_assert(kBtJobDone == EVENT_CLOSE_WINDOW, "the switch jobs end their progress dialog");

namespace {

const SDL_Rect kListRect = {10, 80, 1260, 580};

ZorvikSurface* themePicture(const char* name) { return LoadZorvikSurface(gThemePath, name); }

bool bluetoothOn() { return getBluetoothFlag() > 0; }

}  // namespace

BTMenu::BTMenu() : mNormalBG(themePicture("skin/bg-list-long-n.png")), mSelBG(themePicture("skin/bg-list-long-a.png")) {
    mRect = kListRect;
    mPictures.headphone = themePicture("skin/icon-bluetooth-headphone.png");
    mPictures.gamepad = themePicture("skin/icon-bluetooth-gamepad.png");
    mPictures.plain = themePicture("skin/icon-bluetooth.png");
    BtControl& control = btControl();
    control.requests.send(bt_protocol::kPowerOn);
    if (bluetoothOn()) {
        addItems();
        control.lists.checkCurrentDevices.store(false, std::memory_order_release);
        // Sent after addItems(), which empties the found list and has let go of the lock by then,
        // so no result of this scan is cleared.
        control.requests.send(bt_protocol::kScanOn);
    } else {
        mRows.emplace_back(new BTOnOffLabel());
    }
}

BTMenu::~BTMenu() {
    tprintf("~BTMenu\n");
    // The rows point to the pictures without owning them, so they go first.
    mRows.clear();
    delete mNormalBG;
    delete mSelBG;
    delete mPictures.headphone;
    delete mPictures.gamepad;
    delete mPictures.plain;
    // However often the switch was used, the settings are saved once, on closing.
    if (mSwitchUsed) saveSystemState(launcherKeyShm(), gThemePath);
    BtControl& control = btControl();
    if (bluetoothOn()) tprintf("scanOff ret:%d\n", control.requests.send(bt_protocol::kScanOff));
    control.lists.checkCurrentDevices.store(true, std::memory_order_release);
}

BTDevice* BTMenu::newDevice(const device_info_t& record, bool paired, int group) {
    return new BTDevice(makeConnectAction(record.addr), record, paired, group, mPictures);
}

void BTMenu::addItems() {
    mRows.emplace_back(new BTOnOffLabel());
    BtDeviceLists& lists = btControl().lists;
    std::lock_guard<std::mutex> hold(lists.lock);
    mRows.emplace_back(new BTLabel(STRING_MY_DEVICES));
    for (const device_info_t& record : lists.currentDevList) {
        mRows.emplace_back(newDevice(record, true, kKnownDevices));
    }
    mRows.emplace_back(new BTLabel(STRING_OTHER_DEVICES));
    // Records left from an earlier scan would otherwise become rows at the next found-device
    // event.
    lists.newDevList.clear();
}

BTItem* BTMenu::row(int index) const {
    return index >= 0 && index < static_cast<int>(mRows.size()) ? mRows[index].get() : nullptr;
}

void* BTMenu::getItemByIndex(int index) { return row(index); }

// With two known devices and one found, the stops are 2, 3, 5 and 0: index 4 is a header and is
// stepped over, and 5 is the last row. In an empty list row() gives null, which ends the loop.
int BTMenu::moveForward() {
    const int n = getListNum();
    do {
        mCurrentPos = mCurrentPos < n - 1 ? mCurrentPos + 1 : 0;
    } while (row(mCurrentPos) && !row(mCurrentPos)->focusable());
    return 0;
}

int BTMenu::moveBackward() {
    const int n = getListNum();
    do {
        mCurrentPos = mCurrentPos > 0 ? mCurrentPos - 1 : n - 1;
    } while (row(mCurrentPos) && !row(mCurrentPos)->focusable());
    return 0;
}

int BTMenu::select() {
    // The switch row's own select() does nothing, so index 0 is handled by the page.
    if (mCurrentPos != 0) {
        BTItem* current = row(mCurrentPos);
        return current ? current->select() : -1;
    }
    mSwitchUsed = true;
    // The flag changes first, so the switch shows the new state at once.
    const bool on = bluetoothOn();
    setBluetoothFlag(on ? 0 : 1);
    // The job follows the state read before the change: a flag of 1 is now stored as 0 and
    // turnOffBluetooth runs.
    auto* job = new GeneralAction(-1, on ? turnOffBluetooth : turnOnBluetooth, nullptr, true);
    pushWindow(new ProgressDialog(on ? STRING_TURNING_OFF_BLUETOOTH : STRING_TURNING_ON_BLUETOOTH, job, true));
    return -1;
}

int BTMenu::eventHandling() {
    const int code = ListMenu::eventHandling();
    if (code != KEY_MENU_KEY) return code;
    BTItem* current = row(mCurrentPos);
    if (!current) return code;
    // Only BTDevice rows can report the known group, which is what makes the cast below valid. The
    // switch and headers report -1.
    if (current->groupnumber() != kKnownDevices) return current->handleEvent(code);
    openRemoveMenu(static_cast<BTDevice*>(current));
    return -1;
}

void BTMenu::openRemoveMenu(BTDevice* device) {
    auto* menu = new TextMenu("skin/bg-menu-item.png", nullptr, 1, 0);
    SDL_Rect rect = {338, 330, 604, 60};
    menu->updateRectAndNum(rect, 1);
    menu->setDrawNum(false);
    menu->setDrawThumb(false);
    menu->setDrawStatNum(false);
    // The action takes its own copy of the address, so it stays valid if an event drops the row
    // while the pop-up is open.
    auto* item = new TextMenuItem(getLangStr(STRING_REMOVE), makeRemoveAction(device->address()), true);
    menu->mItemList.push_back(item);
    pushWindow(new PopUpWindow(STRING_REMOVE, menu, "skin/bg-menu-02.png"));
}

void BTMenu::drawRowBackground(int rowY, bool current) {
    ZorvikSurface* bg = current ? mSelBG : mNormalBG;
    if (!bg) return;
    SDL_Rect src = {0, 0, std::min(bg->getWidth(), kListRect.w), std::min(bg->getHeight(), kRowHeight)};
    // A picture lower than the row is centred: one 80 high starts (96 - 80) / 2 = 8 pixels down. A
    // higher one is cut at 96.
    const int y = bg->getHeight() < kRowHeight ? rowY + (kRowHeight - bg->getHeight()) / 2 : rowY;
    SDL_Rect dst = {kListRect.x, y, src.w, src.h};
    bg->render(&src, &dst, false, nullptr);
}

void BTMenu::draw() {
    const int n = getListNum();
    if (n < 1) return;
    int& first = mPageStartPos;
    int& last = mPageEndPos;
    // Both ends of the window are inclusive, so six rows are a span of 5. The window moves only as
    // far as the cursor forces it: from 0..5, position 7 gives 2..7, and going back to 0 gives
    // 0..5.
    const int span = kRowsShown - 1;
    if (first == 0 && last == 0) last = span;
    if (mCurrentPos < first) {
        first = mCurrentPos;
        last = mCurrentPos + span;
    }
    if (first == 1 && !row(0)->focusable()) {
        first = 0;
        last = span;
    }
    if (last < mCurrentPos) {
        first = mCurrentPos - span;
        last = mCurrentPos;
    }
    if (first < 0) first = 0;
    // Events can remove rows between two draws, and the loop below uses row(i) without a null
    // check, so the end must stay inside the list.
    if (last > n - 1) last = n - 1;
    for (int i = first; i <= last; ++i) {
        BTItem* item = row(i);
        SDL_Rect rect = {kListRect.x, kListRect.y + kRowHeight * (i - first), kListRect.w, kRowHeight};
        if (item->focusable()) drawRowBackground(rect.y, i == mCurrentPos);
        item->draw(rect, i == mCurrentPos);
    }
}
