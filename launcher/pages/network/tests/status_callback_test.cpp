// The Wi-Fi status callback: what each combination of sample and switches
// starts or stops, its logging, and the monitor driving it in time.
#include "radio_fixture.h"

#include "radio_tools.h"
#include "system_state.h"
#include "wifi_monitor.h"
#include "wifi_status_callback.h"

#include <cstring>

namespace {

using Calls = std::vector<devsim::Call>;

// The monitor is stopped before the fixture's own teardown, so no pass of it runs the callback
// while the device is being cleared. The flag file goes as well, or one test's verbose logging
// would carry over to the next.
class StatusCallbackTest : public RadioDevice {
protected:
    void TearDown() override {
        stopWifiMonitor();
        devsim::removePath(kWifiVerboseFlag);
        RadioDevice::TearDown();
    }
};

// The record starts zeroed and each copy leaves the last byte alone, so both strings stay
// terminated even when the SSID is cut.
WPA_MSG sample(int stage, const char* ssid = "Home") {
    WPA_MSG msg{};
    msg.stage = stage;
    strncpy(msg.ssid, ssid, sizeof msg.ssid - 1);
    strncpy(msg.ipaddr, "192.168.1.23", sizeof msg.ipaddr - 1);
    msg.sig.rssi = -58;
    return msg;
}

TEST_F(StatusCallbackTest, EachSampleAndSwitchesStartOrStopWhatTheyShould) {
    const Calls ap = {{"ifconfig", "wlan0", "down"},
                      {"killall", "-9", "udhcpd"},
                      {"killall", "-15", "hostapd"},
                      {"ifconfig", "wlan0", "192.168.0.18", "up"},
                      {"hostapd", "/etc/wifi/hostapd.conf", "-B"},
                      {"ifconfig"},
                      {"ifconfig"}};
    const devsim::Call dhcpClient = {"udhcpc", "-i", "wlan0"};
    // The two bools say which processes run before the callback, the two ints set the switches. An
    // empty waited list is a check too: it fails as soon as the callback waits for any command.
    struct Case {
        const char* name;
        int stage;
        bool dhcpRuns, supplicantRuns;
        int hotspot, wifi;
        Calls waited;
        Calls daemons;
    };
    // The first three rows differ only in stage and DHCP client: udhcpc starts only when the stage
    // is connected and none runs yet. With the hotspot on, the radio moves while the client
    // processes run, and nothing happens once they are gone.
    const Case cases[] = {
        {"connected without a DHCP client", WIFI_STAGE_CONNECTED, false, true, 0, 1, {}, {dhcpClient}},
        {"connected with one", WIFI_STAGE_CONNECTED, true, true, 0, 1, {}, {}},
        {"still connecting", WIFI_STAGE_CONNECTING, false, true, 0, 1, {}, {}},
        {"hotspot on, client runs",
         WIFI_STAGE_CONNECTING,
         true,
         true,
         1,
         0,
         ap,
         {{"udhcpd", "/etc/wifi/udhcpd.conf", "-f"}}},
        {"hotspot on, client gone", WIFI_STAGE_NONE, false, false, 1, 0, {}, {}},
        {"both off", WIFI_STAGE_CONNECTING, false, true, 0, 0, {{"killall", "-9", "wpa_supplicant"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dhcpRuns) run("udhcpc");
        if (c.supplicantRuns) run("wpa_supplicant");
        setWifiFlag(c.wifi);
        setHostApFlag(c.hotspot);
        // Cleared after the setup, so the comparisons see the callback's calls alone.
        devsim::clearCalls();
        WPA_MSG msg = sample(c.stage);
        EXPECT_EQ(s_main_wifi_status_cb(&msg), 0);
        EXPECT_EQ(waitedCalls(), c.waited);
        EXPECT_EQ(daemonCalls(c.daemons.size()), c.daemons);
        // Called by its full name, this skips the class's own TearDown and ends only the case's
        // processes. The fixture's list is emptied so that the next case starts from none.
        RadioDevice::TearDown();
        mRunning.clear();
    }
    // The switches are logged at the first call only; no sample without the flag file.
    EXPECT_EQ(syslogCount("wififlag 1, hostapflag 0\n", 1), 1);
    EXPECT_EQ(syslogCount("status SSID [Home]: IP:[192.168.1.23] RSSI:-58\n", 0), 0);
}

// The SSID holds a newline and printf conversions. The newline must come out as a backslash and an
// n, keeping one line for each sample, and %s%n must stay as typed, which shows the SSID is never
// used as a format. Two equal samples give two lines, so repeats are not merged.
TEST_F(StatusCallbackTest, VerboseFlagLogsEverySampleWithTheSsidEscaped) {
    setWifiFlag(1);
    setHostApFlag(0);
    ASSERT_EQ(devsim::writeFile(kWifiVerboseFlag, ""), 0);
    WPA_MSG msg = sample(WIFI_STAGE_CONNECTING, "Evil\nNet %s%n");
    s_main_wifi_status_cb(&msg);
    s_main_wifi_status_cb(&msg);
    EXPECT_EQ(syslogCount("status SSID [Evil\\nNet %s%n]: IP:[192.168.1.23] RSSI:-58\n", 2), 2);
}

// What the monitor needs of the program: the process table.
class ProcessTable : public WifiHost {
public:
    int findProcess(const char* name) override { return radio::findProgram(name); }
    void scanEnded() override {}
};

TEST_F(StatusCallbackTest, MonitorMovesTheRadioToTheHotspotWithinThreeSeconds) {
    setWifiFlag(1);
    setHostApFlag(1);
    // wpa_cli succeeds and prints nothing, so the move has to come from the switches and the
    // process table, not from a reported connection.
    ASSERT_EQ(devsim::setCanned("wpa_cli", "exit 0\n"), 0);
    ProcessTable table;
    ASSERT_EQ(startWifiMonitor(table, s_main_wifi_status_cb), 0);
    run("wpa_supplicant");  // started by somebody else
    // The monitor's next pass is at most one 3 s pause away.
    EXPECT_TRUE(devsim::waitFor([] { return !devsim::callsOf("hostapd").empty(); }, 3500));
    // 128 + 15 is the usual exit code for an end by SIGTERM; a SIGKILL would give 137.
    EXPECT_EQ(endOf("wpa_supplicant"), 128 + 15);
    // Waited for separately, since a started hostapd does not prove that this file is already
    // written.
    EXPECT_TRUE(devsim::waitFor([] { return devsim::readFile("/tmp/wifimac") == kWifiMacLines; }, 3000));
    devsim::clearCanned("wpa_cli");
}

TEST_F(StatusCallbackTest, MonitorKillsAClientWithBothSwitchesOffWithinThreeSeconds) {
    setWifiFlag(0);
    setHostApFlag(0);
    ASSERT_EQ(devsim::setCanned("wpa_cli", "exit 0\n"), 0);
    ProcessTable table;
    ASSERT_EQ(startWifiMonitor(table, s_main_wifi_status_cb), 0);
    // Started after the monitor, with the switches off from the beginning: only a later look at
    // the process table can find this client.
    run("wpa_supplicant");
    EXPECT_TRUE(devsim::waitFor([] { return !devsim::callsOf("killall").empty(); }, 3500));
    EXPECT_EQ(devsim::callsOf("killall").front(), (devsim::Call{"killall", "-9", "wpa_supplicant"}));
    devsim::clearCanned("wpa_cli");
}

}  // namespace
