// The Wi-Fi page's list without a display driver of its own: the rows a
// scan end builds, the cap of 32, the connected network first, the signal
// pictures, the switch row, and a tick that follows the chosen SSID over a
// rebuild.
#include "radio_fixture.h"

#include "system_state.h"
#include "theme_fixture.h"
#include "wifi_menu.h"
#include "wifi_monitor.h"
#include "wifi_queries.h"
#include "wifi_rows.h"
#include "wifi_status.h"
#include "zorvik_event.h"

#include <cstring>

namespace {

class NoScanHost : public WifiHost {
public:
    int findProcess(const char*) override { return -1; }
    void scanEnded() override {}
};

class WifiMenuTest : public RadioDevice {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(uitest::startThemedScreen("/tmp/wifimenu")); }
    void SetUp() override {
        RadioDevice::SetUp();
        setHostApFlag(0);
        setWifiFlag(0);  // no radio work while the page opens
        WPA_MSG sample{};
        strcpy(sample.ssid, "Net 7");
        storeWpaMsg(sample);
    }
    void TearDown() override {
        devsim::clearCanned("wpa_cli");
        RadioDevice::TearDown();
    }
    // The scan list the monitor would keep: these SSIDs at these levels.
    static void scan(const std::vector<std::pair<std::string, int>>& networks) {
        std::string text = "bssid / frequency / signal level / flags / ssid\n";
        for (const auto& network : networks)
            text +=
                "00:11:22:33:44:55\t2412\t" + std::to_string(network.second) + "\t[WPA2-PSK]\t" + network.first + "\n";
        ASSERT_EQ(devsim::writeFile("/tmp/wifimenu-scan", text), 0);
        ASSERT_EQ(devsim::setCanned("wpa_cli", "[ \"$5\" = scan_result ] && cat /tmp/wifimenu-scan\nexit 0\n"), 0);
        NoScanHost host;
        rx_wifi_do_scan(host, 0);
    }
    static std::vector<std::string> ssids(WifiMenu& menu) {
        std::vector<std::string> found;
        for (int i = 1; i < menu.getListNum(); ++i) found.push_back(dynamic_cast<WifiItem*>(menu.row(i))->mSsid);
        return found;
    }
};

TEST(SignalIcons, LevelsPickTheirPicture) {
    const std::pair<int, int> cases[] = {{-127, 0}, {128, 0}, {-126, 1}, {-81, 1}, {-80, 2}, {-30, 2}, {127, 2}};
    for (const auto& c : cases) EXPECT_EQ(signalIconIndex(c.first), c.second) << c.first;
}

TEST_F(WifiMenuTest, AScanEndListsAtMost32WithTheConnectedOneFirst) {
    std::vector<std::pair<std::string, int>> networks;
    for (int n = 1; n <= 40; ++n) networks.push_back({"Net " + std::to_string(n), n == 3 ? -127 : -50 - n});
    scan(networks);
    WifiMenu menu(nullptr);
    ASSERT_EQ(menu.getListNum(), 1);
    s_do_scan = 1;
    menu.onUnhandledEvent(EVENT_WIFI_SCAN_END);
    ASSERT_EQ(menu.getListNum(), 33);
    const std::vector<std::string> rows = ssids(menu);
    EXPECT_EQ(rows[0], "Net 7");
    EXPECT_EQ(rows[1], "Net 1");
    EXPECT_EQ(rows.back(), "Net 32");
    EXPECT_EQ(dynamic_cast<WifiItem*>(menu.row(1))->mConnected, 1);
    EXPECT_EQ(dynamic_cast<WifiItem*>(menu.row(4))->mSignalIcon, menu.mSignalIcons[0]);       // Net 3, no reading
    EXPECT_EQ(dynamic_cast<WifiItem*>(menu.row(1))->mSignalIcon, menu.mSignalIcons[2]);       // -57
    EXPECT_EQ(dynamic_cast<WifiItem*>(menu.row(33 - 1))->mSignalIcon, menu.mSignalIcons[1]);  // -82
    EXPECT_EQ(s_do_scan.load(), 0);
    // An empty scan keeps the switch row and the request.
    scan({});
    s_do_scan = 1;
    menu.onUnhandledEvent(EVENT_WIFI_SCAN_END);
    EXPECT_EQ(menu.getListNum(), 1);
    EXPECT_EQ(s_do_scan.load(), 1);
    s_do_scan = 0;
}

TEST_F(WifiMenuTest, TheTickFollowsTheChosenSsidAndTheCursorStaysInsideTheRows) {
    scan({{"Alpha", -40}, {"Bravo", -40}, {"Charlie", -40}, {"Delta", -40}});
    WifiMenu menu(nullptr);
    menu.onUnhandledEvent(EVENT_WIFI_SCAN_END);
    ASSERT_EQ(menu.getListNum(), 5);
    menu.mCurrentPos = 3;  // Charlie; its action opens the keyboard (no loop runs: nothing is shown)
    EXPECT_EQ(menu.select(), -1);
    EXPECT_EQ(menu.mSelectedSsid, "Charlie");
    // The next scan lists it elsewhere, and fewer rows.
    scan({{"Charlie", -40}, {"Alpha", -40}});
    menu.onUnhandledEvent(EVENT_WIFI_SCAN_END);
    EXPECT_EQ(menu.mCurrentPos, 2);
    menu.onUnhandledEvent(EVENT_WIFI_CONNECTED);
    EXPECT_EQ(dynamic_cast<WifiItem*>(menu.row(1))->mConnected, 1);
    EXPECT_EQ(dynamic_cast<WifiItem*>(menu.row(2))->mConnected, 0);
}

TEST_F(WifiMenuTest, WithTheHotspotOnThePageOnlyShowsTheNotice) {
    setHostApFlag(1);
    WifiMenu menu(nullptr);
    ASSERT_EQ(menu.getListNum(), 2);
    EXPECT_FALSE(menu.row(0)->focusable());
    EXPECT_FALSE(menu.row(1)->focusable());
    for (int pos : {0, 1}) {
        menu.mCurrentPos = pos;
        EXPECT_EQ(menu.select(), -1);
    }
    EXPECT_TRUE(devsim::calls().empty());
    EXPECT_EQ(getWifiFlag(), 0);
}

}  // namespace
