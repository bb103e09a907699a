/*
 * Drives Wi-Fi and Bluetooth by running fixed shell command lines through the seams, in a stop
 * half and a restart half. The stop methods report whether a restart is due, and the object keeps
 * no such answer itself, so the caller has to remember it until the wake-up. The Bluetooth restart
 * starts bluetoothd and the manager after hciUp has seen the adapter running, and gives up
 * otherwise.
 */
#include "radios.h"

#include "device_paths.h"

#include <string>

namespace powerwatch {

bool Radios::wifi_stop() {
    mSeams.shell.run("ifconfig wlan0 down");
    bool wasRunning = false;
    if (mSeams.processes.findPid("wpa_supplicant", 1, 0) >= 0) {
        mSeams.shell.run("killall -15 wpa_supplicant");
        wasRunning = true;
    }
    // Sent whether or not wpa_supplicant ran, so a DHCP client left on its own is ended too.
    mSeams.shell.run("killall -15 udhcpc");
    mSeams.clock.sleepMs(1000);
    return wasRunning;
}

void Radios::wifi_restart() {
    // Has to stay a named local, because lines keeps its c_str() pointer until the loop is done.
    const std::string supplicant =
        std::string("wpa_supplicant -B -D nl80211 -iwlan0 -c ") + kWpaSupplicantConf + " -O " + kWifiControlSockets;
    const char* const lines[] = {
        "ifconfig wlan0 down", "killall -15 wpa_supplicant", "killall -15 udhcpc",
        "ifconfig wlan0 up",   supplicant.c_str(),           "udhcpc -i wlan0 &",
    };
    for (const char* line : lines) mSeams.shell.run(line);
}

bool Radios::stopBluetooth() {
    bool restart = false;
    if (mSeams.processes.findPid("hciattach", 1, 0) >= 0) {
        mSeams.shell.run("/etc/init.d/hciattach stop");
        restart = true;
    }
    mSeams.flags.remove(kBluetoothReadyFlag);
    if (mSeams.processes.findPid("bluetoothd", 1, 0) >= 0) {
        mSeams.shell.run("/etc/bluetooth/bluetoothd stop");
        mSeams.shell.run("killall -15 bluealsa");
    } else {
        // Overrides the true set above: hciattach running alone is stopped but not reported for a
        // restart.
        restart = false;
    }
    if (mSeams.processes.findPid("btwarden", 1, 0) >= 0) mSeams.shell.run("killall -9 btwarden");
    return restart;
}

void Radios::restartBluetooth() {
    mSeams.clock.sleepMs(100);
    logf(mSeams.log, "hciattach restart\n");
    mSeams.shell.run("/etc/init.d/hciattach start");
    mSeams.clock.sleepMs(5000);
    if (!hciUp()) {
        logf(mSeams.log, "hci0 not up after %d tries, bluetooth restart given up\n", kHciUpAttempts);
        return;
    }
    mSeams.clock.sleepMs(500);
    mSeams.shell.run("/etc/bluetooth/bluetoothd start");
    mSeams.clock.sleepMs(100);
    mSeams.shell.run("/usr/bin/bluetoothctl power on");
    mSeams.shell.run(kBtwardenInBackground);
}

// Bounded, so that a radio that never comes up cannot hold the sleep thread.
bool Radios::hciUp() {
    // A failed readLines uses up an attempt too. Thirty attempts add at least 3 s to the 5 s slept
    // before the call.
    for (int attempt = 0; attempt < kHciUpAttempts; ++attempt) {
        mSeams.clock.sleepMs(100);
        logf(mSeams.log, "hciconfig hci0 up");
        mSeams.shell.run("hciconfig hci0 up");
        std::vector<std::string> lines;
        if (mSeams.shell.readLines("hciconfig", &lines) < 0) continue;
        bool running = false;
        for (const std::string& line : lines) {
            logf(mSeams.log, "hciconfig: %s", line.c_str());
            if (line.find("UP RUNNING") != std::string::npos) running = true;
        }
        if (running) return true;
    }
    return false;
}

}  // namespace powerwatch
