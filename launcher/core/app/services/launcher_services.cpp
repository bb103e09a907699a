/*
 * Starts Bluetooth before the Wi-Fi monitor and stops them in reverse. The Wi-Fi callback is read
 * at start, so it must be set before.
 */
#include "launcher_services.h"

#include "sdl_wifi_host.h"

LauncherServices gLauncherServices = {nullptr, nullptr, nullptr, nullptr};

namespace {

SdlWifiHost sWifiHost;

}  // namespace

void startEarlyServices() {
    if (gLauncherServices.startBluetooth) gLauncherServices.startBluetooth();
    startWifiMonitor(sWifiHost, gLauncherServices.wifiStatus);
}

void stopEarlyServices() {
    stopWifiMonitor();
    if (gLauncherServices.stopBluetooth) gLauncherServices.stopBluetooth();
}
