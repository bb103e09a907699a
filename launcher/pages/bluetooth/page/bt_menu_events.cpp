// What the Bluetooth page does with the events of the reply thread and the
// switch jobs: notices, merging found devices, refreshing, adding and
// dropping known ones, and the rebuilds of switching on and off.
#include <algorithm>
#include <set>

#include "bt_control.h"
#include "bt_menu.h"
#include "bt_protocol.h"
#include "langutil.h"
#include "notify_window.h"
#include "text_ids.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

int BTMenu::onUnhandledEvent(int code) {
    switch (code) {
        case EVENT_BLUETOOTH_SCAN_FAIL:
            notice(STRING_BT_SCAN_FAILED);
            break;
        case EVENT_BLUETOOTH_ITEM:
            mergeFoundDevices();
            break;
        // Only rows of the known group are refreshed here. A found row with the same address keeps
        // its texts until the next found-device event.
        case EVENT_BLUETOOTH_STATUS: {
            BtDeviceLists& lists = btControl().lists;
            std::lock_guard<std::mutex> hold(lists.lock);
            for (const device_info_t& record : lists.currentDevList) {
                for (auto& item : mRows) {
                    if (item->groupnumber() == kKnownDevices && item->sameaddress(record.addr)) {
                        static_cast<BTDevice*>(item.get())->refreshInfo(record);
                    }
                }
            }
            break;
        }
        case EVENT_BLUETOOTH_CONNECT_OK:
            // The rows are brought up to date first, and the lists' lock is released on return,
            // before the notice window is pushed.
            addKnownDevices();
            notice(STRING_DEVICE_CONNECTED);
            break;
        case EVENT_BLUETOOTH_CONNECT_FAIL:
            notice(STRING_CONNECTION_FAILED);
            break;
        case EVENT_BLUETOOTH_REMOVED:
            dropRemovedDevices();
            notice(STRING_DEVICE_REMOVED);
            break;
        case EVENT_BLUETOOTH_OFF:
            rebuildOff();
            break;
        case EVENT_BLUETOOTH_ON:
            rebuildOn();
            break;
        default:
            break;
    }
    return -1;
}

void BTMenu::notice(int textId) { pushWindow(new NotifyWindow(getLangStr(textId), getLangStr(STRING_OK), nullptr)); }

// Only the rows go. The known devices stay in the shared list, from which rebuildOn() makes their
// rows again.
void BTMenu::rebuildOff() {
    mRows.clear();
    mRows.emplace_back(new BTOnOffLabel());
}

void BTMenu::rebuildOn() {
    mRows.clear();
    BtControl& control = btControl();
    control.lists.checkCurrentDevices.store(false, std::memory_order_release);
    addItems();
    // The request comes last because addItems() clears the found list and holds the lock while it
    // runs.
    control.requests.send(bt_protocol::kScanOn);
}

// Works in two passes: the first refreshes the rows that match a record and notes the record's
// index, the second appends a row for each index not noted. With records for a speaker that has
// both a known and a found row, and for a new mouse, the set is {0} and only record 1 gets a row.
void BTMenu::mergeFoundDevices() {
    BtDeviceLists& lists = btControl().lists;
    {
        std::lock_guard<std::mutex> hold(lists.lock);
        // Each record that already has a row, once however many rows it
        // matches, so no other record's new row is left out.
        std::set<size_t> listed;
        for (size_t i = 0; i < lists.newDevList.size(); ++i) {
            const device_info_t& record = lists.newDevList[i];
            for (auto& item : mRows) {
                // The switch and the headers never match an address, so the cast below only meets
                // device rows.
                if (!item->sameaddress(record.addr)) continue;
                static_cast<BTDevice*>(item.get())->refreshInfo(record);
                listed.insert(i);
            }
        }
        for (size_t i = 0; i < lists.newDevList.size(); ++i) {
            if (!listed.count(i)) mRows.emplace_back(newDevice(lists.newDevList[i], false, kFoundDevices));
        }
        // draw() cuts the window's end to the list's length, so it is widened again for the new
        // rows: with five rows it stood at 4, and a sixth row shows only once it is 5. The next
        // draw cuts it again if needed.
        mPageEndPos = mPageStartPos + kRowsShown - 1;
    }
    tprintf("btmenu list size %d\n", getListNum());
}

// Refreshes the known row of each record and collects the records without one. A found row does
// not count as listed, so a device that was found and then connected keeps that row and gets a
// second one in the known group.
void BTMenu::addKnownDevices() {
    BtDeviceLists& lists = btControl().lists;
    std::lock_guard<std::mutex> hold(lists.lock);
    std::vector<size_t> unlisted;
    for (size_t i = 0; i < lists.currentDevList.size(); ++i) {
        const device_info_t& record = lists.currentDevList[i];
        BTDevice* listed = nullptr;
        for (auto& item : mRows) {
            if (item->groupnumber() == kKnownDevices && item->sameaddress(record.addr)) {
                listed = static_cast<BTDevice*>(item.get());
                break;
            }
        }
        if (listed) {
            listed->refreshInfo(record);
        } else {
            unlisted.push_back(i);
        }
    }
    // At the end of the known group; a later record's row goes before an
    // earlier one's, as each is inserted at the same index.
    size_t at = mRows.size();
    // Starts past the switch and the first header, whose group of -1 would end the search at once.
    // With two known devices the second header is at 4, so new rows go in there.
    for (size_t i = 2; i < mRows.size(); ++i) {
        if (mRows[i]->groupnumber() != kKnownDevices) {
            at = i;
            break;
        }
    }
    for (size_t i : unlisted) {
        // The position is computed anew each time, as an insertion can invalidate the vector's
        // iterators.
        mRows.emplace(mRows.begin() + static_cast<long>(at), newDevice(lists.currentDevList[i], true, kKnownDevices));
    }
}

// An address leaves the queue only when a known record was erased for it; otherwise it stays for a
// later event. With an unknown address and then the pad's, the walk steps to 1, erases the pad's
// record and entry, and ends with the unknown one still queued.
void BTMenu::dropRemovedDevices() {
    BtDeviceLists& lists = btControl().lists;
    std::lock_guard<std::mutex> hold(lists.lock);
    size_t walk = 0;
    while (walk < lists.removedDevList.size()) {
        const std::string addr = lists.removedDevList[walk];
        for (size_t i = 0; i < mRows.size();) {
            if (mRows[i]->groupnumber() == kKnownDevices && mRows[i]->sameaddress(addr)) {
                // The index stays put after an erase, because the next row has moved into it.
                mRows.erase(mRows.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        auto known = std::find_if(lists.currentDevList.begin(), lists.currentDevList.end(),
                                  [&](const device_info_t& record) { return addr == record.addr; });
        if (known == lists.currentDevList.end()) {
            ++walk;
            continue;
        }
        lists.currentDevList.erase(known);
        lists.removedDevList.erase(lists.removedDevList.begin() + static_cast<long>(walk));
    }
}
