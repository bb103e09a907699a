// The factory windows on an X display: keys held and released with
// xdotool, the lit pictures at their points, the flag file while the IO
// test is open, and the function switch's icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "devsim.h"
#include "factory_demo_fixture.h"
#include "shared_files.h"

namespace {

bool accentNear(const devsim::Rgba& c) { return near(c, kAccent); }
bool warmNear(const devsim::Rgba& c) { return near(c, kWarm); }
bool white(const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }

TEST_F(FactoryDemoTest, KeyTestLightsKeysAndLeavesWithMenuAndSelect) {
    start("key");
    waitShown("key vib 0");
    EXPECT_TRUE(devsim::fileExists(kKeyTestFlag));

    struct Case {
        const char* xkey;
        int key;
        devsim::Area label;  // round the key's label or arrow on the console drawing
        int faceX, faceY;    // a point of the key's face beside it
    };
    const Case cases[] = {{"space", 1, {990, 397, 32, 32}, 992, 413},
                          {"Up", 5, {317, 375, 32, 32}, 333, 412},
                          {"Tab", 12, {298, 204, 32, 32}, 270, 220},
                          {"e", 14, {306, 160, 32, 32}, 285, 176}};
    // The console drawing with every key's label, none lit.
    const devsim::Screenshot plain = devsim::shotWhen("key-01-plain", [&](const devsim::Screenshot& shot) {
        return std::all_of(std::begin(cases), std::end(cases), [&](const Case& c) {
            return shot.textContrast(c.label) > 4.5 && !near(shot.pixel(c.faceX, c.faceY), kAccent);
        });
    });
    ASSERT_TRUE(plain.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xkey);
        // The console drawing shows the key before it is pressed, its label legible.
        EXPECT_GT(plain.textContrast(c.label), 4.5);
        xdotool("keydown", c.xkey);
        waitShown("key " + std::to_string(c.key) + " vib 0");
        const devsim::Screenshot lit = devsim::shotWhen(
            std::string("key-02-lit-") + c.xkey,
            [&](const devsim::Screenshot& shot) { return near(shot.pixel(c.faceX, c.faceY), kAccent); });
        // Held, it lights in the accent over its dim self.
        EXPECT_TRUE(near(lit.pixel(c.faceX, c.faceY), kAccent)) << lit.rgb(c.faceX, c.faceY);
        EXPECT_FALSE(near(plain.pixel(c.faceX, c.faceY), kAccent));
        xdotool("keyup", c.xkey);
        waitShown("key vib 0");
    }

    // L and R together show the vibration icon; the keyboard never runs the motor.
    xdotool("keydown", "Tab");
    xdotool("keydown", "BackSpace");
    waitShown("key 12 13 vib 1");
    // The icon above the console, L and R lit.
    EXPECT_TRUE(devsim::shotWhen("key-03-vibration", [](const devsim::Screenshot& shot) {
                    return shot.count({600, 90, 100, 70}, white) > 300 &&
                           shot.count({256, 200, 120, 40}, accentNear) > 2000 &&
                           shot.count({900, 200, 130, 40}, accentNear) > 2000;
                }).ok());
    xdotool("keyup", "BackSpace");
    xdotool("keyup", "Tab");
    waitShown("key vib 0");
    EXPECT_EQ(devsim::readFile("/sys/class/gpio/gpio227/value"), "0\n");  // never written

    // The switch on: its slot on the console, drawn at (139, 605), lights.
    devsim::writeFile(kSwitch, "1");
    const devsim::Screenshot fn = devsim::shotWhen("key-04-function-switch", [&](const devsim::Screenshot& shot) {
        return differs(shot, plain, 162, 617) && near(shot.pixel(162, 617), kAccent);
    });
    EXPECT_TRUE(near(fn.pixel(162, 617), kAccent));

    // MENU held, SELECT released: back to the page, and the flag is gone.
    // In one go, before the display's key repeat starts; 105 is the right Ctrl key by key code,
    // which xdotool sends without a left Ctrl around it.
    ASSERT_EQ(
        devsim::runProgram({"xdotool", "keydown", "Escape", "sleep", "0.1", "key", "105", "keyup", "Escape"}).status,
        0);
    waitShown("base");
    EXPECT_FALSE(devsim::fileExists(kKeyTestFlag));
}

std::string frameBytes(int x, int y) {
    const char bytes[8] = {'\xFF',
                           0,
                           0,
                           static_cast<char>(x >> 8),
                           static_cast<char>(x & 0xFF),
                           static_cast<char>(y >> 8),
                           static_cast<char>(y & 0xFF),
                           '\xFE'};
    return std::string(bytes, 8);
}

// Sends frames 20 ms apart until the demo announces state: the circle's
// points (each twice) or the rest point.
// The phases' sentences in white: "Please rotate ..." on two lines, then
// "Please release ..." on one, wider than the first of those.
const devsim::Area kSecondLine = {500, 413, 280, 28};
bool rotateShown(const devsim::Screenshot& shot) {
    return shot.count({0, 345, 1280, 36}, white) > 500 && shot.count(kSecondLine, white) > 200;
}
bool releaseShown(const devsim::Screenshot& shot) {
    const devsim::Area line = shot.box({0, 360, 1280, 60}, white);
    return line.w > 0 && line.x < 270 && line.x + line.w > 1010 && shot.count(kSecondLine, white) == 0;
}

void feedUntil(devsim::SerialPort& port, const std::function<bool()>& done, bool circle) {
    for (int i = 0; i < 1500 && !done(); ++i) {
        const double a = (i / 2 % 8) * M_PI / 4;
        port.send(circle ? frameBytes(2000 + static_cast<int>(std::lround(900 * std::cos(a))),
                                      2000 + static_cast<int>(std::lround(900 * std::sin(a))))
                         : frameBytes(2010, 1990));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST_F(FactoryDemoTest, StickCalibrationThroughEveryPhase) {
    devsim::removePath(kLeftStickCalibration);
    devsim::removePath(kPadRestartFlag);
    devsim::SerialPort left, right;
    ASSERT_EQ(left.create("/dev/ttyS4"), 0);
    ASSERT_EQ(right.create("/dev/ttyS3"), 0);
    start("joypad");
    waitShown("joypad 0");
    // A known reading: left stick right of its default centre, the right one at it. The
    // ports drop what came before their set-up, which ends in setting the speed.
    ASSERT_TRUE(devsim::waitFor([&] { return left.inputSpeed() == 19200 && right.inputSpeed() == 19200; }));
    left.send(frameBytes(2900, 2150));
    right.send(frameBytes(2150, 2150));
    // The right stick's dot sits in its circle's middle; the left one's at the circle's left edge.
    EXPECT_TRUE(devsim::shotWhen("joypad-01-live", [](const devsim::Screenshot& shot) {
                    const devsim::Rgba centre = shot.pixel(930, 310), edge = shot.pixel(162, 310);
                    return centre.g > 0xC0 && centre.r < 0x80 && edge.g > 0xC0 && edge.r < 0x80;
                }).ok());

    xdotool("key", "space");
    waitShown("popup");
    // The pop-up's first row focused, over the dimmed live view.
    EXPECT_TRUE(devsim::shotWhen("joypad-02-choice", [](const devsim::Screenshot& shot) {
                    return shot.count({364, 300, 580, 60}, accentNear) > 1500;
                }).ok());
    xdotool("key", "space");
    waitShown("joypad 1");
    EXPECT_TRUE(devsim::shotWhen("joypad-03-rotate", rotateShown).ok());
    feedUntil(
        left, [&] { return seen("shown joypad 3\n"); }, true);
    waitShown("joypad 3");
    EXPECT_TRUE(devsim::shotWhen("joypad-04-release", releaseShown).ok());
    feedUntil(
        left, [&] { return seen("shown joypad 4\n"); }, false);
    waitShown("joypad 4");
    // "Please press B-key to exit": one sentence, a space either side of
    // "B-key" (in the accent), centred on the screen.
    const devsim::Area sentence = {0, 330, 1280, 80};
    const devsim::Screenshot done = devsim::shotWhen("joypad-05-complete", [&](const devsim::Screenshot& shot) {
        return shot.count(sentence, [](const devsim::Rgba& c) { return near(c, kAccent, 24); }) > 300;
    });
    int keyStart = 1280, keyEnd = -1;
    for (int x = 0; x < 1280; ++x) {
        if (done.count({x, sentence.y, 1, sentence.h}, [](const devsim::Rgba& c) { return near(c, kAccent, 24); }))
            keyStart = std::min(keyStart, x), keyEnd = x;
    }
    const auto white = [](const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; };
    int before = -1, after = 1280;
    for (int x = 0; x < keyStart; ++x)
        if (done.count({x, sentence.y, 1, sentence.h}, white)) before = x;
    for (int x = 1279; x > keyEnd; --x)
        if (done.count({x, sentence.y, 1, sentence.h}, white)) after = x;
    ASSERT_LT(keyStart, keyEnd);
    EXPECT_GE(keyStart - before, 10);
    EXPECT_GE(after - keyEnd, 10);
    EXPECT_NEAR((inkLeft(done, sentence) + inkRight(done, sentence)) / 2, 640, 4);
    xdotool("key", "Control_L");
    waitShown("joypad 0");
    EXPECT_EQ(devsim::readFile(kLeftStickCalibration),
              "x_min=1100\nx_max=2900\ny_min=1100\ny_max=2900\nx_zero=2010\ny_zero=1990\n");
    EXPECT_TRUE(devsim::fileExists(kPadRestartFlag));

    // B cancels a phase, then closes the live view at once although both ports are silent.
    xdotool("key", "space");
    waitShown("popup");
    xdotool("key", "Down");
    xdotool("key", "space");
    waitShown("joypad 5");
    xdotool("key", "Control_L");
    waitShown("joypad 0");
    xdotool("key", "Control_L");
    waitShown("base");
}

TEST_F(FactoryDemoTest, HardwareTestMenuShowsThisConsolesVerdictsAndRunsTheLcdTest) {
    devsim::writeFile("/mnt/test_result.json",
                      R"({"testitem1":-1,"testitem2":"1","testitem4":-1,"serial":"0A1B2C3D4E"})");
    devsim::writeFile("/tmp/.stress_start_time", std::string("\x10\x00\x00\x00", 4));  // long ago
    devsim::writeFile("/mnt/SDCARD/test/dino.zip", "rom");
    start("menu");
    waitShown("menu 0 0 -1 0 0 -1");
    const devsim::Screenshot menu = devsim::shotWhen("menu-01-verdicts", [](const devsim::Screenshot& shot) {
        return shot.count(menuRowText(1, true), warmNear) > 20 && shot.count(menuRowText(4, true), warmNear) > 20;
    });
    ASSERT_TRUE(menu.ok());
    // Every verdict reads on its row, the focused one too; FAIL in the warm
    // colour; the verdicts and the stress run time (huge: started at 16 s)
    // end at one edge, 30 pixels inside the rows' frames (x 10 to 1270).
    const int end = inkRight(menu, menuRowText(0, true));
    EXPECT_GE(end, 1236);
    EXPECT_LE(end, 1240);
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_GT(menu.textContrast(menuRowText(row, true)), 4.5);
        EXPECT_NEAR(inkRight(menu, menuRowText(row, true)), end, 2);
    }
    EXPECT_GT(inkLeft(menu, menuRowText(5, true)), 660);  // "run 16...s" fits right of the middle
    for (int row : {1, 4}) {
        EXPECT_GT(menu.count(menuRowText(row, true), [](const devsim::Rgba& c) { return near(c, kWarm); }), 20) << row;
    }

    xdotool("key", "Down");
    waitShown("menu 1 0 -1 0 0 -1");
    xdotool("key", "space");
    waitShown("lcd 0");
    EXPECT_TRUE(devsim::shotWhen("menu-02-lcd-red", [](const devsim::Screenshot& shot) {
                    const devsim::Rgba c = shot.pixel(640, 360);
                    return c.r > 0xF0 && c.g < 0x10 && c.b < 0x10;
                }).ok());
    xdotool("key", "Left");
    waitShown("lcd 1");
    EXPECT_TRUE(devsim::shotWhen("menu-03-lcd-green", [](const devsim::Screenshot& shot) {
                    const devsim::Rgba c = shot.pixel(10, 700);
                    return c.g > 0xF0 && c.r < 0x10 && c.b < 0x10;
                }).ok());
    xdotool("key", "space");
    waitShown("menu 1 0 1 0 0 -1");
    EXPECT_EQ(devsim::readFile("/mnt/test_result.json"),
              "{\"testitem0\":0,\"testitem1\":1,\"testitem2\":0,\"testitem3\":0,\"testitem4\":-1,"
              "\"serial\":\"0A1B2C3D4E\"}\n");
    // The LCD row's verdict now in the accent, the SD card's still FAIL.
    EXPECT_TRUE(devsim::shotWhen("menu-04-lcd-passed", [](const devsim::Screenshot& shot) {
                    return shot.count(menuRowText(1, true), accentNear) > 100 &&
                           shot.count(menuRowText(1, true), warmNear) == 0 &&
                           shot.count(menuRowText(4, true), warmNear) > 20;
                }).ok());

    // The stress test hands off its line and ends the launcher.
    devsim::writeFile("/tmp/cmd_to_run.sh", "echo previous");
    xdotool("key", "Up");
    for (int i = 0; i < 5; ++i) xdotool("key", "Down");
    waitShown("menu 5 0 1 0 0 -1");
    xdotool("key", "space");
    ASSERT_TRUE(devsim::waitFor([&] { return !mDemo.running(); }));
    EXPECT_EQ(devsim::readFile("/tmp/cmd_to_run.sh"),
              "cd /usr/zorvik/bin/;HOME=/mnt/SDCARD/test/  /usr/zorvik/bin/mame4allx /mnt/SDCARD/test/dino.zip");
    EXPECT_EQ(devsim::readFile("/tmp/.stress_start_time").size(), 4u);
}

TEST_F(FactoryDemoTest, AnotherConsolesVerdictsShowUntest) {
    devsim::writeFile("/mnt/test_result.json", R"({"testitem1":1,"testitem4":-1,"serial":"FFFFFFFFFF"})");
    devsim::removePath("/tmp/.stress_start_time");
    start("menu");
    waitShown("menu 0 0 0 0 0 0");
    // Every row with its verdict, none of them FAIL.
    EXPECT_TRUE(devsim::shotWhen("menu-05-other-console", [](const devsim::Screenshot& shot) {
                    for (int row = 0; row < 6; ++row) {
                        if (inkRight(shot, menuRowText(row, true)) < 1200) return false;
                        if (shot.count(menuRowText(row, true), warmNear) > 0) return false;
                    }
                    return true;
                }).ok());
}

}  // namespace
