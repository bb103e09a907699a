/*
 * Moves wlan0 between client and access point by stopping one pair of programs and starting the
 * other. The public functions take the lock, read the switches and then choose a helper whose name
 * ends in Locked, which does the work. Toggles store the new switch before they touch the radio.
 */
#include "radio_mode.h"

#include "hostapd_conf.h"
#include "radio_tools.h"
#include "shared_files.h"
#include "system_state.h"
#include "zorvik_logger.h"

#include <signal.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace radio {

int gApSettleMs = 500;

namespace {

// Not recursive: code that holds it must call the Locked helpers, as calling a public function of
// this file would deadlock.
std::mutex sModeLock;

const ToolLine kWlanDown = {"ifconfig", "wlan0", "down"};
const ToolLine kWlanUp = {"ifconfig", "wlan0", "up"};
const ToolLine kSupplicant = {"wpa_supplicant",   "-B", "-D", "nl80211", "-iwlan0", "-c", kWpaSupplicantConf, "-O",
                              kWifiControlSockets};
const ToolLine kDhcpClient = {"udhcpc", "-i", "wlan0"};

// Also serves as a restart: a running hostapd and udhcpd are killed first, and the new hostapd
// reads its file again, which is how a changed name or passphrase takes effect.
int apModeLocked() {
    signalProgram("swicth2ApMode", "wpa_supplicant", SIGTERM);
    signalProgram("swicth2ApMode", "udhcpc", SIGTERM);
    runLine(kWlanDown);
    runLine({"killall", "-9", "udhcpd"});
    runLine({"killall", "-15", "hostapd"});
    runLine({"ifconfig", "wlan0", "192.168.0.18", "up"});
    std::this_thread::sleep_for(std::chrono::milliseconds(gApSettleMs));
    // With -B hostapd goes to the background and the wait ends. udhcpd's -f keeps it in the
    // foreground, so waiting for it would hold the lock for as long as it runs.
    runLine({"hostapd", kHostapdConf, "-B"});
    startDaemon({"udhcpd", "/etc/wifi/udhcpd.conf", "-f"});
    writeWifiMac();
    return 0;
}

void stopHotspotLocked() {
    signalProgram("switch2WpaMode", "hostapd", SIGTERM);
    signalProgram("switch2WpaMode", "udhcpd", SIGKILL);
}

void clientModeLocked() {
    stopHotspotLocked();
    runLine(kWlanDown);
    // Clears away an earlier client, so that a second supplicant or DHCP client does not run
    // beside the new one.
    runLine({"killall", "-15", "wpa_supplicant"});
    runLine({"killall", "-9", "udhcpc"});
    runLine(kWlanUp);
    runLine(kSupplicant);
    startDaemon(kDhcpClient);
    writeWifiMac();
}

}  // namespace

int swicth2ApMode() {
    std::lock_guard<std::mutex> hold(sModeLock);
    return apModeLocked();
}

void switch2WpaMode() {
    std::lock_guard<std::mutex> hold(sModeLock);
    clientModeLocked();
}

void followRadioSwitches() {
    std::lock_guard<std::mutex> hold(sModeLock);
    if (getHostApFlag()) {
        // A running supplicant is the sign that wlan0 has not been handed over yet. Without one
        // nothing is restarted, so repeated callbacks leave a working access point alone.
        if (findProgram("wpa_supplicant") > 0) {
            apModeLocked();
            writeWifiMac();
        }
    } else if (getWifiFlag() <= 0) {
        runLine({"killall", "-9", "wpa_supplicant"});
    }
}

bool leaveHotspotForClient() {
    std::lock_guard<std::mutex> hold(sModeLock);
    if (getHostApFlag() || getWifiFlag() <= 0 || findProgram("hostapd") <= 0) return false;
    tprintf("switch to wifi mode\n");
    clientModeLocked();
    return true;
}

int toggleWifiSwitch() {
    std::lock_guard<std::mutex> hold(sModeLock);
    // A negative flag counts as off, so -1 turns into 1 here.
    const int on = getWifiFlag() > 0 ? 0 : 1;
    setWifiFlag(on);
    tprintf(on ? "wifi on\n" : "wifi off\n");
    runLine(kWlanDown);
    runLine({"killall", "-15", "wpa_supplicant"});
    runLine({"killall", "-15", "udhcpc"});
    if (on) {
        runLine(kWlanUp);
        runLine(kSupplicant);
        startDaemon(kDhcpClient);
    }
    return on;
}

int toggleHotspotSwitch() {
    std::lock_guard<std::mutex> hold(sModeLock);
    const int on = getHostApFlag() ? 0 : 1;
    setHostApFlag(on);
    // The hotspot toggle leaves the Wi-Fi switch as it is, so its value tells whether to go back
    // to the client when the hotspot goes off.
    const int wifi = getWifiFlag();
    if (on) {
        tprintf("turn on ap mode\n");
        apModeLocked();
    } else if (wifi > 0) {
        tprintf("turn on wifi mode, wififlag %d\n", wifi);
        clientModeLocked();
    } else {
        tprintf("ap/wifi off, wififlag %d\n", wifi);
        // With both switches off just the two access-point programs are signalled; wlan0 is not
        // taken down.
        stopHotspotLocked();
    }
    return on;
}

bool restartHotspotIfOn() {
    std::lock_guard<std::mutex> hold(sModeLock);
    if (!getHostApFlag()) return false;
    apModeLocked();
    return true;
}

}  // namespace radio
