// The Wi-Fi and hotspot pages driven as a player drives them, on an X
// display, with wpa_cli answering from a canned state: 40 networks with an
// empty SSID, a repeat, \xHH escapes and a hostile name. Screenshots stay in
// the artifacts folder; pixels check the switch, signal, tick and lock
// pictures.
#include "demo_session.h"
#include "devsim.h"
#include "process_scan.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<devsim::Call>;

const char kState[] = "/tmp/wpa_state/";
const std::string kHostile = "a \"b\" $(touch /tmp/pwned) `touch /tmp/pwned2`; c'd";
const char kWpaCli[] = R"SH(d=/tmp/wpa_state
case "$5" in
  scan_result) [ -f $d/scan_ready ] && cat $d/scan;;
  list_network) cat $d/saved;;
  add_network) n=$(cat $d/next); echo $((n + 1)) > $d/next; echo "$n";;
  status) printf 'ssid=Home Net\nwpa_state=SCANNING\n';;
  signal_poll) printf 'RSSI=-58\n';;
esac
exit 0
)SH";
// With -B a client stays behind under its own name, as a real one forks,
// until the test's state folder goes.
const char kSupplicant[] =
    "#!/bin/bash\n[ \"$1\" = -B ] && (exec -a wpa_supplicant bash -c "
    "'while [ -d /tmp/wpa_state ]; do sleep 0.1; done' &)\nexit 0\n";

std::string scanResults() {
    std::string text = "bssid / frequency / signal level / flags / ssid\n";
    auto add = [&](int n, int dbm, const char* flags, const std::string& ssid) {
        char bssid[32];
        snprintf(bssid, sizeof bssid, "04:d9:f5:8c:12:%02x", n);
        text += std::string(bssid) + "\t2412\t" + std::to_string(dbm) + "\t" + flags + "\t" + ssid + "\n";
    };
    add(1, -50, "[ESS]", kHostile);
    add(2, -85, "[WPA2-PSK-CCMP][ESS]", "Cafe");
    add(3, -127, "[WPA2-PSK-CCMP][ESS]", "Far Away");
    add(4, -70, "[WPA2-PSK-CCMP][ESS]", "");
    add(5, -60, "[WPA2-PSK-CCMP][ESS]", "Home Net");
    add(6, -40, "[WPA2-PSK-CCMP][ESS]", "Cafe");
    add(7, -81, "[WEP][ESS]", "Caf\\xc3\\xa9 Cr\\xc3\\xa8me");
    for (int n = 8; n <= 40; ++n) add(n, -30 - n, "[WPA2-PSK-CCMP][ESS]", "Network " + std::to_string(n));
    return text;
}

bool green(const devsim::Rgba& c) { return c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0; }
bool nearWhite(const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }
bool midGrey(const devsim::Rgba& c) {
    return c.r > 0x60 && c.r < 0xA0 && std::abs(c.r - c.g) < 12 && std::abs(c.r - c.b) < 12;
}
bool slate(const devsim::Rgba& c) {
    return c.r > 0x30 && c.r < 0x48 && c.g > 0x3C && c.g < 0x54 && c.b > 0x4E && c.b < 0x64;
}

bool warm(const devsim::Rgba& c) { return c.r > 0xE0 && c.g > 0x48 && c.g < 0x90 && c.b > 0x38 && c.b < 0x80; }

// The rightmost x of the area with a pixel for which test holds; -1 for none.
int rightEnd(const devsim::Screenshot& shot, const devsim::Area& area, bool (*test)(const devsim::Rgba&)) {
    for (int x = area.x + area.w - 1; x >= area.x; --x) {
        if (shot.count({x, area.y, 1, area.h}, test) > 0) return x;
    }
    return -1;
}

// A progress dialog on the screen: its text in the panel, a busy dot lit above it.
bool progressShown(const devsim::Screenshot& s) {
    return s.count({580, 355, 120, 12}, green) > 20 && s.count({440, 370, 400, 43}, nearWhite) > 100;
}

// Row i of the list: 96 pixels from y 80.
devsim::Area rowArea(int i, int x, int w) { return {x, 80 + 96 * i, w, 96}; }
devsim::Area switchArea(int i, int x) { return {x, 80 + 96 * i + 28, 80, 40}; }
devsim::Area signalArea(int i) { return {1164, 80 + 96 * i + 28, 40, 40}; }
devsim::Area secondIconArea(int i) { return {1109, 80 + 96 * i + 32, 32, 32}; }

class NetworkPagesDemo : public DemoSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        devsim::removePath(kState);
        ASSERT_EQ(devsim::writeFile(std::string(kState) + "scan", scanResults()), 0);
        ASSERT_EQ(devsim::writeFile(
                      std::string(kState) + "saved",
                      "network id / ssid / bssid / flags\n0\tCafe\tany\t[DISABLED]\n2\tHome Net\tany\t[CURRENT]\n"),
                  0);
        ASSERT_EQ(devsim::writeFile(std::string(kState) + "next", "3\n"), 0);
        ASSERT_EQ(devsim::setCanned("wpa_cli", kWpaCli), 0);
        ASSERT_EQ(devsim::setCanned("wpa_supplicant", kSupplicant), 0);
        devsim::clearCalls();
        mKeyGapMs = 80;
    }
    void TearDown() override {
        DemoSession::TearDown();
        if (mClient.running()) mClient.stop(9);
        // A client the demo started ends with the state folder; the next
        // test's pages would find it.
        devsim::removePath(kState);
        EXPECT_TRUE(devsim::waitFor([] { return process_scan::findProgram("wpa_supplicant") < 0; }));
    }
    // A client somebody started, connected to "Home Net" as status says.
    void startClient() { ASSERT_EQ(mClient.start({"bash", "-c", "exec -a wpa_supplicant sleep 600"}), 0); }
    void start(const char* page, int wifi, int hotspot) {
        ASSERT_EQ(devsim::writeFile("/mnt/UDISK/system.json", "{\"wifi\":" + std::to_string(wifi) +
                                                                  ",\"hostap\":" + std::to_string(hotspot) + "}"),
                  0);
        startDemo({NETWORK_PAGES_DEMO_PATH, page});
    }
    static Calls radioCalls() {
        Calls found;
        for (const devsim::Call& call : devsim::calls()) {
            if (call[0] == "ifconfig" || call[0] == "killall" || call[0] == "hostapd" || call[0] == "udhcpc" ||
                call[0] == "udhcpd" || call[0] == "wpa_supplicant")
                found.push_back(call);
        }
        return found;
    }
    static bool syslogHolds(const std::string& text) {
        for (const devsim::SyslogRecord& record : devsim::syslogRecords()) {
            if (record.message.find(text) != std::string::npos) return true;
        }
        return false;
    }

    devsim::Process mClient;
};

TEST_F(NetworkPagesDemo, HotspotOnShowsTheNoticeAndTheSwitchDoesNothing) {
    start("wifi", 0, 1);
    waitShown("wifi 0/2");
    devsim::Screenshot shot = devsim::shotWhen("wifi-01-hotspot-on", [](const devsim::Screenshot& s) {
        return s.count(rowArea(0, 40, 500), nearWhite) > 200;
    });
    ASSERT_TRUE(shot.ok());
    EXPECT_GT(shot.count(switchArea(1, 1128), slate), 1000);  // the Wi-Fi switch, off
    EXPECT_LT(shot.count(rowArea(0, 10, 1260), green), 100);  // neither row focused
    keys({"space", "Down", "space"});
    waitShown("wifi 1/2");
    EXPECT_TRUE(radioCalls().empty());
    EXPECT_TRUE(devsim::callsOf("wpa_cli").empty());  // no scan asked, no network listed
}

TEST_F(NetworkPagesDemo, WifiOffThenOnScansAndListsTheNetworks) {
    start("wifi", 0, 0);
    waitShown("wifi 0/1");
    devsim::Screenshot off = devsim::shotWhen(
        "wifi-02-off", [](const devsim::Screenshot& s) { return s.count(switchArea(0, 1128), slate) > 1000; });
    ASSERT_TRUE(off.ok());
    EXPECT_EQ(off.count({0, 200, 1280, 400}, nearWhite), 0);  // no "Scanning" while off
    keys({"space"});
    const Calls switchOn = {{"ifconfig", "wlan0", "down"},
                            {"killall", "-15", "wpa_supplicant"},
                            {"killall", "-15", "udhcpc"},
                            {"ifconfig", "wlan0", "up"},
                            {"wpa_supplicant", "-B", "-D", "nl80211", "-iwlan0", "-c", "/etc/wifi/wpa_supplicant.conf",
                             "-O", "/etc/wifi/sockets"},
                            {"udhcpc", "-i", "wlan0"}};
    ASSERT_TRUE(devsim::waitFor([&] { return radioCalls().size() >= switchOn.size(); }));
    EXPECT_EQ(radioCalls(), switchOn);
    devsim::Screenshot scanning = devsim::shotWhen("wifi-03-scanning", [](const devsim::Screenshot& s) {
        return s.count({400, 300, 480, 80}, nearWhite) > 100 && s.count(switchArea(0, 1128), green) > 1000;
    });
    ASSERT_TRUE(scanning.ok());
    EXPECT_NE(devsim::readFile("/mnt/UDISK/system.json").find("\"wifi\":\t1"), std::string::npos)
        << devsim::readFile("/mnt/UDISK/system.json");
    ASSERT_EQ(devsim::writeFile(std::string(kState) + "scan_ready", ""), 0);
    waitShown("wifi 0/33");  // 32 networks at most
    devsim::Screenshot list = devsim::shotWhen(
        "wifi-04-list", [](const devsim::Screenshot& s) { return s.count(secondIconArea(1), green) > 30; });
    ASSERT_TRUE(list.ok());
    // Row 1: the connected network first, with its tick; row 2 the hostile
    // open network (no lock); row 3 "Cafe" once, locked, at -85 dBm; row 4
    // no reading.
    EXPECT_GT(list.count(signalArea(1), nearWhite), 150);
    EXPECT_LT(list.count(secondIconArea(2), midGrey), 20);
    EXPECT_GT(list.count(secondIconArea(3), midGrey), 100);
    const int weak = list.count(signalArea(3), nearWhite), none = list.count(signalArea(4), nearWhite);
    EXPECT_GT(weak, 75);
    EXPECT_LT(weak, 150);
    EXPECT_LT(none, 75);
}

TEST_F(NetworkPagesDemo, ANewSecuredNetworkTakesItsPasswordAndFailsWithTheNotice) {
    ASSERT_EQ(devsim::writeFile(std::string(kState) + "scan_ready", ""), 0);
    startClient();
    start("wifi", 1, 0);
    waitShown("wifi 0/33");
    keys({"Down", "Down", "Down", "Down", "Down", "space"});  // "Caf\xc3\xa9 Cr\xc3\xa8me", WEP, new
    waitShown("keyboard");
    // A second row of the keyboard, eight keys along.
    keys({"Down", "space", "Right", "space", "Right", "space", "Right", "space", "Right", "space", "Right", "space",
          "Right", "space", "Right", "space"});
    devsim::Screenshot keyboard = devsim::Screenshot::take("wifi-05-password-keyboard");
    ASSERT_TRUE(keyboard.ok());
    keys({"Return"});
    // While it connects: the dialog holds the screen until the attempt ends,
    // and is announced only then.
    devsim::Screenshot progress = devsim::shotWhen("wifi-06-progress", progressShown);
    EXPECT_TRUE(progressShown(progress));
    waitShown("progress");
    waitShown("notice");  // eleven reads of SCANNING
    devsim::Screenshot notice = devsim::shotWhen("wifi-07-failure-notice", [](const devsim::Screenshot& s) {
        return s.count({300, 200, 680, 320}, nearWhite) > 300;
    });
    ASSERT_TRUE(notice.ok());
    Calls psk;
    for (const devsim::Call& call : devsim::callsOf("wpa_cli")) {
        if (call.size() == 9 && call[5] == "set_network" && call[7] == "psk") psk.push_back(call);
    }
    ASSERT_EQ(psk.size(), 1u);
    EXPECT_EQ(psk[0][6], "3");
    const std::string password = psk[0][8].substr(1, psk[0][8].size() - 2);
    EXPECT_EQ(password.size(), 8u) << psk[0][8];
    EXPECT_FALSE(syslogHolds(password));
    EXPECT_EQ(mDemo.out().find(password), std::string::npos);
    EXPECT_TRUE(syslogHolds("event wifi connect 5 fail"));
    keys({"space"});  // OK
    waitShown("wifi 5/33");
}

TEST_F(NetworkPagesDemo, ASavedNetworkOpensItsPopupAndTheHostileOneConnectsAsOneArgument) {
    ASSERT_EQ(devsim::writeFile(std::string(kState) + "scan_ready", ""), 0);
    startClient();
    start("wifi", 1, 0);
    waitShown("wifi 0/33");
    keys({"Down", "Down", "Down", "space"});  // "Cafe", saved as network 0
    waitShown("popup 0");
    devsim::Screenshot popup = devsim::shotWhen("wifi-08-saved-network-popup", [](const devsim::Screenshot& s) {
        return s.count({338, 270, 604, 60}, green) > 500;
    });
    ASSERT_TRUE(popup.ok());
    EXPECT_GT(popup.count({338, 330, 604, 120}, nearWhite), 100);  // Change Password, Forget
    // The focused row inside the frame's panel (x 342-937), as far from
    // either edge.
    const devsim::Area focus = popup.box({330, 270, 620, 60}, green);
    EXPECT_GT(focus.x, 342);
    EXPECT_NEAR(focus.x - 342, 937 - (focus.x + focus.w - 1), 1);
    keys({"Down", "Down", "space"});  // Forget
    waitShown("wifi 3/33");
    ASSERT_TRUE(devsim::waitFor([] {
        for (const devsim::Call& call : devsim::callsOf("wpa_cli")) {
            if (call.size() == 7 && call[5] == "remove_network") return call[6] == "0";
        }
        return false;
    }));
    keys({"Up", "space"});  // the hostile open network: straight to the progress dialog
    waitShown("progress");
    waitShown("notice");
    Calls ssid;
    for (const devsim::Call& call : devsim::callsOf("wpa_cli")) {
        if (call.size() == 9 && call[5] == "set_network" && call[7] == "ssid") ssid.push_back(call);
    }
    ASSERT_EQ(ssid.size(), 1u);
    EXPECT_EQ(ssid[0][8], "\"" + kHostile + "\"");
    EXPECT_FALSE(devsim::fileExists("/tmp/pwned"));
    EXPECT_FALSE(devsim::fileExists("/tmp/pwned2"));
}

TEST_F(NetworkPagesDemo, HotspotRowsSwitchAndEditTheFile) {
    const std::string conf = devsim::readFile("/etc/wifi/hostapd.conf");
    start("hotspot", 1, 0);
    waitShown("hotspot 0/3");
    devsim::Screenshot rows = devsim::shotWhen("hotspot-01-rows", [](const devsim::Screenshot& s) {
        return s.count(rowArea(1, 900, 340), nearWhite) > 100 && s.count(rowArea(2, 900, 340), nearWhite) > 100;
    });
    ASSERT_TRUE(rows.ok());
    EXPECT_GT(rows.count(switchArea(0, 1160), slate), 1000);
    keys({"space"});  // on: the access point starts
    ASSERT_TRUE(devsim::waitFor([] { return !devsim::callsOf("hostapd").empty(); }));
    keys({"Down"});
    waitShown("hotspot 1/3");
    devsim::Screenshot on = devsim::shotWhen("hotspot-02-on-ssid-focused", [](const devsim::Screenshot& s) {
        return s.count(switchArea(0, 1160), green) > 1000;
    });
    ASSERT_TRUE(on.ok());
    // The values end where the switch does, and the focused one lies inside
    // its field (its colour taken above the text, right of it at the text's
    // height).
    const int toggleEnd = rightEnd(on, {1100, 80 + 28, 170, 40}, green);
    const int ssidEnd = rightEnd(on, {900, 176 + 20, 370, 56}, nearWhite);
    const int pskEnd = rightEnd(on, {900, 272 + 20, 370, 56}, nearWhite);
    EXPECT_NEAR(pskEnd, toggleEnd, 3);  // "12345678": its 8 ends at its box's edge
    EXPECT_LE(ssidEnd, toggleEnd + 2);  // "ZORVIK-0001": a 1 keeps a little room
    const devsim::Rgba field = on.commonest({900, 176 + 18, 100, 4});
    const devsim::Rgba beside = on.pixel(ssidEnd + 8, 176 + 48);
    EXPECT_LT(std::abs(beside.r - field.r) + std::abs(beside.g - field.g) + std::abs(beside.b - field.b), 12)
        << std::hex << on.rgb(ssidEnd + 8, 176 + 48) << " beside the value, the field " << on.rgb(950, 176 + 18);
    // A passphrase of three characters is refused: the keyboard stays, the file is as it was.
    keys({"Down", "space"});
    waitShown("keyboard");
    devsim::clearCalls();
    keys({"space", "Right", "space", "Right", "space", "Return"});
    // The field says why: "3/8" at its right end, in the warm colour, readable.
    const devsim::Area noticeArea = {1000, 111, 237, 77};
    devsim::Screenshot refused = devsim::shotWhen(
        "hotspot-03-refused-passphrase", [&](const devsim::Screenshot& s) { return s.count(noticeArea, warm) > 50; });
    EXPECT_GT(refused.count(noticeArea, warm), 50);
    EXPECT_GT(refused.textContrast(noticeArea), 4.5);
    keys({"Control_L"});
    waitShown("hotspot 2/3");
    EXPECT_EQ(devsim::readFile("/etc/wifi/hostapd.conf"), conf);
    EXPECT_TRUE(devsim::callsOf("hostapd").empty());
    // A new name: written, the access point restarted, the keyboard closed.
    keys({"Up", "space"});
    waitShown("keyboard");
    keys({"Down", "space", "Right", "space", "Right", "space", "Return"});
    waitShown("hotspot 1/3");
    const std::string changed = devsim::readFile("/etc/wifi/hostapd.conf");
    EXPECT_EQ(changed.size(), conf.size() - std::string("ZORVIK-0001").size() + 3);
    EXPECT_EQ(changed.find("ZORVIK-0001"), std::string::npos);
    ASSERT_TRUE(devsim::waitFor([] { return !devsim::callsOf("hostapd").empty(); }));
    devsim::Screenshot renamed = devsim::Screenshot::take("hotspot-04-renamed");
    EXPECT_TRUE(renamed.ok());
    keys({"Control_L"});  // B closes the page, which saves the switch
    ASSERT_TRUE(devsim::waitFor([&] { return !mDemo.running(); }));
    EXPECT_NE(devsim::readFile("/mnt/UDISK/system.json").find("\"hostap\":\t1"), std::string::npos);
}

}  // namespace
