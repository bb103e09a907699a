// The installed launcher reaching the factory's windows as the owner and
// the factory do: System, Hardware Test (the IO test with the key
// monitor's flag) and Adjust Joystick; the hardware test menu from a saved
// window stack naming it, its Key Test row opening nothing, then the
// stress test, whose hand-off ends the launcher and whose next start
// brings the menu back with its run time. A key test flag left from
// before is gone once the launcher runs.
#include "devsim.h"
#include "launcher_on_screen.h"
#include "shared_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kStressLine[] =
    "cd /usr/zorvik/bin/;HOME=/mnt/SDCARD/test/  /usr/zorvik/bin/mame4allx /mnt/SDCARD/test/dino.zip";
// The factory's way into the hardware test menu: the stack the stress run
// leaves, the settings tab, the System page on its Hardware Test row and
// the menu on top.
const char kMenuStack[] = R"({"list":[{"title":198,"type":0,"tabidx":5,"tabstartidx":0},)"
                          R"({"title":143,"type":40,"currpos":5,"pagestart":0,"pageend":5},)"
                          R"({"title":31,"type":19,"currpos":0,"pagestart":0,"pageend":5}]})";

bool bright(const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }
// Its rows, and its title reaching past where "System"'s ends: the System
// page shown before it has as many bright rows.
bool hardwareTestMenu(const devsim::Screenshot& s) {
    return s.count({0, 80, 1280, 570}, bright) > 1000 && s.count({220, 20, 100, 40}, bright) > 300;
}
// The System page: its rows, and a title no wider than "System".
bool systemPage(const devsim::Screenshot& s) {
    return s.count({0, 80, 1280, 570}, bright) > 1000 && s.count({220, 20, 100, 40}, bright) < 100;
}

// MENU held, SELECT (the right Ctrl key, 105) released: the IO test closes.
void leaveIoTest() {
    ASSERT_EQ(
        devsim::runProgram({"xdotool", "keydown", "Escape", "sleep", "0.1", "key", "105", "keyup", "Escape"}).status,
        0);
}

class LauncherFactory : public LauncherOnScreen {
protected:
    LauncherFactory() : LauncherOnScreen("launcher-factory-") {}
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        devsim::removePath(kWindowStackFile);
        devsim::writeFile("/mnt/SDCARD/test/dino.zip", "rom");
        ASSERT_EQ(chdir("/usr/zorvik/bin"), 0);
    }
};

TEST_F(LauncherFactory, SystemRowsOpenTheIoTestAndTheStickCalibration) {
    devsim::writeFile(kKeyTestFlag, "");
    start();
    EXPECT_FALSE(devsim::fileExists(kKeyTestFlag));

    keys({"BackSpace", "BackSpace", "BackSpace"});  // R to the settings tab
    waitLog("tabidx = 5\n");
    keys({"Down", "Right", "Right", "Right", "space"});  // System, past Bluetooth
    waitLog("createMenu 40, ");
    keys({"Down", "Down", "Down", "Down", "Down", "space"});  // Hardware Test: the IO test, with the flag
    ASSERT_TRUE(devsim::waitFor([] { return devsim::fileExists(kKeyTestFlag); }));
    // The console drawing in place of the list: no row's text left, the A
    // key's label legible on its key.
    shot("02-io-test", [](const devsim::Screenshot& s) {
        return s.count({0, 80, 1280, 570}, bright) < 100 && s.textContrast({990, 397, 32, 32}) > 4.5;
    });
    leaveIoTest();
    ASSERT_TRUE(devsim::waitFor([] { return !devsim::fileExists(kKeyTestFlag); }));
    shot("05-system-again", systemPage);

    keys({"Down", "space"});  // Adjust Joystick: its samplers look for the ports
    waitLog("left_thread open tty fail\n");
    // The right stick's ring: the System page before it has as many bright rows.
    const devsim::Screenshot live = shot("03-adjust-joystick", [](const devsim::Screenshot& s) {
        return s.count({0, 80, 1280, 570}, bright) > 500 && s.count({830, 210, 200, 200}, bright) > 1000;
    });
    // No port, so both readings rest at their minimum (X 1050, Y 1050): each
    // stick's dot stops on its ring towards the corner, not at the corner of
    // the ring's square.
    for (int left : {150, 830}) {
        long sumX = 0, sumY = 0, n = 0;
        for (int y = 210; y < 410; ++y) {
            for (int x = left; x < left + 200; ++x) {
                const devsim::Rgba c = live.pixel(x, y);
                if (c.g > 0xE0 && c.r < 0x60 && c.b > 0x80 && c.b < 0xC0) sumX += x, sumY += y, ++n;
            }
        }
        ASSERT_GT(n, 100) << left;
        EXPECT_LE(std::hypot(static_cast<double>(sumX) / n - (left + 100), static_cast<double>(sumY) / n - 310), 90)
            << left;
    }
    keys({"Control_L"});  // B closes the live view
    shot("06-system-after-joystick", systemPage);
    EXPECT_EQ(mLauncher.out().find("createMenu 19, "), std::string::npos) << mLauncher.out();
    EXPECT_EQ(mLauncher.out().find("HardwareTestMenu\n"), std::string::npos) << mLauncher.out();
}

TEST_F(LauncherFactory, TheMenuFromASavedStackAndTheStressRunComesBack) {
    devsim::writeFile(kWindowStackFile, kMenuStack);
    start();
    EXPECT_NE(mLauncher.out().find("3 windows restored\n"), std::string::npos) << mLauncher.out();
    EXPECT_NE(mLauncher.out().find("HardwareTestMenu\n"), std::string::npos) << mLauncher.out();
    const devsim::Screenshot menu = shot("01-menu", hardwareTestMenu);

    keys({"space", "Down"});  // Key Test opens nothing: the menu takes the next key
    shot("07-menu-after-key-test",
         [&](const devsim::Screenshot& s) { return hardwareTestMenu(s) && s.compare(menu, 16) > 1000; });
    EXPECT_FALSE(devsim::fileExists(kKeyTestFlag));

    keys({"Down", "Down", "Down", "Down", "space"});  // Stress Test
    ASSERT_TRUE(ended()) << mLauncher.outTail();
    EXPECT_EQ(mLauncher.wait(), 0) << mLauncher.err();
    EXPECT_EQ(devsim::readFile(kLaunchHandOff), kStressLine);
    EXPECT_EQ(devsim::readFile("/tmp/.stress_start_time").size(), 4u);
    std::string stack = devsim::readFile(kWindowStackFile);
    stack.erase(std::remove_if(stack.begin(), stack.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n'; }),
                stack.end());
    EXPECT_NE(stack.find("\"title\":31,\"type\":19"), std::string::npos) << stack;

    // The next start: the tabs, the System page and the menu, with the run time of the stress start.
    start();
    EXPECT_NE(mLauncher.out().find("3 windows restored\n"), std::string::npos) << mLauncher.out();
    EXPECT_NE(mLauncher.out().find("HardwareTestMenu\n"), std::string::npos) << mLauncher.out();
    EXPECT_NE(mLauncher.out().find("mStressRunSeconds="), std::string::npos) << mLauncher.out();
    shot("04-menu-back", hardwareTestMenu);
    keys({"Control_L"});
    waitLog("HardwareTestMenu::freeListItem\n");
    shot("08-system-under-the-menu", systemPage);
    EXPECT_TRUE(mLauncher.running());
}

}  // namespace
