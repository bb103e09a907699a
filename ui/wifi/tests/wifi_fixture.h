// The Wi-Fi client as the device's stand-ins play it: wpa_cli prints the
// text a test left for its command (nothing when none), a waiting process
// named wpa_supplicant runs when a test starts one, and the monitor's
// samples, scan ends and passes are counted.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "devsim.h"
#include "sdl_wifi_host.h"
#include "wifi_status.h"

// The device's host, counting the monitor's passes: each looks for
// wpa_supplicant once.
class CountingWifiHost : public SdlWifiHost {
public:
    int findProcess(const char* name) override {
        ++looks;
        return SdlWifiHost::findProcess(name);
    }
    std::atomic<int> looks{0};
};

class WifiDevice : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // From now on "wpa_cli ... <command>" prints text.
    static void answer(const std::string& command, const std::string& text);
    void startSupplicant();
    // The wpa_cli calls, each reduced to its command and what follows it.
    static std::vector<devsim::Call> wpaCliCommands();
    // User events 28 taken from SDL's queue since the last call.
    static int takeScanEnds();

    // The callback the tests give the monitor, and what it saw.
    static int recordSample(WPA_MSG* msg);
    static WPA_MSG lastSample();
    static std::atomic<int> sSamples;

    CountingWifiHost mHost;
    devsim::Process mSupplicant;
};

extern const std::string kStatusConnected;  // "status" of a network named "My Net"
extern const std::string kSignalPoll;
