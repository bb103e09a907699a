/*
 * Runs the Wi-Fi backend against a simulated device whose wpa_cli is a script. A test stores
 * answers as files named after commands, the script prints the matching one, and the recorded
 * calls are read back with wpaCliCommands. Samples are kept under a lock for the test to fetch,
 * and scan ends are counted from the SDL queue.
 */
#include "wifi_fixture.h"

#include <SDL2/SDL.h>

#include <mutex>

#include "utils.h"
#include "wifi_monitor.h"
#include "zorvik_logger.h"

namespace {

const char kAnswers[] = "/tmp/wpa_fixture/";
// The word after "-i wlan0" names the command.
constexpr size_t kCommandAt = 5;

// Guards sLastSample, so that a sample can be recorded on one thread and read whole on another.
std::mutex sSampleLock;
WPA_MSG sLastSample{};

}  // namespace

const std::string kStatusConnected =
    "bssid=04:d9:f5:8c:12:a2\n"
    "freq=2412\n"
    "ssid=My Net\n"
    "id=1\n"
    "mode=station\n"
    "key_mgmt=WPA2-PSK\n"
    "wpa_state=COMPLETED\n"
    "ip_address=192.168.1.23\n";
const std::string kSignalPoll = "RSSI=-58\nLINKSPEED=72\nNOISE=9999\nFREQUENCY=2412\n";

std::atomic<int> WifiDevice::sSamples{0};

void WifiDevice::SetUp() {
    ASSERT_TRUE(devsim::insideDevice());
    // The backend's log lines go to the device's syslog capture.
    static bool sLogging = (initLogger(1), true);
    (void)sLogging;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Discards scan ends still queued from before, which would otherwise count for this test.
    takeScanEnds();
    devsim::removePath(kAnswers);
    devsim::makeFolders(kAnswers);
    // In the script $5 is the word after "-p /etc/wifi/sockets -i wlan0". A command without an
    // answer file prints nothing and still exits with 0.
    ASSERT_EQ(
        devsim::setCanned("wpa_cli", std::string("f='") + kAnswers + "'\"$5\"\n[ -f \"$f\" ] && cat \"$f\"\nexit 0\n"),
        0);
    devsim::clearCalls();
    s_do_scan = 0;
    s_do_wait_dhcp = 0;
    sSamples = 0;
    storeWpaMsg(WPA_MSG{});
}

void WifiDevice::TearDown() {
    // The monitor stops first, while the canned commands and SDL events are still there.
    stopWifiMonitor();
    if (mSupplicant.pid() > 0) mSupplicant.stop(9);
    devsim::clearCanned("wpa_cli");
    devsim::clearCanned("udhcpc");
    devsim::clearCanned("wpa_supplicant");
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void WifiDevice::answer(const std::string& command, const std::string& text) {
    ASSERT_EQ(devsim::writeFile(kAnswers + command, text), 0);
}

void WifiDevice::startSupplicant() {
    // Its first argument is the name, as the process table shows a real one.
    ASSERT_EQ(devsim::setCanned("wpa_supplicant", "#!/bin/bash\nexec -a wpa_supplicant sleep 600\n"), 0);
    ASSERT_EQ(mSupplicant.start({"wpa_supplicant", "-B", "-iwlan0"}), 0);
    ASSERT_TRUE(devsim::waitFor([] { return check_process_exist("wpa_supplicant") > 0; }));
}

std::vector<devsim::Call> WifiDevice::wpaCliCommands() {
    const devsim::Call prefix = {"wpa_cli", "-p", "/etc/wifi/sockets", "-i", "wlan0"};
    std::vector<devsim::Call> commands;
    for (const devsim::Call& call : devsim::callsOf("wpa_cli")) {
        // The size is checked first, so that std::equal never reads past a short call.
        EXPECT_TRUE(call.size() > kCommandAt && std::equal(prefix.begin(), prefix.end(), call.begin()))
            << "unexpected wpa_cli call";
        if (call.size() > kCommandAt) commands.emplace_back(call.begin() + kCommandAt, call.end());
    }
    return commands;
}

int WifiDevice::takeScanEnds() {
    int count = 0;
    SDL_Event event;
    // Takes every SDL_USEREVENT off the queue, so events with other codes are dropped uncounted.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_USEREVENT, SDL_USEREVENT) == 1) {
        if (event.user.code == 28) ++count;
    }
    return count;
}

int WifiDevice::recordSample(WPA_MSG* msg) {
    std::lock_guard<std::mutex> hold(sSampleLock);
    sLastSample = *msg;
    // Counted after the copy, so whoever sees the new count gets this sample or a later one from
    // lastSample.
    ++sSamples;
    return 0;
}

WPA_MSG WifiDevice::lastSample() {
    std::lock_guard<std::mutex> hold(sSampleLock);
    return sLastSample;
}
