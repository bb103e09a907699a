// Switching the stack on and off with the installed daemon, started by the
// switch job itself, against the Bluetooth tools' stand-ins: the commands
// in order, rfkill, the daemon's store, scans, connects and removes.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "bt_device_work.h"
#include "bt_protocol.h"
#include "bt_reply_thread.h"
#include "bt_stack.h"
#include "bt_test_support.h"
#include "devsim.h"
#include "lang.h"
#include "process_scan.h"
#include "shared_files.h"
#include "system_state.h"

namespace {

using devsim::Call;
using Clock = std::chrono::steady_clock;

const char kStore[] = "/usr/zorvik/bluetooth_devices";
const char kRadio[] = "/sys/class/rfkill/rfkill0/state";
const std::string kHeadset = "AA:AA:AA:AA:AA:01";
const std::string kPad = "BB:BB:BB:BB:BB:02";
const std::string kSpeaker = "CC:CC:CC:CC:CC:03";

// The client as the real one prints; a scan runs until it is killed.
const char kClient[] = R"(case "$1" in
  power) echo "Changing power on succeeded" ;;
  agent) echo "Agent registered" ;;
  default-agent) echo "Default agent request successful" ;;
  info) case "$2" in
          AA:AA:AA:AA:AA:01) printf 'Device %s (public)\n\tName: Headset\n\tIcon: audio-card\n\tPaired: yes\n\tTrusted: yes\n\tConnected: yes\n' "$2" ;;
          BB:BB:BB:BB:BB:02) printf 'Device %s (public)\n\tName: Pad\n\tIcon: input-gaming\n\tPaired: yes\n\tTrusted: yes\n\tConnected: no\n' "$2" ;;
          *) echo "Device $2 not available" ;;
        esac ;;
  connect) printf 'Attempting to connect to %s\n[CHG] Device %s Connected: yes\n\tName: Speaker\n\tIcon: audio-card\nConnection successful\n' "$2" "$2" ;;
  remove) echo "Device has been removed" ;;
  scan) printf 'Discovery started\n'
        printf '[NEW] Device CC:CC:CC:CC:CC:03 Speaker\n'
        printf '[CHG] Device CC:CC:CC:CC:CC:03 RSSI: -60\n'
        printf '[NEW] Device DD:DD:DD:DD:DD:04 Keyboard\n'
        while :; do sleep 0.1; done ;;
esac
)";

// A service that runs, named as its program, until it is stopped.
std::string service(const std::string& name, const std::string& onStart) {
    return "#!/bin/bash\ncase \"$1\" in\n  start) (exec -a " + name + " sleep 600) >/dev/null 2>&1 &\n    " + onStart +
           " ;;\n  stop) pkill -f '^" + name + " 600' ;;\nesac\nexit 0\n";
}

bool running(const char* program) { return process_scan::findProgram(program) >= 0; }

std::vector<std::string> storedAddresses() {
    std::vector<std::string> out;
    cJSON* store = cJSON_Parse(devsim::readFile(kStore).c_str());
    const cJSON* device = nullptr;
    cJSON_ArrayForEach(device, store) {
        const cJSON* addr = cJSON_GetObjectItemCaseSensitive(device, "addr");
        if (cJSON_IsString(addr)) out.emplace_back(addr->valuestring);
    }
    cJSON_Delete(store);
    return out;
}

// The calls of the switch jobs, without what the daemon runs for its requests.
std::vector<Call> stackCalls() {
    std::vector<Call> out;
    for (const Call& call : devsim::calls()) {
        const bool daemonWork =
            call[0] == "script" || (call[0] == "bluetoothctl" && call.size() > 1 && call[1] != "power");
        if (!daemonWork) out.push_back(call);
    }
    return out;
}

class BtSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (devsim::underEmulation()) {
            GTEST_SKIP() << "the stack's processes are found by their command line, which under qemu-user "
                            "starts with the emulator";
        }
        for (const char* path : {kBluetoothRequestFifo, kBluetoothResultFifo, kBluetoothReadyFlag, kStore}) {
            devsim::removePath(path);
        }
        devsim::writeFile(kStore, "[{\"addr\":\"" + kHeadset +
                                      "\",\"icon\":\"audio-card\",\"name\":\"Headset\"},"
                                      "{\"addr\":\"" +
                                      kPad + "\",\"icon\":\"input-gaming\",\"name\":\"Pad\"}]");
        devsim::setCanned("bluetoothctl", kClient);
        devsim::setCanned("script", "sh -c \"$3\" | sed -u 's/$/\\r/'\n");
        devsim::setCanned("killall",
                          "[ \"$1\" = -9 ] && pkill -9 -x \"$2\"\n[ \"$1\" = -15 ] && pkill -15 -x \"$2\"\nexit 0\n");
        devsim::setCanned("init.d/hciattach", service("hciattach", ":"));
        // The key monitor makes the ready flag once the audio bridge runs.
        devsim::setCanned("bluetooth/bluetoothd", service("bluetoothd", "touch /tmp/bluetooth_ready"));
        setHci("UP RUNNING");
        devsim::clearCalls();
        mControl.events = &mSink;
        ASSERT_EQ(mControl.requests.open(kBluetoothRequestFifo), 0);
        startBtReplyThread(mControl);
    }

    void TearDown() override {
        stopBtReplyThread(mControl);
        runBtStopSequence();
    }

    void setHci(const std::string& state) {
        devsim::setCanned("hciconfig", "[ $# -eq 0 ] && printf 'hci0:\\tType: Primary  Bus: UART\\n\\t" + state +
                                           " \\n\\tRX bytes:0 acl:0\\n'\nexit 0\n");
    }

    BtControl mControl;
    RecordingSink mSink;
};

TEST_F(BtSwitchTest, OnStartsTheDaemonAndReadsItsDevicesOffStopsEverything) {
    ASSERT_EQ(turnOnBluetooth(&mControl), kBtJobDone);
    EXPECT_EQ(mSink.events(), std::vector<BtEvent>{BtEvent::SwitchedOn});
    const std::vector<Call> expected = {
        {"killall", "-9", "bluetoothctl"}, {"init.d/hciattach", "start"},   {"hciconfig", "hci0", "up"}, {"hciconfig"},
        {"bluetooth/bluetoothd", "start"}, {"bluetoothctl", "power", "on"},
    };
    const std::vector<Call> calls = stackCalls();
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(std::vector<Call>(calls.begin(), calls.begin() + expected.size()), expected);
    EXPECT_EQ(devsim::readFile(kRadio), "1");
    EXPECT_TRUE(running("btwarden"));
    // The known devices come from the daemon's store, in its order.
    EXPECT_EQ(knownDevices(mControl),
              (std::vector<std::string>{kHeadset + " Headset audio-card 1", kPad + " Pad input-gaming 0"}));

    // A scan: each address once, a known one never among the found.
    mControl.requests.send(bt_protocol::kScanOn);
    ASSERT_TRUE(
        devsim::waitFor([&] { return foundDevices(mControl).size() == 2 && mSink.count(BtEvent::DeviceFound) >= 3; }));
    EXPECT_EQ(foundDevices(mControl),
              (std::vector<std::string>{kSpeaker + " Speaker  0", "DD:DD:DD:DD:DD:04 Keyboard  0"}));

    EXPECT_EQ(connectBtDevice(mControl, kSpeaker), -1);
    EXPECT_TRUE(mSink.waitFor(BtEvent::ConnectOk));
    EXPECT_EQ(knownDevices(mControl).front(), kSpeaker + " Speaker audio-card 1");
    EXPECT_EQ(foundDevices(mControl), std::vector<std::string>{"DD:DD:DD:DD:DD:04 Keyboard  0"});
    EXPECT_EQ(storedAddresses(), (std::vector<std::string>{kSpeaker, kHeadset, kPad}));

    EXPECT_EQ(removeBtDevice(mControl, kPad), -1);
    EXPECT_TRUE(mSink.waitFor(BtEvent::Removed));
    {
        std::lock_guard<std::mutex> hold(mControl.lists.lock);
        EXPECT_EQ(mControl.lists.removedDevList, std::vector<std::string>{kPad});
    }
    EXPECT_EQ(storedAddresses(), (std::vector<std::string>{kSpeaker, kHeadset}));

    devsim::clearCalls();
    ASSERT_EQ(turnOffBluetooth(&mControl), kBtJobDone);
    EXPECT_TRUE(devsim::waitForSyslog("new command: switchoff\n"));
    EXPECT_EQ(stackCalls(), (std::vector<Call>{{"init.d/hciattach", "stop"},
                                               {"bluetooth/bluetoothd", "stop"},
                                               {"killall", "-15", "bluealsa"},
                                               {"killall", "-9", "btwarden"},
                                               {"killall", "-9", "bluetoothctl"}}));
    EXPECT_EQ(devsim::readFile(kRadio), "0");
    EXPECT_FALSE(devsim::fileExists(kBluetoothReadyFlag));
    EXPECT_TRUE(devsim::waitFor([] { return !running("btwarden") && !running("bluetoothd"); }));
    // The known devices stay (the page drops a removed one), none connected.
    EXPECT_EQ(knownDevices(mControl),
              (std::vector<std::string>{kSpeaker + " Speaker audio-card 0", kHeadset + " Headset audio-card 0",
                                        kPad + " Pad input-gaming 0"}));
    EXPECT_EQ(mSink.events().back(), BtEvent::SwitchedOff);
}

TEST_F(BtSwitchTest, ARadioThatNeverRunsSwitchesBluetoothOffAfterItsLimit) {
    loadSystemFunction();
    setBluetoothFlag(1);
    setHci("DOWN");
    const auto before = Clock::now();
    ASSERT_EQ(turnOnBluetooth(&mControl), kBtJobDone);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before).count();
    EXPECT_GE(waited, 5000 + kHciUpLimitMs);
    EXPECT_LT(waited, 5000 + kHciUpLimitMs + 5000);
    EXPECT_EQ(getBluetoothFlag(), 0);
    EXPECT_EQ(mSink.events(), std::vector<BtEvent>{BtEvent::SwitchedOff});
    const std::vector<Call> calls = stackCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Call{"bluetooth/bluetoothd", "start"}), 0);
    EXPECT_EQ(calls.back(), (Call{"killall", "-9", "bluetoothctl"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Call{"init.d/hciattach", "stop"}), 1);
    EXPECT_EQ(devsim::readFile(kRadio), "0");
    EXPECT_FALSE(running("btwarden"));
    EXPECT_FALSE(running("hciattach"));
}

}  // namespace
