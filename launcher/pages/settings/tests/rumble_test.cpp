// The rumble pulse: strength from the slot, the motor on for one 200 ms
// timer, a second change restarting it, and the motor off when the page
// closes within it. A hand-fired timer shows the order of things; SDL's own
// timer shows the motor really goes off on the timer thread.
#include "devsim.h"
#include "rumble_pulse.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

using devsim::readFile;

namespace {

const std::string kMotor = "/sys/class/gpio/gpio227/value";
const std::string kVoltage = "/sys/class/motor/voltage";

struct FakeTimer {
    SDL_TimerID id;
    Uint32 ms;
    SDL_TimerCallback callback;
    void* param;
    bool removed;
};
std::vector<FakeTimer> sTimers;
bool sRefuse = false;

SDL_TimerID fakeAdd(Uint32 ms, SDL_TimerCallback callback, void* param) {
    if (sRefuse) return 0;
    const SDL_TimerID id = static_cast<SDL_TimerID>(sTimers.size() + 1);
    sTimers.push_back({id, ms, callback, param, false});
    return id;
}

SDL_bool fakeRemove(SDL_TimerID id) {
    if (id < 1 || static_cast<size_t>(id) > sTimers.size()) return SDL_FALSE;
    sTimers[id - 1].removed = true;
    return SDL_TRUE;
}

void fire(size_t index) { sTimers[index].callback(sTimers[index].ms, sTimers[index].param); }

class Rumble : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_GE(InitKeyShm(&sShm), 0); }
    void SetUp() override {
        endRumblePulse();
        gRumbleTimer = {fakeAdd, fakeRemove};
        sTimers.clear();
        sRefuse = false;
        devsim::writeFile(kMotor, "0");
    }
    void TearDown() override {
        endRumblePulse();
        gRumbleTimer = {SDL_AddTimer, SDL_RemoveTimer};
    }
    static KeyShmInfo sShm;
};
KeyShmInfo Rumble::sShm = {-1, nullptr};

TEST_F(Rumble, ASecondChangeRestartsThePulse) {
    SetKeyShm(&sShm, MONITOR_RUMBLE_LEVEL, 3);
    set_rumble_level(&sShm, 3);
    ASSERT_EQ(sTimers.size(), 1u);
    EXPECT_EQ(sTimers[0].ms, 200u);
    EXPECT_EQ(readFile(kVoltage), "3000000");
    EXPECT_EQ(readFile(kMotor), "1");

    SetKeyShm(&sShm, MONITOR_RUMBLE_LEVEL, 5);
    set_rumble_level(&sShm, 5);
    ASSERT_EQ(sTimers.size(), 2u);
    EXPECT_TRUE(sTimers[0].removed);
    EXPECT_EQ(readFile(kVoltage), "3500000");  // the second level from the second change on
    fire(0);                                   // a first timer already under way ends nothing
    EXPECT_EQ(readFile(kMotor), "1");
    fire(1);
    EXPECT_EQ(readFile(kMotor), "0");
}

TEST_F(Rumble, ClosingThePageWithinThePulseStopsTheMotor) {
    SetKeyShm(&sShm, MONITOR_RUMBLE_LEVEL, 0);
    set_rumble_level(&sShm, 0);
    EXPECT_EQ(readFile(kVoltage), "500000");  // level 0 is the weakest, not off
    EXPECT_EQ(readFile(kMotor), "1");
    endRumblePulse();
    EXPECT_EQ(readFile(kMotor), "0");
    EXPECT_TRUE(sTimers[0].removed);
    devsim::writeFile(kMotor, "untouched");
    fire(0);
    endRumblePulse();  // nothing runs: the motor is left alone
    EXPECT_EQ(readFile(kMotor), "untouched");
}

TEST_F(Rumble, NoTimerNoMotor) {
    SetKeyShm(&sShm, MONITOR_RUMBLE_LEVEL, 2);
    set_rumble_level(&sShm, 2);
    EXPECT_EQ(readFile(kMotor), "1");
    sRefuse = true;
    set_rumble_level(&sShm, 2);
    // The running pulse lost its timer with the change: nothing would end it.
    EXPECT_EQ(readFile(kMotor), "0");
    devsim::writeFile(kMotor, "untouched");
    set_rumble_level(&sShm, 2);
    EXPECT_EQ(readFile(kMotor), "untouched");
}

class RumbleOnSdl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0);
        ASSERT_GE(InitKeyShm(&sShm), 0);
    }
    void SetUp() override { devsim::writeFile(kMotor, "0"); }
    static KeyShmInfo sShm;
};
KeyShmInfo RumbleOnSdl::sShm = {-1, nullptr};

TEST_F(RumbleOnSdl, TheTimerThreadEndsThePulse) {
    SetKeyShm(&sShm, MONITOR_RUMBLE_LEVEL, 4);
    set_rumble_level(&sShm, 4);
    EXPECT_EQ(readFile(kMotor), "1");
    EXPECT_TRUE(devsim::waitFor([] { return readFile(kMotor) == "0"; }));
}

TEST_F(RumbleOnSdl, ChangesFasterThanThePulseEndInOneMotorOff) {
    SetKeyShm(&sShm, MONITOR_RUMBLE_LEVEL, 1);
    for (int i = 0; i < 20; ++i) set_rumble_level(&sShm, 1);
    EXPECT_EQ(readFile(kMotor), "1");
    EXPECT_TRUE(devsim::waitFor([] { return readFile(kMotor) == "0"; }));
}

}  // namespace
