// The Bluetooth page's rows against lists set by the test, without a
// daemon: what each event of the control does to them, and what the keys
// open on each kind of row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bt_actions.h"
#include "bt_control.h"
#include "bt_menu.h"
#include "devsim.h"
#include "lang.h"
#include "notify_window.h"
#include "popup_window.h"
#include "system_state.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

namespace {

device_info_t device(const char* addr, const char* name, bool connected = false, const char* icon = "") {
    device_info_t d;
    setDeviceField(d.addr, addr);
    setDeviceField(d.name, name);
    setDeviceField(d.icon, icon);
    d.connected = connected;
    return d;
}

const device_info_t kHeadset = device("AA:AA:AA:AA:AA:01", "Headset", true, "audio-card");
const device_info_t kPad = device("BB:BB:BB:BB:BB:02", "Pad", false, "input-gaming");

// The rows in short form: "on", "#" for a header, a device's name with +/-
// for a known one's state.
std::vector<std::string> rows(BTMenu& page) {
    std::vector<std::string> out;
    for (int i = 0; i < page.getListNum(); ++i) {
        BTItem* row = page.row(i);
        if (auto* d = dynamic_cast<BTDevice*>(row)) {
            out.push_back(d->name() + (d->groupnumber() == kKnownDevices ? (d->connected() ? "+" : "-") : ""));
        } else {
            out.push_back(dynamic_cast<BTOnOffLabel*>(row) ? "on" : "#");
        }
    }
    return out;
}

class BtMenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startThemedScreen("/tmp/btmenutest"));
        devsim::writeFile("/mnt/SDCARD/features.json", "{\"bluetooth\":1}");
        loadSystemFunction();
    }
    void SetUp() override {
        setBluetoothFlag(1);
        lists().currentDevList = {kHeadset, kPad};
        lists().newDevList.clear();
        lists().removedDevList.clear();
        gWinList = &mStack;
    }
    void TearDown() override {
        freeWindows(mStack);
        gWinList = nullptr;
        uitest::drainEvents();
    }
    static BtDeviceLists& lists() { return btControl().lists; }
    // A key through the page's own handling.
    int press(BTMenu& page, int code) {
        uitest::drainEvents();  // the video driver's own events
        uitest::pushCode(code);
        return page.eventHandling();
    }

    std::vector<ZorvisWindow*> mStack;
};

TEST_F(BtMenuTest, FoundDevicesGetOneRowEachAndATwiceMatchedOneHidesNoNewRow) {
    BTMenu page;
    EXPECT_EQ(rows(page), (std::vector<std::string>{"on", "#", "Headset+", "Pad-", "#"}));
    lists().newDevList = {device("CC:CC:CC:CC:CC:03", "Speaker"), device("DD:DD:DD:DD:DD:04", "")};
    page.onUnhandledEvent(EVENT_BLUETOOTH_ITEM);
    lists().newDevList[0] = device("CC:CC:CC:CC:CC:03", "Speaker 2");
    page.onUnhandledEvent(EVENT_BLUETOOTH_ITEM);
    EXPECT_EQ(rows(page), (std::vector<std::string>{"on", "#", "Headset+", "Pad-", "#", "Speaker 2", ""}));

    // The speaker connects: a known row besides its found one. A scan
    // answer for it then matches two rows, and the next device still
    // gets its row.
    lists().currentDevList.push_back(device("CC:CC:CC:CC:CC:03", "Speaker 2", true));
    page.onUnhandledEvent(EVENT_BLUETOOTH_CONNECT_OK);
    lists().newDevList = {device("CC:CC:CC:CC:CC:03", "Speaker 2"), device("EE:EE:EE:EE:EE:05", "Mouse")};
    page.onUnhandledEvent(EVENT_BLUETOOTH_ITEM);
    EXPECT_EQ(rows(page),
              (std::vector<std::string>{"on", "#", "Headset+", "Pad-", "Speaker 2-", "#", "Speaker 2", "", "Mouse"}));
    ASSERT_EQ(mStack.size(), 1u);
    EXPECT_NE(dynamic_cast<NotifyWindow*>(mStack.back()), nullptr);
}

TEST_F(BtMenuTest, NewKnownDevicesGoAtTheEndOfTheirGroupTheLaterFirst) {
    BTMenu page;
    lists().currentDevList = {device("11:11:11:11:11:11", "One", true), kHeadset,
                              device("22:22:22:22:22:22", "Two", true), kPad};
    page.onUnhandledEvent(EVENT_BLUETOOTH_CONNECT_OK);
    EXPECT_EQ(rows(page), (std::vector<std::string>{"on", "#", "Headset+", "Pad-", "Two+", "One+", "#"}));
}

TEST_F(BtMenuTest, RemovedDevicesLeaveTheirRowsAnUnknownAddressStaysQueued) {
    BTMenu page;
    lists().removedDevList = {"ZZ:ZZ:ZZ:ZZ:ZZ:ZZ", kPad.addr};
    page.onUnhandledEvent(EVENT_BLUETOOTH_REMOVED);
    EXPECT_EQ(rows(page), (std::vector<std::string>{"on", "#", "Headset+", "#"}));
    EXPECT_EQ(lists().removedDevList, std::vector<std::string>{"ZZ:ZZ:ZZ:ZZ:ZZ:ZZ"});
    ASSERT_EQ(lists().currentDevList.size(), 1u);
    EXPECT_STREQ(lists().currentDevList[0].addr, kHeadset.addr);
}

TEST_F(BtMenuTest, SwitchingOffLeavesTheSwitchOnRebuildsWithAnEmptyFoundGroup) {
    BTMenu page;
    page.onUnhandledEvent(EVENT_BLUETOOTH_OFF);
    EXPECT_EQ(rows(page), std::vector<std::string>{"on"});
    lists().newDevList = {device("CC:CC:CC:CC:CC:03", "Speaker")};
    page.onUnhandledEvent(EVENT_BLUETOOTH_ON);
    EXPECT_EQ(rows(page), (std::vector<std::string>{"on", "#", "Headset+", "Pad-", "#"}));
    EXPECT_TRUE(lists().newDevList.empty());
}

TEST_F(BtMenuTest, KeysOnEachKindOfRow) {
    lists().newDevList.clear();
    BTMenu page;
    lists().newDevList = {device("CC:CC:CC:CC:CC:03", "Speaker")};
    page.onUnhandledEvent(EVENT_BLUETOOTH_ITEM);
    // Down steps over the headers, and wraps.
    const std::vector<int> stops = {2, 3, 5, 0};
    for (int stop : stops) {
        press(page, KEY_DOWN);
        EXPECT_EQ(page.getCurrentPos(), stop);
    }
    // MENU on the switch or a found device does nothing.
    EXPECT_EQ(press(page, KEY_MENU_KEY), -1);
    page.restorePos(5, 0, 5);
    EXPECT_EQ(press(page, KEY_MENU_KEY), -1);
    EXPECT_TRUE(mStack.empty());
    // A on the connected headset does nothing; on the pad it asks first.
    page.restorePos(2, 0, 5);
    EXPECT_EQ(press(page, KEY_A), -1);
    EXPECT_TRUE(mStack.empty());
    page.restorePos(3, 0, 5);
    EXPECT_EQ(press(page, KEY_A), -1);
    ASSERT_EQ(mStack.size(), 1u);
    EXPECT_NE(dynamic_cast<DialogWindow*>(mStack.back()), nullptr);
    freeWindows(mStack);
    // MENU on a known device: the remove pop-up; closed with B it frees its
    // work (the sanitizer pass sees a leak otherwise).
    EXPECT_EQ(press(page, KEY_MENU_KEY), -1);
    ASSERT_EQ(mStack.size(), 1u);
    auto* popUp = dynamic_cast<PopUpWindow*>(mStack.back());
    ASSERT_NE(popUp, nullptr);
    ASSERT_EQ(popUp->mMenu->getListNum(), 1);
    auto* remove =
        dynamic_cast<BTDialogAction*>(static_cast<TextMenuItemProvider*>(popUp->mMenu->getItemByIndex(0))->getAction());
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(dynamic_cast<const RemoveAction*>(remove->inner())->mAddr, kPad.addr);
}

}  // namespace
