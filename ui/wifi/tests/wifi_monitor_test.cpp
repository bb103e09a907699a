// The monitor thread in the device: samples while wpa_supplicant runs,
// scans on request, one DHCP renewal, and a stop that ends the thread.
#include <chrono>
#include <thread>

#include "wifi_fixture.h"
#include "wifi_monitor.h"
#include "wifi_queries.h"

namespace {

using devsim::Call;

// Short pauses keep the tests quick; the order of the steps is the same.
WifiMonitorTimes quickTimes() {
    WifiMonitorTimes times;
    times.pauseMs = 100;
    times.scanSettleMs = 50;
    times.dhcpSettleMs = 200;
    // The limit keeps its default value: tests whose udhcpc returns do not come near it, and the
    // test that needs to reach it sets its own.
    times.dhcpLimitMs = 15000;
    return times;
}

// Counts the calls equal to wanted, so udhcpc started with other arguments would not be counted.
long countOf(const std::vector<Call>& calls, const Call& wanted) {
    return std::count(calls.begin(), calls.end(), wanted);
}

using WifiMonitor = WifiDevice;

TEST_F(WifiMonitor, SamplesWhileWpaSupplicantRunsAndHandsThemToTheCallback) {
    answer("status", kStatusConnected);
    answer("signal_poll", kSignalPoll);
    startSupplicant();
    ASSERT_EQ(startWifiMonitor(mHost, recordSample, quickTimes()), 0);
    // One sample would show that the callback is called at all; the second shows that the thread
    // goes round its loop again after the pause.
    ASSERT_TRUE(devsim::waitFor([] { return sSamples >= 2; }));

    // The monitor stores a sample before it hands it to the callback, so once the callback has
    // counted one, readWpaMsg has a filled sample to return.
    WPA_MSG stored = readWpaMsg();
    EXPECT_EQ(stored.stage, WIFI_STAGE_CONNECTED);
    EXPECT_STREQ(stored.ssid, "My Net");
    EXPECT_STREQ(stored.ipaddr, "192.168.1.23");
    EXPECT_EQ(stored.id, 1);
    EXPECT_EQ(stored.sig.rssi, -58);
    EXPECT_EQ(stored.sig.freq, 2412);
    EXPECT_STREQ(lastSample().ssid, "My Net");
    // Both outputs, one after the other, as the working file keeps them.
    EXPECT_EQ(devsim::readFile("/tmp/wpa_status.txt"), kStatusConnected + kSignalPoll);
    std::vector<Call> commands = wpaCliCommands();
    // Later passes add calls of their own, so the list is only known to hold two or more; the
    // assertion also guards the two index reads below.
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[0], Call{"status"});
    EXPECT_EQ(commands[1], Call{"signal_poll"});
}

TEST_F(WifiMonitor, StaysQuietWithoutWpaSupplicant) {
    // With this text in place a stray status call would yield a connected sample, so the missing
    // process alone has to keep the monitor quiet.
    answer("status", kStatusConnected);
    WPA_MSG old{};
    old.stage = WIFI_STAGE_CONNECTED;
    // A leftover from an earlier run. The start replaces it before the thread exists, and without
    // wpa_supplicant nothing overwrites the zeroes, so it can be checked at once without waiting.
    storeWpaMsg(old);
    ASSERT_EQ(startWifiMonitor(mHost, recordSample, quickTimes()), 0);
    EXPECT_EQ(readWpaMsg().stage, WIFI_STAGE_NONE);  // the start zeroes the sample
    // Two whole passes without it.
    ASSERT_TRUE(devsim::waitFor([&] { return mHost.looks >= 3; }));
    // The third look opens the third pass, so the two passes before it are over and any sample or
    // wpa_cli call of theirs would show here.
    EXPECT_EQ(sSamples, 0);
    EXPECT_TRUE(wpaCliCommands().empty());
}

TEST_F(WifiMonitor, ScansEveryPassWhileAsked) {
    answer("status", kStatusConnected);
    answer("signal_poll", kSignalPoll);
    const std::string scan =
        "bssid / frequency / signal level / flags / ssid\n"
        "04:d9:f5:8c:12:a0\t2437\t-70\t[WPA2-PSK-CCMP][ESS]\tHome\n"
        "04:d9:f5:8c:12:a2\t2412\t-58\t[WPA2-PSK-CCMP][ESS]\tMy Net\n";
    answer("scan_result", scan);
    startSupplicant();
    // Set before the thread starts, so the very first pass already scans and its four calls can be
    // compared in order below.
    s_do_scan = 1;
    ASSERT_EQ(startWifiMonitor(mHost, recordSample, quickTimes()), 0);
    int ends = 0;
    // takeScanEnds gives just the events since its last call, so the polls are added up: 1, then
    // 0, then 1 makes 2.
    ASSERT_TRUE(devsim::waitFor([&] { return (ends += takeScanEnds()) >= 2; }));  // the flag stays set
    s_do_scan = 0;

    WIFI_ITEM items[kWifiListMax];
    ASSERT_EQ(copyWifiScanItems(items, kWifiListMax), 2);
    EXPECT_STREQ(items[1].msg.ssid, "My Net");
    EXPECT_EQ(items[1].connected, 1);  // the sampled name runs to the end of its line
    EXPECT_EQ(items[0].connected, 0);
    EXPECT_EQ(devsim::readFile("/tmp/wpa_scan.txt"), scan);
    std::vector<Call> commands = wpaCliCommands();
    // Two scan ends mean two passes of four calls each, so the log holds at least eight and the
    // first four are there to copy.
    std::vector<Call> firstPass(commands.begin(), commands.begin() + 4);
    EXPECT_EQ(firstPass, (std::vector<Call>{{"status"}, {"signal_poll"}, {"scan"}, {"scan_result"}}));
}

TEST_F(WifiMonitor, RenewsTheLeaseOnceWhenAsked) {
    // No wpa_supplicant runs in this test: the renewal depends on the flag alone.
    s_do_wait_dhcp = 1;
    ASSERT_EQ(startWifiMonitor(mHost, recordSample, quickTimes()), 0);
    // The monitor clears the flag after the renewal has returned, so killall and udhcpc have both
    // been called by then.
    ASSERT_TRUE(devsim::waitFor([] { return s_do_wait_dhcp == 0; }));
    const int looks = mHost.looks;
    ASSERT_TRUE(devsim::waitFor([&] { return mHost.looks >= looks + 3; }));  // a few more passes
    EXPECT_EQ(devsim::callsOf("killall"), (std::vector<Call>{{"killall", "-9", "udhcpc"}}));
    EXPECT_EQ(devsim::callsOf("udhcpc"), (std::vector<Call>{{"udhcpc", "-i", "wlan0"}}));
    std::vector<Call> all = devsim::calls();
    // The two checks above show that each call is in the log, so comparing the iterators compares
    // their positions: the old client is killed before the new one starts.
    EXPECT_LT(std::find(all.begin(), all.end(), Call{"killall", "-9", "udhcpc"}),
              std::find(all.begin(), all.end(), Call{"udhcpc", "-i", "wlan0"}));
}

TEST_F(WifiMonitor, GoesOnWhenUdhcpcFindsNoLease) {
    // exec lets the sleep take over the script's own process, so the pid the monitor waits for is
    // the one that goes on running.
    ASSERT_EQ(devsim::setCanned("udhcpc", "exec sleep 600\n"), 0);  // never gets a lease
    answer("status", kStatusConnected);
    startSupplicant();
    WifiMonitorTimes times = quickTimes();
    // The monitor polls every 100 ms and gives up after five polls, so the request ends roughly
    // 200 + 500 ms after the start, far below the 5 seconds allowed here.
    times.dhcpLimitMs = 500;
    s_do_wait_dhcp = 1;
    auto asked = std::chrono::steady_clock::now();
    ASSERT_EQ(startWifiMonitor(mHost, recordSample, times), 0);
    ASSERT_TRUE(devsim::waitFor([] { return s_do_wait_dhcp == 0; }));
    auto waited = std::chrono::steady_clock::now() - asked;
    EXPECT_LT(waited, std::chrono::seconds(5));
    int before = sSamples;
    EXPECT_TRUE(devsim::waitFor([&] { return sSamples > before + 1; }));  // sampling goes on
    // The request is cleared even though no lease came, so later passes do not start a second
    // client beside the one still running.
    EXPECT_EQ(countOf(devsim::calls(), Call{"udhcpc", "-i", "wlan0"}), 1);
}

TEST_F(WifiMonitor, StopEndsThePauseAndTheThread) {
    answer("status", kStatusConnected);
    startSupplicant();
    WifiMonitorTimes times = quickTimes();
    // Left alone, this pause would last a minute, so a stop within 2 seconds has to come from the
    // wake-up.
    times.pauseMs = 60000;
    ASSERT_EQ(startWifiMonitor(mHost, recordSample, times), 0);
    ASSERT_TRUE(devsim::waitFor([] { return sSamples >= 1; }));
    auto asked = std::chrono::steady_clock::now();
    stopWifiMonitor();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));

    // The stop has joined the thread, so nothing is left that could add a call or a sample, and
    // both counts must hold through the wait.
    size_t callsAtStop = devsim::callsOf("wpa_cli").size();
    int samplesAtStop = sSamples;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(devsim::callsOf("wpa_cli").size(), callsAtStop);
    EXPECT_EQ(sSamples, samplesAtStop);
}

// A plain int is enough: the monitor's thread writes it, and the test reads it after
// stopWifiMonitor has joined that thread.
int sOtherSamples = 0;
int recordOther(WPA_MSG*) { return ++sOtherSamples; }

long threadStarts() {
    long count = 0;
    for (const devsim::SyslogRecord& record : devsim::syslogRecords()) {
        // A search from position 0 matches only at the beginning of the message, and each match
        // adds 1.
        count += record.message.rfind("new thread_wifi_monitor:", 0) == 0;
    }
    return count;
}

TEST_F(WifiMonitor, ASecondStartOnlyReplacesTheCallback) {
    answer("status", kStatusConnected);
    startSupplicant();
    // The log may already hold starts from other tests, so the check at the end is on the
    // difference.
    long startsBefore = threadStarts();
    ASSERT_EQ(startWifiMonitor(mHost, recordOther, quickTimes()), 0);
    ASSERT_EQ(startWifiMonitor(mHost, recordSample, quickTimes()), 0);
    // Both starts return 0, so this log line is what tells the second one apart.
    EXPECT_TRUE(devsim::waitForSyslog("wifi monitor already started.\n"));
    ASSERT_TRUE(devsim::waitFor([] { return sSamples >= 2; }));
    stopWifiMonitor();
    EXPECT_LE(sOtherSamples, 1);  // at most a pass that began before the second start
    EXPECT_EQ(threadStarts(), startsBefore + 1);
}

}  // namespace
