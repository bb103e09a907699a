// The queries called straight from the pages' threads: a sample, a scan and
// the saved list, each from canned wpa_cli output, also several at once.
#include <thread>
#include <vector>

#include "wifi_fixture.h"
#include "wifi_queries.h"

namespace {

using devsim::Call;
using WifiQueries = WifiDevice;

TEST_F(WifiQueries, SavedListFromListNetwork) {
    const std::string saved =
        "network id / ssid / bssid / flags\n"
        "0\tHome\tany\t[CURRENT]\n"
        "1\tCafe\tany\t\n"
        "2\tMy Net\tany\t[DISABLED]\n";
    answer("list_network", saved);
    rx_wifi_do_list_network();

    WIFI_ITEM items[kWifiListMax];
    ASSERT_EQ(copyWifiSavedItems(items, kWifiListMax), 3);
    EXPECT_STREQ(items[2].msg.ssid, "My Net");
    EXPECT_EQ(items[2].msg.id, 2);
    EXPECT_EQ(items[0].msg.status, 3);
    EXPECT_EQ(copyWifiSavedItems(items, 2), 2);  // bounded by the caller's room
    EXPECT_EQ(devsim::readFile("/tmp/wpa_list_net.txt"), saved);
    EXPECT_EQ(wpaCliCommands(), std::vector<Call>{{"list_network"}});

    answer("list_network", "");  // wpa_supplicant gone: the list empties
    rx_wifi_do_list_network();
    EXPECT_EQ(copyWifiSavedItems(items, kWifiListMax), 0);
}

TEST_F(WifiQueries, ScanEndsWithTheListAndUserEvent28) {
    const std::string scan =
        "bssid / frequency / signal level / flags / ssid\n"
        "04:d9:f5:8c:12:a0\t2437\t-70\t[WPA2-PSK-CCMP][ESS]\tHome\n"
        "04:d9:f5:8c:12:c0\t5180\t-49\t[WPA2-PSK-CCMP][ESS]\tHome\n"
        "04:d9:f5:8c:12:d0\t2462\t-66\t[ESS]\t\\xe5\\x92\\x96\\xe5\\x95\\xa1\n";
    answer("scan_result", scan);
    rx_wifi_do_scan(mHost, 0);

    EXPECT_EQ(takeScanEnds(), 1);
    WIFI_ITEM items[kWifiListMax];
    ASSERT_EQ(copyWifiScanItems(items, kWifiListMax), 2);
    EXPECT_EQ(items[0].msg.sig.rssi, -70);
    EXPECT_STREQ(items[1].msg.ssid, "咖啡");
    EXPECT_EQ(items[1].locked, 0);
    EXPECT_EQ(wpaCliCommands(), (std::vector<Call>{{"scan"}, {"scan_result"}}));

    answer("scan_result", "");  // a failed scan still ends, with an empty list
    rx_wifi_do_scan(mHost, 0);
    EXPECT_EQ(takeScanEnds(), 1);
    EXPECT_EQ(copyWifiScanItems(items, kWifiListMax), 0);
}

TEST_F(WifiQueries, SamplesTakenAtOnceDoNotMix) {
    // Each status run numbers itself and prints its name and id apart, so a
    // sample made of two runs' lines shows a name and an id that differ.
    ASSERT_EQ(devsim::setCanned("wpa_cli",
                                "case \"$5\" in\n"
                                "status) n=$$; echo \"ssid=net$n\"; sleep 0.02; echo \"id=$n\"; "
                                "echo wpa_state=COMPLETED;;\n"
                                "signal_poll) echo RSSI=-$(( $$ % 90 ));;\n"
                                "esac\n"),
              0);
    constexpr int kThreads = 4, kEach = 5;
    std::vector<WPA_MSG> samples(kThreads * kEach);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&samples, t] {
            for (int i = 0; i < kEach; ++i) samples[t * kEach + i] = rx_get_wpa_msg();
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const WPA_MSG& sample : samples) {
        EXPECT_EQ(sample.stage, WIFI_STAGE_CONNECTED);
        EXPECT_EQ(std::string(sample.ssid), "net" + std::to_string(sample.id));
        EXPECT_LT(sample.sig.rssi, 1);
    }
    EXPECT_FALSE(devsim::readFile("/tmp/wpa_status.txt").empty());
}

TEST_F(WifiQueries, SavedListRebuiltWhileOthersCopyIt) {
    answer("list_network", "0\tHome\tany\t[CURRENT]\n1\tCafe\tany\t\n");
    rx_wifi_do_list_network();
    std::vector<std::thread> rebuilders;
    for (int t = 0; t < 2; ++t) {
        rebuilders.emplace_back([] {
            for (int i = 0; i < 3; ++i) rx_wifi_do_list_network();
        });
    }
    // Every copy is a whole list, never one half rebuilt.
    WIFI_ITEM items[kWifiListMax];
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(copyWifiSavedItems(items, kWifiListMax), 2);
        EXPECT_STREQ(items[0].msg.ssid, "Home");
        EXPECT_STREQ(items[1].msg.ssid, "Cafe");
    }
    for (std::thread& thread : rebuilders) thread.join();
}

}  // namespace
