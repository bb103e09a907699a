/*
 * Connects the listener, the rows and the icon jobs to the page. The listener queues announcements
 * and posts EVENT_NEW_MESSAGE; onUnhandledEvent then empties the queue into takeAnnouncement,
 * which adds or renews rows and starts a fetch for an icon not on the card. refresh drops silent
 * rows and notices fetched icons.
 */
#include "hall_menu.h"

#include <algorithm>

#include "hall_game_item.h"
#include "hall_icon_worker.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

HallMenu::HallMenu()
    : TextMenuDrawer("skin/list-item-2line-long-bg-f.png", "skin/list-item-2line-long-bg-n.png", kRowsPerPage, 0),
      mListener(this),
      mIconWorker(kIconJobs) {
    tprintf("HallMenu\n");
    // L and R switch tabs rather than pages.
    mShoulderPaging = false;
    mDrawStatThumb = true;
}

HallMenu::~HallMenu() { tprintf("~HallMenu\n"); }

int HallMenu::announcementsQueued() { return postEventCode(EVENT_NEW_MESSAGE) == 1 ? 0 : -1; }

void* HallMenu::getItemByIndex(int index) {
    if (index < 0) return nullptr;
    HallRow* row = mRows.at(static_cast<size_t>(index));
    // The row is a HallGameItem because takeAnnouncement's maker builds no other kind. Callers
    // cast the void pointer back to TextMenuItemProvider, whose address in the object differs from
    // HallRow's, so both casts are needed.
    return row ? static_cast<TextMenuItemProvider*>(static_cast<HallGameItem*>(row)) : nullptr;
}

void HallMenu::activate(bool on) {
    tprintf("HallMenu activate %d, messagerun %d, %s message thread\n", on ? 1 : 0, mListener.running() ? 1 : 0,
            on ? "start" : "stop");
    mListener.activate(on);
}

void HallMenu::refresh() {
    TextMenuDrawer::refresh();
    mRows.dropSilent(static_cast<int64_t>(systemms()));
    const int fetched = mIconsFetched.load(std::memory_order_acquire);
    if (fetched != mIconsShown) {
        // The big picture of a row whose icon was missing was kept empty.
        mIconCacheBig.clear();
        mIconsShown = fetched;
    }
}

int HallMenu::onUnhandledEvent(int code) {
    if (code != EVENT_NEW_MESSAGE) return -1;
    // One event takes the whole queue, so a later event may find it empty, which does nothing.
    for (const HallAnnouncement& announcement : mListener.takeQueued()) takeAnnouncement(announcement);
    return -1;
}

void HallMenu::takeAnnouncement(const HallAnnouncement& announcement) {
    HallGameItem* made = nullptr;
    const auto make = [&](HallRowData data) {
        auto row = std::make_unique<HallGameItem>(std::move(data), &mIconCache);
        made = row.get();
        return std::unique_ptr<HallRow>(std::move(row));
    };
    const int64_t now = static_cast<int64_t>(systemms());
    // made is set only when offer calls the maker, so it must not be used unless the result is
    // Added.
    if (mRows.offer(announcement, findHallEmulator(announcement), now, make) != HallRows::Offer::Added) return;
    if (!made->loadOwnIcon()) {
        // The job gets its own copies of the URL and path, as the row may be dropped before the
        // job runs.
        mIconWorker.addWorker(
            new ItemIconWorker(made->data().iconUrl, made->data().iconPath, &mIconCache, &mIconsFetched));
    }
    // Keeps the position and page start; the page end follows the rows.
    const int end = std::min(getListNum() - 1, mPageStartPos + kRowsPerPage - 1);
    restorePos(mCurrentPos, mPageStartPos, end);
    tprintf("currentpos=%d, pagestart=%d, endpos=%d\n", mCurrentPos, mPageStartPos, end);
}
