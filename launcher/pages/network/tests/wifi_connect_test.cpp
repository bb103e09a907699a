// The network actions' wpa_cli calls against a stand-in with state: saved
// networks with a gap in their ids and a repeated SSID, add_network handing
// out ids, status answering a sequence of stages.
#include "radio_fixture.h"

#include "system_state.h"
#include "wifi_connect.h"
#include "wifi_monitor.h"
#include "wifi_queries.h"

namespace {

using Calls = std::vector<devsim::Call>;

const char kState[] = "/tmp/wpa_state/";
// Ids 0, 3 and 5: network 1 and 2 were forgotten.
const char kSaved[] =
    "network id / ssid / bssid / flags\n"
    "0\tHome\tany\t[CURRENT]\n"
    "3\tCafe\tany\t[DISABLED]\n"
    "5\tHome\tany\t\n";
// "status" answers the next state of the stages file (the last one stays).
const char kWpaCli[] = R"SH(d=/tmp/wpa_state
case "$5" in
  add_network) n=$(cat $d/next); echo $((n + 1)) > $d/next; echo "$n";;
  list_network) cat $d/saved;;
  status)
    s=$(head -n 1 $d/stages)
    [ "$(wc -l < $d/stages)" -gt 1 ] && sed -i 1d $d/stages
    printf 'ssid=Cafe\nwpa_state=%s\nip_address=192.168.1.40\n' "$s";;
  signal_poll) printf 'RSSI=-61\nLINKSPEED=72\nNOISE=9999\nFREQUENCY=2437\n';;
esac
exit 0
)SH";

class WifiConnectTest : public RadioDevice {
protected:
    void SetUp() override {
        RadioDevice::SetUp();
        devsim::removePath(kState);
        ASSERT_EQ(devsim::writeFile(std::string(kState) + "saved", kSaved), 0);
        // The first added network gets id 6, which collides with none of the saved ones.
        ASSERT_EQ(devsim::writeFile(std::string(kState) + "next", "6\n"), 0);
        stages({"COMPLETED"});
        ASSERT_EQ(devsim::setCanned("wpa_cli", kWpaCli), 0);
        // The pauses shrink but the 11 reads stay: an attempt that never connects polls for about
        // 55 ms instead of 11 s.
        gWifiConnectTimes = {0, 5, 11, 0};
        rx_wifi_do_list_network();
        // This value and the hotspot switch below are the opposite of what a successful connection
        // leaves, so a test can tell a change from no change.
        s_do_wait_dhcp = 0;
        setHostApFlag(1);
        devsim::clearCalls();
    }
    void TearDown() override {
        devsim::clearCanned("wpa_cli");
        RadioDevice::TearDown();
    }
    // One state for each line. The script answers the first line and deletes it while more than
    // one is left, so {A, B} reads as A, B, B and so on.
    static void stages(const std::vector<std::string>& states) {
        std::string text;
        for (const std::string& state : states) text += state + "\n";
        ASSERT_EQ(devsim::writeFile(std::string(kState) + "stages", text), 0);
    }
    // The wpa_cli calls from the command on, without the shared prefix.
    static Calls commands() {
        // These are five words with the program's name, so the command is the fifth argument, the
        // $5 the script switches on.
        const devsim::Call prefix = {"wpa_cli", "-p", "/etc/wifi/sockets", "-i", "wlan0"};
        Calls found;
        for (const devsim::Call& call : devsim::callsOf("wpa_cli")) {
            EXPECT_TRUE(call.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), call.begin()));
            found.emplace_back(call.begin() + prefix.size(), call.end());
        }
        return found;
    }
    // Counts calls made of the single word status; the signal_poll that tail expects after a
    // status is not a read of its own.
    static int statusReads() {
        int reads = 0;
        for (const devsim::Call& call : commands()) reads += call == devsim::Call{"status"};
        return reads;
    }
};

// After the network's own calls: the saved networks enabled again by
// their ids, saved, listed, and the status read.
Calls tail(std::initializer_list<devsim::Call> own) {
    // Ids 0, 3 and 5 are listed whichever network was chosen, so a saved network is enabled twice.
    // One status is enough because SetUp's only stage is COMPLETED, which ends the polling at the
    // first read.
    Calls calls(own);
    calls.insert(calls.end(), {{"enable_network", "0"},
                               {"enable_network", "3"},
                               {"enable_network", "5"},
                               {"save_config"},
                               {"list_network"},
                               {"status"},
                               {"signal_poll"}});
    return calls;
}

// The new id 6 has its own enable_network and is missing from the tail, because the saved networks
// are copied before the add. The quotes around the SSID are part of the argument; NONE has none.
TEST_F(WifiConnectTest, NewOpenNetworkIsAddedWithoutKeyManagement) {
    EXPECT_TRUE(connectWifiNetwork("Open Air", false, ""));
    EXPECT_EQ(commands(), tail({{"add_network"},
                                {"set_network", "6", "ssid", "\"Open Air\""},
                                {"set_network", "6", "key_mgmt", "NONE"},
                                {"select_network", "6"},
                                {"enable_network", "6"},
                                {"save_config"}}));
    EXPECT_EQ(s_do_wait_dhcp.load(), 1);
    EXPECT_EQ(getHostApFlag(), 0);
    EXPECT_TRUE(syslogHolds("try dhcp"));
}

// The text holds quotes, command substitutions, a separator and a backslash. Each argument must
// equal the input inside one added pair of quotes, inner quotes untouched, and the touched files
// could exist only if a shell had run the text.
TEST_F(WifiConnectTest, HostileSsidAndPasswordArriveAsOneUnchangedArgumentEach) {
    const std::string ssid = "a \"b\" $(touch /tmp/pwned) `touch /tmp/pwned2`; c'd \\x41 & |";
    const std::string password = "Sekr1t pass $(touch /tmp/pwned3)";
    EXPECT_TRUE(connectWifiNetwork(ssid, true, password));
    EXPECT_EQ(commands(), tail({{"add_network"},
                                {"set_network", "6", "ssid", "\"" + ssid + "\""},
                                {"set_network", "6", "psk", "\"" + password + "\""},
                                {"select_network", "6"},
                                {"enable_network", "6"},
                                {"save_config"}}));
    for (const char* path : {"/tmp/pwned", "/tmp/pwned2", "/tmp/pwned3"}) EXPECT_FALSE(devsim::fileExists(path));
    // The first and the last message of a successful attempt must both be in the log. Only then
    // does the missing password mean that it was not logged, rather than that nothing has arrived
    // yet.
    ASSERT_TRUE(syslogHolds("WifiConnectAction dowork"));
    EXPECT_TRUE(syslogHolds("try dhcp"));
    EXPECT_FALSE(syslogHolds("Sekr1t"));
}

TEST_F(WifiConnectTest, SavedNetworksAreFoundByTheirFirstSsidAndKeepTheirIds) {
    // Change Password on a saved network: its id, a new psk, no new network.
    EXPECT_TRUE(connectWifiNetwork("Cafe", true, "new password"));
    EXPECT_EQ(commands(), tail({{"set_network", "3", "ssid", "\"Cafe\""},
                                {"set_network", "3", "psk", "\"new password\""},
                                {"select_network", "3"},
                                {"enable_network", "3"},
                                {"save_config"}}));
    // Home is saved under 0 and 5, and the lower place in the list wins. The next line shows that
    // case counts.
    EXPECT_EQ(savedNetworkId("Home"), 0);  // the first of two
    EXPECT_EQ(savedNetworkId("home"), -1);
    devsim::clearCalls();
    // Reconnecting only selects and saves: no new listing and no status read.
    reconnectWifiNetwork("Cafe");
    EXPECT_EQ(commands(), (Calls{{"select_network", "3"}, {"save_config"}}));
    devsim::clearCalls();
    // The script has no branch for remove_network, so the saved file still lists Cafe afterwards.
    forgetWifiNetwork("Cafe");
    EXPECT_EQ(commands(), (Calls{{"remove_network", "3"}, {"save_config"}, {"list_network"}}));
    devsim::clearCalls();
    // An unknown SSID makes reconnect return without a call, while each of the two forgets lists
    // the networks once: two calls, not three.
    reconnectWifiNetwork("Nowhere");
    forgetWifiNetwork("Nowhere");
    forgetWifiNetwork("");
    EXPECT_EQ(commands(), (Calls{{"list_network"}, {"list_network"}}));
}

TEST_F(WifiConnectTest, StageSequencesDecideTheOutcome) {
    struct Case {
        std::vector<std::string> states;
        bool connected;
        int reads;
    };
    // reads counts up to the state that ends the polling. INACTIVE stops at the second read, so
    // the COMPLETED behind it is never seen; a sequence that only repeats its last state uses up
    // all 11 reads.
    const Case cases[] = {
        {{"DISCONNECTED", "SCANNING", "COMPLETED"}, true, 3},
        {{"SCANNING", "4WAY_HANDSHAKE", "COMPLETED"}, true, 3},  // the handshake passes
        {{"4WAY_HANDSHAKE", "4WAY_HANDSHAKE", "4WAY_HANDSHAKE", "COMPLETED"}, true, 4},
        {{"SCANNING"}, false, 11},
        {{"4WAY_HANDSHAKE"}, false, 11},
        {{"SCANNING", "INACTIVE", "COMPLETED"}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states.front() + " ... " + c.states.back());
        stages(c.states);
        // A success in the case before has changed both values, so they are set again; a failing
        // case must then leave them as they are here.
        setHostApFlag(1);
        s_do_wait_dhcp = 0;
        devsim::clearCalls();
        EXPECT_EQ(connectWifiNetwork("Cafe", true, "password"), c.connected);
        EXPECT_EQ(statusReads(), c.reads);
        EXPECT_EQ(getHostApFlag(), c.connected ? 0 : 1);
        EXPECT_EQ(s_do_wait_dhcp.load(), c.connected ? 1 : 0);
    }
}

TEST_F(WifiConnectTest, AddNetworkWithoutAnIdConfiguresNothing) {
    for (const char* answer : {"FAIL\n", ""}) {
        ASSERT_EQ(
            devsim::setCanned("wpa_cli", std::string("[ \"$5\" = add_network ] && printf '") + answer + "'\nexit 0\n"),
            0);
        devsim::clearCalls();
        EXPECT_FALSE(connectWifiNetwork("Open Air", false, ""));
        EXPECT_EQ(commands(), Calls{{"add_network"}});
    }
    // A number of two digits with its newline must be read whole and end at the newline.
    ASSERT_EQ(devsim::setCanned("wpa_cli", "[ \"$5\" = add_network ] && printf '12\\n'\nexit 0\n"), 0);
    EXPECT_EQ(addWifiNetwork(), 12);
}

}  // namespace
