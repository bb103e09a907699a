// Stopping and restarting Wi-Fi and Bluetooth around an LCD-off and a suspend.
#pragma once

#include "seams.h"

namespace powerwatch {

class Radios {
public:
    // Attempts at bringing hci0 up after a wake-up before Bluetooth is given up.
    static constexpr int kHciUpAttempts = 30;

    explicit Radios(Seams& seams) : mSeams(seams) {}

    // True when wpa_supplicant was running and was stopped.
    bool wifi_stop();
    void wifi_restart();
    // Stops the Bluetooth stack before a suspend; true when it should be
    // restarted after the wake-up (both hciattach and bluetoothd ran).
    bool stopBluetooth();
    // Brings the adapter back up and restarts the stack and the manager.
    void restartBluetooth();

private:
    bool hciUp();

    Seams& mSeams;
};

}  // namespace powerwatch
