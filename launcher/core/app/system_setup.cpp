#include "system_setup.h"

#include "device_address.h"
#include "system_state.h"
#include "time_zone_link.h"
#include "tool_runner.h"
#include "ui_hooks.h"
#include "utils.h"
#include "zorvik_logger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void runTool(const char* const argv[]) { tool_runner::run(argv); }

}  // namespace

void linkSavedTimeZone() {
    const char* zone = getTimeZone();
    if (!zone || !*zone) return;
    // A name that climbs out of the folder is no zone of it.
    if (strstr(zone, "..")) {
        tprintf("time zone %s not used\n", zone);
        return;
    }
    const std::string file = std::string(kZoneInfoFolder) + "/" + zone;
    linkTimeZone(file.c_str());
}

void followNetworkTimeSwitch() {
    const bool running = check_process_exist("ntpd") > 0;
    if (getSyncTimeFromNetworkFlag()) {
        if (running) return;
        const char* const enable[] = {"/etc/init.d/sysntpd", "enable", nullptr};
        const char* const restart[] = {"/etc/init.d/ntpd", "restart", nullptr};
        runTool(enable);
        runTool(restart);
    } else if (running) {
        const char* const disable[] = {"/etc/init.d/sysntpd", "disable", nullptr};
        const char* const stop[] = {"/etc/init.d/ntpd", "stop", nullptr};
        runTool(disable);
        runTool(stop);
    }
}

void takeWifiDownWhenOff() {
    if (getWifiFlag() > 0) return;
    tprintf("wifi off\n");
    const char* const down[] = {"ifconfig", "wlan0", "down", nullptr};
    const char* const supplicant[] = {"killall", "-15", "wpa_supplicant", nullptr};
    const char* const dhcp[] = {"killall", "-15", "udhcpc", nullptr};
    runTool(down);
    runTool(supplicant);
    runTool(dhcp);
}

void chooseAudioDevice() {
    std::string address;
    if (!gStatusBarSources.getSpecifcBTDev || gStatusBarSources.getSpecifcBTDev("audio", address) <= 0) return;
    // Only an address goes into the device name.
    if (address.empty() || !isDeviceAddress(address)) return;
    char device[128];
    snprintf(device, sizeof device, "bluealsa:HCI=hci0,DEV=%s,PROFILE=a2dp", address.c_str());
    setenv("AUDIODEV", device, 1);
    tprintf("use bluetooth : %s\n", device);
}
