/*
 * Joins, reselects and forgets networks by running wpa_cli one command at a time. Lookups use the
 * saved list as last fetched by rx_wifi_do_list_network, so whatever adds or removes a network
 * fetches it again. Of the commands that change something only add_network has its result checked;
 * whether a join worked is decided by polling the status. Success is passed on through two shared
 * values, s_do_wait_dhcp and the hotspot switch.
 */
#include "wifi_connect.h"

#include "log_text.h"
#include "system_state.h"
#include "wifi_monitor.h"
#include "wifi_queries.h"
#include "wpa_cli.h"
#include "zorvik_logger.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

WifiConnectTimes gWifiConnectTimes;

namespace {

void pauseMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string fieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Filled at full size, then cut to the number of records copied. Callers walk their own copy,
// which a later listing does not change.
std::vector<WIFI_ITEM> savedNetworks() {
    std::vector<WIFI_ITEM> saved(kWifiListMax);
    saved.resize(copyWifiSavedItems(saved.data(), kWifiListMax));
    return saved;
}

std::string idText(int id) { return std::to_string(id); }

void runWpaCli(std::initializer_list<const char*> words) { runTool(wpaCliLine(words)); }

void setNetwork(int id, const char* field, const std::string& value) {
    // One argument each, never through a shell.
    const std::string quoted = "\"" + value + "\"";
    // The added quotes are wpa_supplicant's syntax for a text value; without them it would take an
    // SSID as hex digits. Keywords such as NONE must therefore not go through this function.
    ToolLine line = wpaCliLine({"set_network"});
    line.push_back(idText(id));
    line.push_back(field);
    line.push_back(quoted);
    runTool(line);
}

void runWithId(const char* command, int id) {
    ToolLine line = wpaCliLine({command});
    line.push_back(idText(id));
    runTool(line);
}

void saveConfig() {
    runWpaCli({"save_config"});
    // save_config only has the configuration file written; sync pushes it out of the cache, so
    // that it can survive a power cut.
    sync();
}

}  // namespace

int savedNetworkId(const std::string& ssid) {
    for (const WIFI_ITEM& item : savedNetworks()) {
        const std::string saved = fieldText(item.msg.ssid, sizeof item.msg.ssid);
        tprintf("saved ssid:[%s], len=%d\n", logSafeText(saved).c_str(), static_cast<int>(saved.size()));
        // Returns wpa_supplicant's id, not the place in the list: with ids 0, 3 and 5 the third
        // record gives 5.
        if (saved == ssid) return item.msg.id;
    }
    return -1;
}

int addWifiNetwork() {
    std::string output;
    if (captureTool(wpaCliLine({"add_network"}), output) != 0) return -1;
    // The id is the number the output starts with.
    const std::string head = output.substr(0, 4);
    // An answer such as FAIL does not start with a digit and gives -1. For "12" and a newline
    // strtol stops at the newline and gives 12; four characters keep the value below 10000.
    if (head.empty() || head[0] < '0' || head[0] > '9') return -1;
    return static_cast<int>(strtol(head.c_str(), nullptr, 10));
}

bool connectWifiNetwork(const std::string& ssid, bool withPassword, const std::string& password) {
    tprintf("WifiConnectAction dowork\n");
    tprintf("%s\n", logSafeText(ssid).c_str());
    // Copied before anything is added or selected, because these are the networks to enable again
    // further down.
    const std::vector<WIFI_ITEM> before = savedNetworks();
    int id = savedNetworkId(ssid);
    if (id >= 0) {
        tprintf("match ID exist:%d\n", id);
    } else {
        id = addWifiNetwork();
        tprintf("new ID:%d\n", id);
    }
    // Without an id every call below would fail, and a poll could find the
    // client on another network.
    if (id < 0) return false;
    setNetwork(id, "ssid", ssid);
    if (withPassword) {
        setNetwork(id, "psk", password);
    } else {
        ToolLine line = wpaCliLine({"set_network"});
        line.insert(line.end(), {idText(id), "key_mgmt", "NONE"});
        runTool(line);
    }
    runWithId("select_network", id);
    runWithId("enable_network", id);
    saveConfig();
    pauseMs(gWifiConnectTimes.settleMs);
    // select_network disabled the others; ids have gaps after a forget.
    for (const WIFI_ITEM& item : before) {
        if (item.msg.id >= 0) runWithId("enable_network", item.msg.id);
    }
    saveConfig();
    // Makes a network added above known to the next savedNetworkId.
    rx_wifi_do_list_network();

    int stage = WIFI_STAGE_NONE;
    for (int read = 0; read < gWifiConnectTimes.statusReads; ++read) {
        // The pause comes before the read, so the client has time to leave its old state. Running
        // out of reads leaves the last stage seen, which counts as a failure unless it is
        // connected.
        pauseMs(gWifiConnectTimes.pollMs);
        const WPA_MSG msg = rx_get_wpa_msg();
        stage = msg.stage;
        tprintf("connect result stage=%d, status=%d, ssid=%s, ip=%s, sig=(%d,%d,%d,%d), id=%d\n", msg.stage, msg.status,
                logSafeText(fieldText(msg.ssid, sizeof msg.ssid)).c_str(),
                logSafeText(fieldText(msg.ipaddr, sizeof msg.ipaddr)).c_str(), msg.sig.rssi, msg.sig.speed,
                msg.sig.noice, msg.sig.freq, msg.id);
        // The four-way handshake passes; only an inactive client ends early.
        if (stage == WIFI_STAGE_CONNECTED || stage == WIFI_STAGE_IDLE) break;
    }
    // A failed attempt leaves the hotspot switch alone, but the network stays configured and
    // saved.
    if (stage != WIFI_STAGE_CONNECTED) return false;
    tprintf("try dhcp\n");
    s_do_wait_dhcp = 1;
    setHostApFlag(0);
    pauseMs(gWifiConnectTimes.connectedMs);
    return true;
}

void reconnectWifiNetwork(const std::string& ssid) {
    const int id = savedNetworkId(ssid);
    if (id < 0) return;
    runWithId("select_network", id);
    saveConfig();
}

void forgetWifiNetwork(const std::string& ssid) {
    // An empty SSID is not looked up, since it would match a saved record whose SSID is empty.
    if (!ssid.empty()) {
        const int id = savedNetworkId(ssid);
        if (id >= 0) {
            runWithId("remove_network", id);
            saveConfig();
        }
    }
    rx_wifi_do_list_network();
}
