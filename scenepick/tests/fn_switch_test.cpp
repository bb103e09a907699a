// The function switch in the simulated device: scene.sh runs once per
// change of the switch with its position, and the motor buzzes "1", "0".
#include "fn_switch.h"
#include "devsim.h"
#include "switcher_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fntest::kMotor;
using fntest::kSwitch;

TEST(FunctionSwitch, EachChangeRunsTheSceneScriptOnceWithItsPositionAndBuzzes) {
    ASSERT_EQ(devsim::clearCalls(), 0);
    fntest::MotorTap motor;
    ASSERT_EQ(devsim::writeFile(kSwitch, "1\n"), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(zorvik_check_dip(), 1);
    EXPECT_EQ(motor.written(), "10");
    EXPECT_EQ(zorvik_check_dip(), 1);  // unchanged: nothing runs
    EXPECT_EQ(motor.written(), "");
    ASSERT_EQ(devsim::writeFile(kSwitch, "0\n"), 0);
    EXPECT_EQ(zorvik_check_dip(), 2);
    EXPECT_EQ(motor.written(), "10");
    ASSERT_EQ(devsim::removePath(kSwitch), 0);
    EXPECT_EQ(zorvik_check_dip(), 2);  // unreadable: nothing runs, no buzz
    EXPECT_EQ(motor.written(), "");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "dip change: 1\ndip change: 0\nCannot open file: /sys/class/gpio/gpio243/value\n");
    EXPECT_EQ(devsim::calls(), (std::vector<devsim::Call>{{"scene.sh", "1"}, {"scene.sh", "0"}}));
    ASSERT_EQ(devsim::writeFile(kSwitch, "0\n"), 0);
}

TEST(FunctionSwitch, ScenesOffIsTheFixedCallWithZero) {
    ASSERT_EQ(devsim::clearCalls(), 0);
    // The script's own output and status change nothing.
    ASSERT_EQ(devsim::setCannedOutput("scene.sh", "busy\n", 3), 0);
    scene_disable_all();
    devsim::clearCanned("scene.sh");
    EXPECT_EQ(devsim::calls(), (std::vector<devsim::Call>{{"scene.sh", "0"}}));
}

TEST(FunctionSwitch, AMotorThatCannotBeWrittenIsNamed) {
    // Without the GPIO's folder the value file cannot be created either.
    ASSERT_EQ(devsim::removePath("/sys/class/gpio/gpio227"), 0);
    testing::internal::CaptureStdout();
    zorvik_rumble_short();
    EXPECT_EQ(write2File(kMotor, "1"), -1);
    const std::string line = "Cannot open file: /sys/class/gpio/gpio227/value\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line + line + line);
    ASSERT_EQ(devsim::writeFile(kMotor, "0\n"), 0);
    EXPECT_EQ(write2File(kMotor, "1"), 0);
    EXPECT_EQ(devsim::readFile(kMotor), "1");
}

}  // namespace
