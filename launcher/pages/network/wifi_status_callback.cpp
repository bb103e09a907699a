/*
 * Handles one sample of the monitor: logs it on request, sees that a DHCP client is started once
 * connected, then lets the radio follow the switches.
 */
#include "wifi_status_callback.h"

#include "log_text.h"
#include "radio_mode.h"
#include "radio_tools.h"
#include "system_state.h"
#include "zorvik_logger.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

const char kWifiVerboseFlag[] = "/tmp/wifi_verbose";

namespace {

// The switches are logged once per launcher run.
std::atomic<bool> sPrinted{false};

}  // namespace

int s_main_wifi_status_cb(WPA_MSG* status) {
    if (!status) return 0;
    if (access(kWifiVerboseFlag, F_OK) == 0) {
        // The bounded length keeps the read inside the array when the text fills it without a
        // terminator.
        const std::string ssid(status->ssid, strnlen(status->ssid, sizeof status->ssid));
        const std::string ip(status->ipaddr, strnlen(status->ipaddr, sizeof status->ipaddr));
        tprintf("status SSID [%s]: IP:[%s] RSSI:%d\n", logSafeText(ssid).c_str(), logSafeText(ip).c_str(),
                status->sig.rssi);
    }
    // Samples keep coming while connected, so the lookup keeps each one from starting another
    // client.
    if (status->stage == WIFI_STAGE_CONNECTED && radio::findProgram("udhcpc") <= 0) {
        radio::startDaemon({"udhcpc", "-i", "wlan0"});
    }
    if (!sPrinted.exchange(true)) tprintf("wififlag %d, hostapflag %d\n", getWifiFlag(), getHostApFlag());
    radio::followRadioSwitches();
    return 0;
}
