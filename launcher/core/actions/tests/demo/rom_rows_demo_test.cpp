// A ROM list page driven as a player drives it, on an X display: X opens
// the launch list, B closes it, A on an entry launches with that entry's
// script. The screenshots stay in the artifacts folder for a look.
#include "demo_session.h"
#include "devsim.h"
#include "launch_recorder.h"
#include "shared_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool nearWhite(const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }
// The theme's accent green of a focused row's edge.
bool accent(const devsim::Rgba& c) { return c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0; }

class RomRowsDemo : public DemoSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        for (const char* script : {"launch", "fast", "accurate", "shaders"})
            launchtest::writeRecorder(std::string("/mnt/SDCARD/Emus/FC/") + script + ".sh",
                                      std::string("/tmp/started-") + script);
        devsim::writeFile(kLaunchHandOff, "echo previous");
        startDemo({ROM_ROWS_DEMO_PATH});
        waitShown("page 0");
    }
};

TEST_F(RomRowsDemo, TheLaunchListOfARomAndALaunchFromIt) {
    key("Down");
    waitShown("page 1");
    // The second row focused.
    devsim::Screenshot page = devsim::shotWhen("rom-rows-01-page", [](const devsim::Screenshot& shot) {
        return shot.count({10, 180, 1260, 90}, accent) > 1000;
    });
    key("Shift_L");  // X
    waitShown("launch list 0");
    // Three rows of 60 pixels in the middle, y 270 to 450: their texts, and none below.
    devsim::Screenshot list = devsim::shotWhen("rom-rows-02-launch-list", [](const devsim::Screenshot& shot) {
        return shot.count({338, 330, 604, 120}, nearWhite) > 300;
    });
    ASSERT_TRUE(page.ok() && list.ok());
    EXPECT_GT(list.count({338, 270, 604, 60}, nearWhite), 100);
    EXPECT_EQ(list.count({338, 460, 604, 100}, nearWhite), 0);
    key("Control_L");  // B closes it
    waitShown("page 1");
    key("Shift_L");
    waitShown("launch list 0");
    key("Down");
    waitShown("launch list 1");
    devsim::Screenshot second = devsim::shotWhen("rom-rows-03-second-entry", [](const devsim::Screenshot& shot) {
        return shot.count({338, 330, 604, 60}, accent) > 500;
    });
    EXPECT_LT(second.count({338, 270, 604, 60}, accent), 50);  // the first entry no longer focused
    key("space");  // A: the second entry's script, with the ROM as its one argument
    ASSERT_TRUE(devsim::waitFor([&] { return !mDemo.running(); }));
    EXPECT_EQ(mDemo.wait(), 0) << mDemo.err();
    EXPECT_NE(mDemo.out().find("ended\n"), std::string::npos);
    launchtest::Started started = launchtest::runHandOff("/tmp/started-accurate");
    ASSERT_TRUE(started.ran) << devsim::readFile(kLaunchHandOff);
    EXPECT_EQ(started.args, (std::vector<std::string>{"/mnt/SDCARD/Roms/FC/Space \"Ace\".nes"}));
}

}  // namespace
