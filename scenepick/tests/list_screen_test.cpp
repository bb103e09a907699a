// The switcher as a user runs it, with the keyboard: the list on screen,
// what leaving it does to the scene folder, the scene script and the motor.
#include "switcher_run.h"

#include <SDL2/SDL_timer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace fntest;

// Every file under the device's writable places, with size and mode (and
// folders with their mode), one a line, sorted; the audio the run keeps
// writing left out.
std::string treeState(const std::string& extraLine = "") {
    devsim::RunResult found =
        devsim::runProgram({"find", "/usr/zorvik", "/tmp", "/mnt", "-path", kAudioFile, "-o", "-type", "d", "-printf",
                            "%p folder %m\n", "-o", "-printf", "%p %s %m\n"});
    EXPECT_EQ(found.status, 0) << found.err;
    std::vector<std::string> lines;
    std::stringstream text(found.out + extraLine);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string sorted;
    for (const std::string& line : lines) sorted += line + "\n";
    return sorted;
}

std::vector<devsim::Call> sceneCalls() { return devsim::callsOf("scene.sh"); }

class ListScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        ASSERT_EQ(devsim::clearCalls(), 0);
        ASSERT_EQ(devsim::writeFile(kSwitch, "1\n"), 0);
        devsim::removePath("/mnt/UDISK/system.json");
    }
    void TearDown() override { devsim::writeFile(kSwitch, "0\n"); }
};

TEST_F(ListScreen, TickingAllThreeInstallsOnlyThePlainScript) {
    const std::string wifi = "#!/bin/sh\n# wifi scene\nlogger -t scene wifi \"$1\"\n";
    layOut(R"([{"name":"Wifi","launch":"wifi.sh"},{"name":"Bad","launch":"../x.sh"},{"name":"Dot","launch":".."}])",
           {{"wifi.sh", wifi}});
    ASSERT_EQ(devsim::writeFile("/tmp/x.sh", "#!/bin/sh\n"), 0);  // what "../x.sh" would reach
    MotorTap motor;
    // Afterwards the one change anywhere: the installed script.
    const std::string expected = treeState(std::string(kScene) + "/wifi.sh " + std::to_string(wifi.size()) + " 755\n");
    Switcher app;
    app.start();
    EXPECT_EQ(sceneCalls(), (std::vector<devsim::Call>{{"scene.sh", "0"}}));
    for (const char* name : {"space", "Down", "space", "Down", "space"}) app.key(name);
    EXPECT_EQ(app.count("\na\n"), 3);
    app.shot("three-rows-ticked", [] { return isAccent(devsim::displayPixel(1210, rowTop(2) + 35)); });
    // The last row is the cursor's, every box ticked.
    EXPECT_TRUE(isFocusFill(devsim::displayPixel(1100, rowTop(2) + 45)));
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(isAccent(devsim::displayPixel(1210, rowTop(row) + 35))) << row;
    app.key("Control_L", false);
    ASSERT_EQ(app.finish(), 0) << app.err();

    EXPECT_EQ(devsim::readFile(std::string(kScene) + "/wifi.sh"), wifi);
    EXPECT_EQ(folderEntries(kScene), (std::vector<std::string>{"wifi.sh"}));
    EXPECT_EQ(treeState(), expected);
    EXPECT_EQ(sceneCalls(), (std::vector<devsim::Call>{{"scene.sh", "0"}, {"scene.sh", "1"}}));
    EXPECT_NE(app.out().find("\ndip change: 1\n"), std::string::npos) << app.out();
    EXPECT_EQ(motor.written(), "10");
}

TEST_F(ListScreen, NoRowsShowsNothingAndStillAppliesTheSwitch) {
    layOut("{}", {});
    ASSERT_EQ(devsim::writeFile(std::string(kScene) + "/keep.sh", "kept\n", 0700), 0);
    Switcher app;
    app.start(false);
    ASSERT_EQ(app.finish(), 0) << app.err();
    EXPECT_NE(app.err().find("no items\n"), std::string::npos) << app.err();
    EXPECT_EQ(app.draws(), 0);
    EXPECT_EQ(sceneCalls(), (std::vector<devsim::Call>{{"scene.sh", "0"}, {"scene.sh", "1"}}));
    EXPECT_EQ(folderEntries(kScene), (std::vector<std::string>{"keep.sh"}));
    EXPECT_EQ(devsim::readFile(std::string(kScene) + "/keep.sh"), "kept\n");
}

TEST_F(ListScreen, WithoutTheSwitchOnlyTheScenesGoOff) {
    layOut("{}", {});
    ASSERT_EQ(devsim::removePath(kSwitch), 0);
    MotorTap motor;
    Switcher app;
    app.start(false);
    ASSERT_EQ(app.finish(), 0) << app.err();
    EXPECT_NE(app.out().find("Cannot open file: /sys/class/gpio/gpio243/value\n"), std::string::npos) << app.out();
    EXPECT_EQ(app.out().find("dip change"), std::string::npos);
    EXPECT_EQ(sceneCalls(), (std::vector<devsim::Call>{{"scene.sh", "0"}}));
    EXPECT_EQ(motor.written(), "");
}

TEST_F(ListScreen, WithoutSoundTheListStillWorks) {
    layOut(R"([{"name":"Wifi","launch":"wifi.sh"}])", {{"wifi.sh", "#!/bin/sh\n"}});
    Switcher app;
    app.start(true, {{"SDL_AUDIODRIVER", "no-such-driver"}});
    EXPECT_NE(app.out().find("Mix_OpenAudio: "), std::string::npos) << app.out();
    app.key("space");
    app.key("Control_L", false);
    ASSERT_EQ(app.finish(), 0) << app.err();
    EXPECT_EQ(folderEntries(kScene), (std::vector<std::string>{"wifi.sh"}));
    EXPECT_EQ(sceneCalls(), (std::vector<devsim::Call>{{"scene.sh", "0"}, {"scene.sh", "1"}}));
}

TEST_F(ListScreen, WithoutVideoNoListWaitsForeverAndTheSwitchStillApplies) {
    layOut(R"([{"name":"Wifi","launch":"wifi.sh"}])", {{"wifi.sh", "#!/bin/sh\n"}});
    ASSERT_EQ(devsim::writeFile(std::string(kScene) + "/wifi.sh", "old\n"), 0);
    Switcher app;
    app.start(false, {{"SDL_VIDEODRIVER", "no-such-driver"}});
    ASSERT_EQ(app.finish(), 0) << app.err();
    EXPECT_NE(app.out().find("SDL_Init: "), std::string::npos) << app.out();
    EXPECT_EQ(app.draws(), 0);
    EXPECT_EQ(devsim::readFile(std::string(kScene) + "/wifi.sh"), "old\n");
    EXPECT_EQ(sceneCalls(), (std::vector<devsim::Call>{{"scene.sh", "0"}, {"scene.sh", "1"}}));
}

TEST_F(ListScreen, SixRowsInChineseScrollAndStop) {
    ASSERT_EQ(devsim::writeFile("/mnt/UDISK/system.json", R"({"language":"ch.lang","vol":14})"), 0);
    std::string json = R"([{"name":"Wifi","NAME.CH.LANG":"无线网络","launch":"wifi.sh"})";
    std::map<std::string, std::string> scripts = {{"wifi.sh", "#!/bin/sh\n"}};
    for (int i = 2; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        json += R"(,{"name":"Scene )" + n + R"(","name.ch.lang":"场景 )" + n + R"(","launch":"s)" + n + R"(.sh"})";
        scripts["s" + n + ".sh"] = "#!/bin/sh\n# scene " + n + "\n";
    }
    layOut(json + "]", scripts);
    // "wifi" is only the start of "wifi.sh": that row stays unticked.
    ASSERT_EQ(devsim::writeFile(std::string(kScene) + "/wifi", "other\n"), 0);
    ASSERT_EQ(devsim::writeFile(std::string(kScene) + "/s3.sh", "old 3\n", 0700), 0);
    Switcher app;
    app.start();
    EXPECT_NE(app.out().find("draw_menu_string 无线网络 at 40,276 1200x90\n"), std::string::npos) << app.out();
    EXPECT_NE(app.out().find("draw_menu_string 场景 4 at 40,570 1200x90\n"), std::string::npos);
    EXPECT_EQ(app.out().find("场景 5"), std::string::npos);  // four rows a page
    app.shot("six-rows-top", [] { return isFocusFill(devsim::displayPixel(1100, rowTop(0) + 45)); });
    // Title, function key picture, B hint; cursor on the first row; only s3.sh ticked.
    EXPECT_TRUE(isAccent(devsim::displayPixel(330, 198)));
    // The switch drawn on, with the launcher toggles' white knob.
    EXPECT_TRUE(isWhite(devsim::displayPixel(414, 198)));
    EXPECT_GT(devsim::displayPixel(30, 695) & 0xFF, 0xD0);
    EXPECT_TRUE(isFocusFill(devsim::displayPixel(1100, rowTop(0) + 45)));
    for (int row = 1; row < 4; ++row) EXPECT_TRUE(isPlainRow(devsim::displayPixel(1100, rowTop(row) + 45))) << row;
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(isAccent(devsim::displayPixel(1210, rowTop(row) + 35)), row == 2) << row;

    for (int i = 0; i < 4; ++i) app.key("Down");
    EXPECT_NE(app.out().rfind("i=3, startpos=1, sz=6\n"), std::string::npos);
    app.shot("six-rows-scrolled", [] { return isAccent(devsim::displayPixel(1210, rowTop(1) + 35)); });
    EXPECT_TRUE(isFocusFill(devsim::displayPixel(1100, rowTop(3) + 45)));
    EXPECT_TRUE(isAccent(devsim::displayPixel(1210, rowTop(1) + 35)));  // s3.sh, one row up
    // The hint bar's line lies 10 px under the focused last row (y 660),
    // the page's plain background between them.
    const long gap = devsim::displayPixel(640, 665), line = devsim::displayPixel(640, 670);
    EXPECT_TRUE(isPlainRow(gap));
    EXPECT_GT(lightness(line), lightness(gap) + 48) << std::hex << line << " " << gap;

    for (int i = 0; i < 3; ++i) app.key("Down");  // stops at the sixth item
    const std::string out = app.out();
    EXPECT_EQ(out.substr(out.rfind("i=0, "), 22), "i=0, startpos=2, sz=6\n");
    EXPECT_EQ(app.count("startpos=3"), 0);

    // A acts on release: nothing at the press.
    ASSERT_EQ(devsim::runProgram({"xdotool", "keydown", "space"}).status, 0);
    SDL_Delay(300);
    EXPECT_EQ(app.count("\na\n"), 0);
    const int drawn = app.draws();
    ASSERT_EQ(devsim::runProgram({"xdotool", "keyup", "space"}).status, 0);
    ASSERT_TRUE(app.waitRedraw(drawn));
    EXPECT_EQ(app.count("\na\n"), 1);
    app.key("Up");
    app.shot("six-rows-sixth-ticked", [] { return isFocusFill(devsim::displayPixel(1100, rowTop(2) + 45)); });
    EXPECT_TRUE(isFocusFill(devsim::displayPixel(1100, rowTop(2) + 45)));
    EXPECT_TRUE(isAccent(devsim::displayPixel(1210, rowTop(3) + 35)));
    app.key("Control_L", false);
    ASSERT_EQ(app.finish(), 0) << app.err();

    // s3.sh stays ticked and is copied again over the old one (its mode
    // kept), s6.sh is new, "wifi" was never a row's file.
    EXPECT_EQ(folderEntries(kScene), (std::vector<std::string>{"s3.sh", "s6.sh", "wifi"}));
    EXPECT_EQ(devsim::readFile(std::string(kScene) + "/s3.sh"), "#!/bin/sh\n# scene 3\n");
    EXPECT_EQ(devsim::readFile(std::string(kScene) + "/wifi"), "other\n");
}

}  // namespace
