// The radio mode switches in the device: each tool's argument vector and
// order in calls.log, the signals by pid to the exact programs, the
// addresses file, and one change at a time across threads.
#include "radio_fixture.h"

#include "radio_mode.h"
#include "radio_tools.h"
#include "system_state.h"

#include <chrono>
#include <thread>

namespace {

using Calls = std::vector<devsim::Call>;

const Calls kApLines = {{"ifconfig", "wlan0", "down"},
                        {"killall", "-9", "udhcpd"},
                        {"killall", "-15", "hostapd"},
                        {"ifconfig", "wlan0", "192.168.0.18", "up"},
                        {"hostapd", "/etc/wifi/hostapd.conf", "-B"},
                        {"ifconfig"}};
const Calls kClientLines = {{"ifconfig", "wlan0", "down"},
                            {"killall", "-15", "wpa_supplicant"},
                            {"killall", "-9", "udhcpc"},
                            {"ifconfig", "wlan0", "up"},
                            {"wpa_supplicant", "-B", "-D", "nl80211", "-iwlan0", "-c", "/etc/wifi/wpa_supplicant.conf",
                             "-O", "/etc/wifi/sockets"},
                            {"ifconfig"}};
const devsim::Call kDhcpServer = {"udhcpd", "/etc/wifi/udhcpd.conf", "-f"};
const devsim::Call kDhcpClient = {"udhcpc", "-i", "wlan0"};

Calls joined(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using RadioModeTest = RadioDevice;

TEST_F(RadioModeTest, ToAccessPointStopsTheClientByPidThenStartsHostapd) {
    run("wpa_supplicant");
    run("udhcpc");
    // Names that merely end like a tool's are somebody else's programs.
    run("/usr/sbin/my_wpa_supplicant");
    run("udhcpc.old");
    EXPECT_EQ(radio::swicth2ApMode(), 0);
    EXPECT_EQ(waitedCalls(), kApLines);
    EXPECT_EQ(daemonCalls(1), Calls{kDhcpServer});
    EXPECT_EQ(endOf("wpa_supplicant"), 128 + 15);
    EXPECT_EQ(endOf("udhcpc"), 128 + 15);
    EXPECT_TRUE(mRunning.at("/usr/sbin/my_wpa_supplicant")->running());
    EXPECT_TRUE(mRunning.at("udhcpc.old")->running());
    EXPECT_EQ(devsim::readFile("/tmp/wifimac"), kWifiMacLines);
}

TEST_F(RadioModeTest, BackToClientStopsTheAccessPointByPid) {
    run("hostapd");
    run("udhcpd");
    radio::switch2WpaMode();
    EXPECT_EQ(waitedCalls(), kClientLines);
    EXPECT_EQ(daemonCalls(1), Calls{kDhcpClient});
    EXPECT_EQ(endOf("hostapd"), 128 + 15);
    EXPECT_EQ(endOf("udhcpd"), 128 + 9);
    EXPECT_TRUE(syslogHolds("switch2WpaMode kill udhcpd "));
}

TEST_F(RadioModeTest, HotspotSwitchRunsTheSequenceOfItsNewState) {
    struct Case {
        int wifi, hotspot;
        int turnedOn;
        Calls lines;
        Calls daemons;
    };
    const Case cases[] = {
        {0, 0, 1, kApLines, {kDhcpServer}},
        {1, 0, 1, kApLines, {kDhcpServer}},
        {1, 1, 0, kClientLines, {kDhcpClient}},
        {0, 1, 0, {}, {}},  // only hostapd and udhcpd stop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wifi " + std::to_string(c.wifi) + " hotspot " + std::to_string(c.hotspot));
        run("hostapd");
        run("udhcpd");
        setWifiFlag(c.wifi);
        setHostApFlag(c.hotspot);
        devsim::clearCalls();
        EXPECT_EQ(radio::toggleHotspotSwitch(), c.turnedOn);
        EXPECT_EQ(getHostApFlag(), c.turnedOn);
        EXPECT_EQ(waitedCalls(), c.lines);
        EXPECT_EQ(daemonCalls(c.daemons.size()), c.daemons);
        if (!c.turnedOn) {
            EXPECT_EQ(endOf("hostapd"), 128 + 15);
            EXPECT_EQ(endOf("udhcpd"), 128 + 9);
        }
        TearDown();
        mRunning.clear();
    }
}

TEST_F(RadioModeTest, WifiSwitchStopsOrRestartsTheClient) {
    const Calls stop = {
        {"ifconfig", "wlan0", "down"}, {"killall", "-15", "wpa_supplicant"}, {"killall", "-15", "udhcpc"}};
    setHostApFlag(0);
    setWifiFlag(0);
    EXPECT_EQ(radio::toggleWifiSwitch(), 1);
    EXPECT_EQ(waitedCalls(), joined(stop, {{"ifconfig", "wlan0", "up"}, kClientLines[4]}));
    EXPECT_EQ(daemonCalls(1), Calls{kDhcpClient});
    devsim::clearCalls();
    EXPECT_EQ(radio::toggleWifiSwitch(), 0);
    EXPECT_EQ(waitedCalls(), stop);
    EXPECT_EQ(getWifiFlag(), 0);
}

TEST_F(RadioModeTest, OpeningTheWifiPageLeavesARunningHotspotOnlyWithWifiOn) {
    setHostApFlag(0);
    setWifiFlag(1);
    EXPECT_FALSE(radio::leaveHotspotForClient());  // no hostapd
    EXPECT_TRUE(waitedCalls().empty());
    run("hostapd");
    setWifiFlag(0);
    EXPECT_FALSE(radio::leaveHotspotForClient());
    setWifiFlag(1);
    EXPECT_TRUE(radio::leaveHotspotForClient());
    EXPECT_EQ(waitedCalls(), kClientLines);
    EXPECT_EQ(endOf("hostapd"), 128 + 15);
    EXPECT_EQ(syslogCount("switch to wifi mode\n", 1), 1);
}

// The monitor's thread follows the switches while the page's thread toggles
// them: each change runs whole before the next starts.
TEST_F(RadioModeTest, ChangesFromTwoThreadsRunOneAtATime) {
    radio::gApSettleMs = 200;
    setWifiFlag(1);
    setHostApFlag(0);
    // Two clients: each access-point change stops one.
    run("wpa_supplicant");
    run("/usr/sbin/wpa_supplicant");
    std::thread page([] { radio::toggleHotspotSwitch(); });
    std::thread monitor([] {
        for (int i = 0; i < 100; ++i) {
            radio::followRadioSwitches();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    page.join();
    monitor.join();
    // The page's change, then the monitor's (which writes the addresses
    // once more), each whole: never mixed.
    EXPECT_EQ(waitedCalls(), joined(joined(kApLines, kApLines), {{"ifconfig"}}));
}

TEST(WifiMacLines, FifthFieldOfEachHardwareAddressLine) {
    struct Case {
        const char* output;
        const char* lines;
    };
    const Case cases[] = {
        {kIfconfigOutput, kWifiMacLines},
        {"", ""},
        {"eth0 HWaddr", "\n"},                              // fewer than five fields: cut prints an empty line
        {"HWaddr", "HWaddr\n"},                             // no blank at all: cut prints the line whole
        {"  wlan0   Link  HWaddr 11:22", "11:22\n"},        // a leading blank makes an empty field
        {"wlan0\tLink encap:Ethernet HWaddr 00:aa", "\n"},  // a tab separates nothing
    };
    for (const Case& c : cases) EXPECT_EQ(radio::hardwareAddressLines(c.output), c.lines) << c.output;
}

}  // namespace
