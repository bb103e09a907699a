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
#include "bt_stack_standins.h"
#include "bt_test_support.h"
#include "devsim.h"
#include "lang.h"
#include "process_scan.h"
#include "shared_files.h"
#include "system_state.h"

namespace {

using devsim::Call;
using Clock = std::chrono::steady_clock;

using btstack::kStore;
const char kRadio[] = "/sys/class/rfkill/rfkill0/state";
using btstack::kHeadset;
using btstack::kPad;
using btstack::kSpeaker;

// A negative result from the scan counts as not running.
bool running(const char* program) { return process_scan::findProgram(program) >= 0; }

// Text that does not parse gives a null store. The loop macro and cJSON_Delete() both accept null,
// so the result is then an empty list. Entries without a string "addr" are skipped.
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

class BtSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Files left by an earlier test must go before cannedStack(), which writes the store anew.
        for (const char* path : {kBluetoothRequestFifo, kBluetoothResultFifo, kBluetoothReadyFlag, kStore}) {
            devsim::removePath(path);
        }
        btstack::cannedStack();
        devsim::clearCalls();
        // The sink is set before the reply thread starts, so the control has somewhere to push its
        // events from the first one on.
        mControl.events = &mSink;
        ASSERT_EQ(mControl.requests.open(kBluetoothRequestFifo), 0);
        startBtReplyThread(mControl);
    }

    void TearDown() override {
        stopBtReplyThread(mControl);
        runBtStopSequence();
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
    const std::vector<Call> calls = btstack::stackCalls();
    // Without this check, begin() + expected.size() could pass the end of a shorter list. Just the
    // first six calls are compared, so later ones do not matter here.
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
    // describe() joins the fields with spaces, so the two spaces before the 0 mean that the icon
    // is still empty.
    EXPECT_EQ(foundDevices(mControl),
              (std::vector<std::string>{kSpeaker + " Speaker  0", "DD:DD:DD:DD:DD:04 Keyboard  0"}));

    // The -1 is the value expected here even though the connect succeeds. The outcome arrives as
    // an event, so the lists and the store are read after that wait.
    EXPECT_EQ(connectBtDevice(mControl, kSpeaker), -1);
    EXPECT_TRUE(mSink.waitFor(BtEvent::ConnectOk));
    // Connecting moves the speaker from the found devices to the front of the known ones, with its
    // icon now filled in, and the store gets the same order.
    EXPECT_EQ(knownDevices(mControl).front(), kSpeaker + " Speaker audio-card 1");
    EXPECT_EQ(foundDevices(mControl), std::vector<std::string>{"DD:DD:DD:DD:DD:04 Keyboard  0"});
    EXPECT_EQ(storedAddresses(), (std::vector<std::string>{kSpeaker, kHeadset, kPad}));

    EXPECT_EQ(removeBtDevice(mControl, kPad), -1);
    EXPECT_TRUE(mSink.waitFor(BtEvent::Removed));
    {
        // std::mutex is not recursive and knownDevices() takes this same lock further down, so the
        // block releases it first.
        std::lock_guard<std::mutex> hold(mControl.lists.lock);
        EXPECT_EQ(mControl.lists.removedDevList, std::vector<std::string>{kPad});
    }
    EXPECT_EQ(storedAddresses(), (std::vector<std::string>{kSpeaker, kHeadset}));

    devsim::clearCalls();
    ASSERT_EQ(turnOffBluetooth(&mControl), kBtJobDone);
    EXPECT_TRUE(devsim::waitForSyslog("new command: switchoff\n"));
    // The calls were cleared just before switching off, so this compares the whole list and its
    // order, unlike the prefix compared after switching on.
    EXPECT_EQ(btstack::stackCalls(), (std::vector<Call>{{"init.d/hciattach", "stop"},
                                                        {"bluetooth/bluetoothd", "stop"},
                                                        {"killall", "-15", "bluealsa"},
                                                        {"killall", "-9", "btwarden"},
                                                        {"killall", "-9", "bluetoothctl"}}));
    EXPECT_EQ(devsim::readFile(kRadio), "0");
    EXPECT_FALSE(devsim::fileExists(kBluetoothReadyFlag));
    // Sending a signal does not wait for the process to end, so both programs may still be found
    // for a moment.
    EXPECT_TRUE(devsim::waitFor([] { return !running("btwarden") && !running("bluetoothd"); }));
    // The known devices stay (the page drops a removed one), none connected.
    EXPECT_EQ(knownDevices(mControl),
              (std::vector<std::string>{kSpeaker + " Speaker audio-card 0", kHeadset + " Headset audio-card 0",
                                        kPad + " Pad input-gaming 0"}));
    EXPECT_EQ(mSink.events().back(), BtEvent::SwitchedOff);
}

TEST_F(BtSwitchTest, ARadioThatNeverRunsSwitchesBluetoothOffAfterItsLimit) {
    loadSystemFunction();
    // The flag starts at 1 so that the 0 checked below proves a change.
    setBluetoothFlag(1);
    btstack::setHci("DOWN");
    const auto before = Clock::now();
    // The job reports done even though the radio never runs; the failure shows in the flag and in
    // the single SwitchedOff event.
    ASSERT_EQ(turnOnBluetooth(&mControl), kBtJobDone);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before).count();
    EXPECT_GE(waited, 5000 + kHciUpLimitMs);
    // The upper bound leaves five seconds of slack for the job's other work on a busy machine.
    EXPECT_LT(waited, 5000 + kHciUpLimitMs + 5000);
    EXPECT_EQ(getBluetoothFlag(), 0);
    EXPECT_EQ(mSink.events(), std::vector<BtEvent>{BtEvent::SwitchedOff});
    const std::vector<Call> calls = btstack::stackCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Call{"bluetooth/bluetoothd", "start"}), 0);
    // Switching on begins with this same call, so it is the hciattach stop counted next that shows
    // the stop sequence ran, and ran once.
    EXPECT_EQ(calls.back(), (Call{"killall", "-9", "bluetoothctl"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Call{"init.d/hciattach", "stop"}), 1);
    EXPECT_EQ(devsim::readFile(kRadio), "0");
    EXPECT_FALSE(running("btwarden"));
    EXPECT_FALSE(running("hciattach"));
}

}  // namespace
