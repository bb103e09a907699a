// The IO test's event rules as sequences: what stays lit, when the motor
// switches, and which releases leave.
#include "key_test_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Events: "kd5" key down, "ku5" key up, "bd4" button down, "bu4" button
// up, "h1" hat, "a2=100" axis 2.
struct Sequence {
    const char* what;
    std::vector<std::string> events;
    // In rising order, as the check collects the lit keys from 1 upwards.
    std::vector<int> lit;
    // A 1 for each switch on and a 0 for each switch off.
    std::string motor;  // every motor write, in order
    bool closes;
};

// Feeds one event to the rules. The number starts after one letter for h and a, after two for the
// others; stoi stops at the equals sign, so a2=100 gives axis 2 and then the value 100.
void run(KeyTestRules& rules, const std::string& e, bool& closed) {
    const int n = std::stoi(e.substr(e[0] == 'h' || e[0] == 'a' ? 1 : 2));
    if (e.rfind("kd", 0) == 0) rules.keyDown(n);
    // The call stands left of the ||, so a release reaches the rules even when closed is already
    // true.
    if (e.rfind("ku", 0) == 0) closed = rules.keyUp(n) || closed;
    if (e.rfind("bd", 0) == 0) rules.buttonDown(n);
    if (e.rfind("bu", 0) == 0) closed = rules.buttonUp(n) || closed;
    if (e[0] == 'h') rules.hat(n);
    if (e[0] == 'a') rules.axis(joyAxisToKey(n), std::stoi(e.substr(e.find('=') + 1)));
}

// Button numbers are not key numbers: button 0 lights key 2 and button 8 lights key 11, while
// keyboard events carry the key number itself. A button press replaces the marks before it, a
// keyboard press adds to them.
TEST(KeyTestRulesTest, EventSequences) {
    const Sequence cases[] = {
        {"holding A then pressing B lights only B", {"bd1", "bd0"}, {2}, "", false},
        {"two keyboard keys light both", {"kd1", "kd2"}, {1, 2}, "", false},
        {"a release clears every mark", {"kd1", "kd2", "ku1"}, {}, "", false},
        {"SELECT released with MENU held leaves (gamepad)", {"bd8", "bu6"}, {11}, "", true},
        {"SELECT released with MENU held leaves (keyboard)", {"kd11", "ku10"}, {11}, "", true},
        {"SELECT without MENU only clears", {"bd6", "bu6"}, {}, "", false},
        {"a release between MENU and SELECT stays", {"bd8", "bd3", "bu3", "bu6"}, {}, "", false},
        {"L then R runs the motor once; A's release keeps it; R's stops it",
         {"bd4", "bd5", "bd1", "bu1", "bu5"},
         {},
         "10",
         false},
        {"a button above 8 while L and R are held", {"bd4", "bd5", "bd9", "bu9"}, {13}, "1", false},
        {"keyboard L and R never touch the motor", {"kd12", "kd13", "ku13"}, {}, "", false},
        {"a hat diagonal lights nothing", {"h3"}, {}, "", false},
        {"the hat lights and its centre clears", {"kd1", "h1", "h0"}, {}, "", false},
        {"the hat's centre without a hat key keeps the marks", {"kd1", "h0"}, {1}, "", false},
        {"L2 lights while above 0", {"kd1", "a2=100"}, {14}, "", false},
        {"L2 back to 0 clears", {"a2=100", "a2=0"}, {}, "", false},
        {"other axes are ignored", {"kd1", "a1=100"}, {1}, "", false},
        {"the power key lights 16", {"kd16"}, {16}, "", false},
    };
    for (const Sequence& c : cases) {
        // A global that outlives the rules object: without the reset, the hat key of one case
        // could make h0 clear the marks in a later one.
        gHatLastKey = -1;
        std::string motor;
        KeyTestRules rules([&motor](bool on) { motor += on ? "1" : "0"; });
        bool closed = false;
        for (const std::string& e : c.events) run(rules, e, closed);
        std::vector<int> lit;
        for (int k = 1; k < kTestKeyCount; ++k)
            if (rules.lit(k)) lit.push_back(k);
        // Checked while rules still exists, so the motor string holds nothing written by its
        // destruction.
        EXPECT_EQ(lit, c.lit) << c.what;
        EXPECT_EQ(motor, c.motor) << c.what;
        EXPECT_EQ(closed, c.closes) << c.what;
    }
}

TEST(KeyTestRulesTest, ClosingStopsARunningMotor) {
    std::string motor;
    KeyTestRules rules([&motor](bool on) { motor += on ? "1" : "0"; });
    rules.buttonDown(4);
    rules.buttonDown(5);
    EXPECT_TRUE(rules.vibrating());
    rules.close();
    EXPECT_EQ(motor, "10");
    // A second close writes nothing more to the motor.
    rules.close();
    EXPECT_EQ(motor, "10");
}

}  // namespace
