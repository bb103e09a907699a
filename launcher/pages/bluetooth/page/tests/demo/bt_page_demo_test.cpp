// The Bluetooth page driven as a player drives it, on an X display, with
// the installed daemon started by the switch and the stack's tools as
// stand-ins: on, the found devices, connect, remove, close, open again,
// off. The screenshots stay in the artifacts folder for a look.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "bt_stack_standins.h"
#include "demo_session.h"
#include "devsim.h"
#include "shared_files.h"

namespace {

const char kRadio[] = "/sys/class/rfkill/rfkill0/state";
const char kSystemJson[] = "/mnt/UDISK/system.json";
// Where the switch picture sits in the first row.
const devsim::Area kSwitch = {1128, 110, 80, 40};

bool switchGreen(const devsim::Rgba& c) { return c.g > 0xE0 && c.r < 0x60 && c.b > 0x80 && c.b < 0xC0; }
bool switchOn(const devsim::Screenshot& shot) { return shot.count(kSwitch, switchGreen) > 1000; }

// The accent of titles and focus frames, and the places of the windows over the page:
// the dialog's title and its OK button, the notice's lone OK button, and the pop-up's
// first row above the frame of the page's focused row.
bool accent(const devsim::Rgba& c) { return c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0; }
bool white(const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }
const devsim::Area kDialogTitle = {440, 180, 400, 70};
const devsim::Area kDialogOk = {682, 504, 236, 60};
const devsim::Area kNoticeOk = {522, 456, 236, 60};
const devsim::Area kPopUpFirstRow = {342, 326, 596, 40};
bool dialogShown(const devsim::Screenshot& s) {
    return s.count(kDialogTitle, accent) > 500 && s.count(kDialogOk, accent) > 1000;
}
bool noticeShown(const devsim::Screenshot& s) {
    return s.count(kNoticeOk, accent) > 1000 && s.count(kDialogOk, accent) < 500;
}
bool popUpShown(const devsim::Screenshot& s) {
    return s.count(kPopUpFirstRow, accent) > 1000 && s.count(kPopUpFirstRow, white) > 200;
}

class BtPageDemo : public DemoSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        for (const char* path : {kBluetoothRequestFifo, kBluetoothResultFifo, kBluetoothReadyFlag}) {
            devsim::removePath(path);
        }
        btstack::cannedStack();
        devsim::writeFile("/mnt/SDCARD/features.json", "{\"bluetooth\":1}");
        devsim::writeFile(kSystemJson, "{\"bluetooth\":0}");
        devsim::clearCalls();
        mShownWithinMs = 40000;  // the stack's start and scan
        startDemo({BT_PAGE_DEMO_PATH});
    }
    void TearDown() override {
        DemoSession::TearDown();
        devsim::runProgram({"sh", "-c", "killall -9 btwarden; killall -9 bluetoothctl; true"});
    }
    // The page once its switch shows on or off.
    void switchShot(const std::string& name, bool on) {
        shot(name, [on](const devsim::Screenshot& s) { return switchOn(s) == on; });
    }
};

TEST_F(BtPageDemo, OnDevicesConnectRemoveCloseAndOff) {
    waitShown("page 0 off");
    switchShot("bt-01-off", false);
    devsim::clearCalls();  // the start-up's stop sequence is over

    // On: the stack comes up in order, then both headers and the known devices.
    key("space");
    waitShown("progress");
    waitShown("page 0 on,#,Headset+,Pad-,#");
    EXPECT_EQ(devsim::readFile(kRadio), "1");
    const std::vector<devsim::Call> expected = {
        {"killall", "-9", "bluetoothctl"}, {"init.d/hciattach", "start"},   {"hciconfig", "hci0", "up"}, {"hciconfig"},
        {"bluetooth/bluetoothd", "start"}, {"bluetoothctl", "power", "on"},
    };
    std::vector<devsim::Call> calls = btstack::stackCalls();
    auto first = std::find(calls.begin(), calls.end(), expected.front());
    ASSERT_GE(calls.end() - first, static_cast<long>(expected.size()));
    EXPECT_EQ(std::vector<devsim::Call>(first, first + expected.size()), expected);

    // The scan: each address once, however many answers name it.
    waitShown("page 0 on,#,Headset+,Pad-,#,Speaker,Keyboard");
    switchShot("bt-02-on-found", true);

    // Connect the speaker: a dialog, the work, the notice and its new row.
    // Down steps over the headers.
    keys("Down", 3);
    waitShown("page 5 on,#,Headset+,Pad-,#,Speaker,Keyboard");
    key("space");
    waitShown("dialog");
    EXPECT_TRUE(devsim::shotWhen("bt-03-connect-dialog", dialogShown).ok());
    key("space");
    waitShown("progress");
    waitShown("notice");
    EXPECT_TRUE(devsim::shotWhen("bt-04-connected-notice", noticeShown).ok());
    key("Control_L");
    // The new known row goes at the end of its group, under the cursor,
    // while its found row stays until the rows are rebuilt.
    waitShown("page 5 on,#,Headset+,Pad-,Speaker+,#,Speaker,Keyboard");
    switchShot("bt-05-connected-row", true);

    // Remove the pad: MENU, the pop-up, the dialog, the notice; its row goes.
    keys("Up", 2);
    waitShown("page 3 on,#,Headset+,Pad-,Speaker+,#,Speaker,Keyboard");
    key("Escape");
    waitShown("popup");
    EXPECT_TRUE(devsim::shotWhen("bt-06-remove-popup", popUpShown).ok());
    key("space");
    waitShown("dialog");
    key("space");
    waitShown("progress");
    waitShown("notice");
    EXPECT_TRUE(devsim::shotWhen("bt-07-removed-notice", noticeShown).ok());
    key("Control_L");
    waitShown("page 3 on,#,Headset+,Speaker+,#,Speaker,Keyboard");
    switchShot("bt-08-removed-row", true);

    // Closing stops the scan and saves the switch.
    key("Control_L");
    waitShown("home");
    EXPECT_TRUE(devsim::waitForSyslog("new command: scan off\n"));
    EXPECT_NE(devsim::readFile(kSystemJson).find("\"bluetooth\":\t1"), std::string::npos)
        << devsim::readFile(kSystemJson);

    // Open again: the found group starts empty; then off leaves the switch.
    key("space");
    waitShown("page 0 on,#,Speaker+,Headset+,#");  // the daemon keeps the newest first
    key("space");
    waitShown("progress");
    waitShown("page 0 off");
    switchShot("bt-09-off-again", false);
    EXPECT_EQ(devsim::readFile(kRadio), "0");
}

}  // namespace
