// The Wi-Fi network actions' work through wpa_cli, without windows: find a
// saved network, connect to a network (new or saved) and wait for the
// outcome, select a saved network, forget one. It runs on the progress
// dialog's thread. An SSID or a password reaches wpa_cli only as one
// argument of its own; a password is never logged.
#pragma once

#include <string>

struct WifiConnectTimes {
    int settleMs = 1000;     // after save_config, before the saved networks are enabled again
    int pollMs = 1000;       // before each status read
    int statusReads = 11;    // status reads before an attempt fails
    int connectedMs = 2000;  // after a connection, before it is reported
};
extern WifiConnectTimes gWifiConnectTimes;

// The id of the first saved network (as last listed) whose SSID is ssid,
// byte for byte; -1 when none has one.
int savedNetworkId(const std::string& ssid);

// A new network of wpa_supplicant, its id read from add_network's output
// through a pipe; -1 when the output holds none.
int addWifiNetwork();

// Configures the network (a saved one by its id, else a new one) with the
// SSID and the password (withPassword) or no key management, selects it,
// enables the other saved networks again by their ids, saves and polls the
// status. Connected: asks the monitor for DHCP, turns the hotspot switch
// off and returns true after a pause; else false.
bool connectWifiNetwork(const std::string& ssid, bool withPassword, const std::string& password);

// Selects the saved network of that SSID and saves; nothing without one.
void reconnectWifiNetwork(const std::string& ssid);
// Removes the saved network of that SSID and saves; the saved networks are
// listed again in every case.
void forgetWifiNetwork(const std::string& ssid);
