// The switcher driven by a gamepad: an event device stand-in that SDL opens
// as a joystick. Buttons act on release and click on the press, the hat
// and the sticks move the cursor, and the keyboard makes no sound; SDL's
// disk audio driver writes the mix to a file.
#include "switcher_run.h"

#include <SDL2/SDL_timer.h>

#include <linux/input.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace fntest;

devsim::EventDeviceSpec gamepadSpec() {
    devsim::EventDeviceSpec spec;
    spec.name = "devsim gamepad";
    // In code order these are SDL's buttons 0 to 8: B, A, Y, X, L, R, SELECT, START, MENU.
    spec.keys = {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR, BTN_SELECT, BTN_START, BTN_MODE};
    for (int code : {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY}) spec.axes.push_back({code, -32768, 32767, 0, 0, 0, 0});
    for (int code : {ABS_HAT0X, ABS_HAT0Y}) spec.axes.push_back({code, -1, 1, 0, 0, 0, 0});
    return spec;
}

bool audioHeard() {
    const std::string mix = devsim::readFile(kAudioFile);
    return mix.find_first_not_of('\0') != std::string::npos;
}

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        ASSERT_EQ(mPad.create("/dev/input/event5", gamepadSpec()), 0);
        layOut(
            R"([{"name":"Wifi","launch":"wifi.sh"},{"name":"Fan","launch":"fan.sh"},{"name":"Led","launch":"led.sh"}])",
            {{"wifi.sh", "#!/bin/sh\n"}, {"fan.sh", "#!/bin/sh\n"}, {"led.sh", "#!/bin/sh\n"}});
        mApp.start();
        ASSERT_TRUE(
            mApp.waitFor("opened joystick name: devsim gamepad, number of axes: 5, number of buttons: 9, "
                         "number of balls: 0\n"))
            << mApp.out();
        ASSERT_TRUE(mPad.waitForReaders());
    }
    // Sends events and waits for the redraw they cause.
    void sendAndRedraw(const std::vector<devsim::InputEvent>& events) {
        const int before = mApp.draws();
        ASSERT_EQ(mPad.send(events), 0);
        ASSERT_TRUE(mApp.waitRedraw(before)) << mApp.out();
    }
    static std::vector<devsim::InputEvent> abs(uint16_t code, int32_t value) {
        return {{EV_ABS, code, value}, {EV_SYN, SYN_REPORT, 0}};
    }

    devsim::EventDevice mPad;
    Switcher mApp;
};

TEST_F(Gamepad, ButtonsHatAndSticksWithTheClickOnPressesOnly) {
    // The keyboard is silent while the mix keeps being written; the cursor
    // goes to the second row.
    mApp.key("Down");
    SDL_Delay(300);
    ASSERT_GT(devsim::readFile(kAudioFile).size(), 10000u);
    EXPECT_FALSE(audioHeard());

    // A held: the click at the press, the tick (second row) at the release.
    ASSERT_EQ(mPad.sendKey(BTN_EAST, 1), 0);
    ASSERT_TRUE(devsim::waitFor(audioHeard));
    SDL_Delay(200);
    EXPECT_EQ(mApp.count("\na\n"), 0);
    const int before = mApp.draws();
    ASSERT_EQ(mPad.sendKey(BTN_EAST, 0), 0);
    ASSERT_TRUE(mApp.waitRedraw(before));
    EXPECT_EQ(mApp.count("\na\n"), 1);

    sendAndRedraw(abs(ABS_HAT0Y, 1));  // hat down
    ASSERT_EQ(mPad.send(abs(ABS_HAT0Y, 0)), 0);
    sendAndRedraw(abs(ABS_Y, -30000));  // stick up
    ASSERT_EQ(mPad.send(abs(ABS_Y, 0)), 0);
    sendAndRedraw(abs(ABS_RY, 30000));  // the right stick down
    ASSERT_EQ(mPad.send(abs(ABS_RY, 0)), 0);
    EXPECT_EQ(mApp.count("\ndown\n"), 3);
    EXPECT_EQ(mApp.count("\nup\n"), 1);
    // Down, up, down: X ticks the third row.
    ASSERT_EQ(mPad.sendKey(BTN_WEST, 1), 0);
    sendAndRedraw({{EV_KEY, BTN_WEST, 0}, {EV_SYN, SYN_REPORT, 0}});
    mApp.shot("gamepad-second-and-third-ticked", [] {
        return isFocusFill(devsim::displayPixel(1100, rowTop(2) + 45)) &&
               isAccent(devsim::displayPixel(1210, rowTop(2) + 35));
    });
    EXPECT_TRUE(isFocusFill(devsim::displayPixel(1100, rowTop(2) + 45)));
    EXPECT_FALSE(isAccent(devsim::displayPixel(1210, rowTop(0) + 35)));
    EXPECT_TRUE(isAccent(devsim::displayPixel(1210, rowTop(1) + 35)));
    EXPECT_TRUE(isAccent(devsim::displayPixel(1210, rowTop(2) + 35)));

    // B leaves.
    ASSERT_EQ(mPad.sendKey(BTN_SOUTH, 1), 0);
    ASSERT_EQ(mPad.sendKey(BTN_SOUTH, 0), 0);
    ASSERT_EQ(mApp.finish(), 0) << mApp.err();
    EXPECT_EQ(folderEntries(kScene), (std::vector<std::string>{"fan.sh", "led.sh"}));
}

}  // namespace
