// The USB keyboard test's steps as code sequences: the expected keys in
// order pass, a wrong key changes nothing, ESC or the countdown's end
// fails at once, and each right key gives 12 seconds again.
#include "usb_key_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stand-ins for the seven key codes.
const int kKeys[7] = {1001, 1002, 1003, 1004, 117, 115, 98};
constexpr int kEsc = UsbKeySteps::kFailCode;

TEST(UsbKeyStepsTest, SequencesAndTheirOutcomes) {
    using R = UsbKeySteps::Result;
    struct Case {
        const char* name;
        std::vector<int> codes;
        R last;
        int step;
    };
    const Case cases[] = {
        {"down first", {1002}, R::kIgnored, 0},
        {"every key", {1001, 1002, 1003, 1004, 117, 115, 98}, R::kPassed, 7},
        {"a wrong key between", {1001, 50, 1002}, R::kNext, 2},
        {"esc at once", {kEsc}, R::kFailed, 0},
        {"esc later", {1001, 1002, kEsc}, R::kFailed, 2},
        {"no code", {0}, R::kIgnored, 0},
        {"after the last", {1001, 1002, 1003, 1004, 117, 115, 98, 1001}, R::kOver, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UsbKeySteps steps(kKeys, 7);
        R result = R::kIgnored;
        for (int code : c.codes) result = steps.press(code);
        EXPECT_EQ(result, c.last);
        EXPECT_EQ(steps.step(), c.step);
    }
}

TEST(UsbKeyStepsTest, TwelveTicksRunOutAndARightKeyStartsThemAgain) {
    UsbKeySteps steps(kKeys, 7);
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(steps.tick()) << i;
    EXPECT_EQ(steps.countdown(), 1);
    EXPECT_EQ(steps.press(1001), UsbKeySteps::kNext);
    EXPECT_EQ(steps.countdown(), 12);
    EXPECT_EQ(steps.expected(), 1002);
    for (int i = 0; i < 11; ++i) steps.tick();
    EXPECT_FALSE(steps.tick());
}

}  // namespace
