// The LAN game hall page (MENU_HALL, the Netplay tab): the games other
// consoles host on this network, one row each while announced, with icons
// fetched from their hosts; A joins one. The listener runs only while the
// page is active (the tab is current) and the network is up.
#pragma once

#include <atomic>

#include "cache.h"
#include "hall_listener.h"
#include "hall_rows.h"
#include "text_menu_drawer.h"

class HallMenu : public TextMenuDrawer, private HallEvents {
public:
    static constexpr int kRowsPerPage = 5;
    static constexpr int kIconJobs = 10;

    HallMenu();
    ~HallMenu() override;

    void* getItemByIndex(int index) override;
    int getListNum() override { return static_cast<int>(mRows.size()); }
    // Once a frame: drops the hosts silent for 3 s.
    void refresh() override;
    void clearItemList() override { mRows.clear(); }
    // Starts or stops the listener.
    void activate(bool on) override;
    // EVENT_NEW_MESSAGE: takes the queued announcements. Always -1.
    int onUnhandledEvent(int code) override;

private:
    int announcementsQueued() override;
    void takeAnnouncement(const HallAnnouncement& announcement);

    HallRows mRows;
    HallListener mListener;
    // Icons fetched so far; a new one makes the big picture load again.
    std::atomic<int> mIconsFetched{0};
    int mIconsShown = 0;
    // Last: it stops (its running job done) before the rest goes.
    BGWorkThread mIconWorker;
};
