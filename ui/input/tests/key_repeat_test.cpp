#include "key_repeat.h"
#include "ui_test_support.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Starts from an empty queue: the video driver posts events of its own.
void pushHat(Uint8 value) {
    uitest::drainEvents();
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_JOYHATMOTION;
    event.jhat.value = value;
    SDL_PushEvent(&event);
}

struct Arrival {
    int code;
    Uint32 atMs;  // since the hat moved
};

// Collects the codes wait_event returns for durationMs.
std::vector<Arrival> collect(Uint32 since, Uint32 durationMs) {
    std::vector<Arrival> arrivals;
    while (SDL_GetTicks() - since < durationMs) {
        int code = wait_event(nullptr);
        if (code != KEY_NONE) arrivals.push_back({code, SDL_GetTicks() - since});
        SDL_Delay(2);
    }
    return arrivals;
}

class KeyRepeat : public ::testing::Test {
protected:
    static void SetUpTestSuite() { uitest::startScreen(); }
    void SetUp() override {
        uitest::drainEvents();
        startKeyRepeat();
    }
    void TearDown() override {
        stopKeyRepeat();
        uitest::drainEvents();
    }
};

TEST_F(KeyRepeat, HeldHatRepeatsAfterHalfASecondThenOncePerWakeUp) {
    pushHat(SDL_HAT_UP);
    const Uint32 moved = SDL_GetTicks();
    ASSERT_EQ(wait_event(nullptr), KEY_UP);
    std::vector<Arrival> arrivals = collect(moved, 1100);
    ASSERT_FALSE(arrivals.empty());
    for (const Arrival& a : arrivals) EXPECT_EQ(a.code, KEY_UP);
    // A loaded machine can only make repeats late, never early.
    EXPECT_GE(arrivals.front().atMs, 500u);
    // After the first, one per wake-up every 100 ms: no more than
    // (1100 - 500) / 100 + 1 of them.
    EXPECT_LE(arrivals.size(), 7u);

    pushHat(SDL_HAT_CENTERED);
    EXPECT_EQ(wait_event(nullptr), KEY_NONE);
    uitest::drainEvents();  // a repeat posted just before the reset
    EXPECT_TRUE(collect(SDL_GetTicks(), 700).empty());
}

TEST_F(KeyRepeat, MovingTheHatToAnotherDirectionStopsTheOldOnesRepeat) {
    pushHat(SDL_HAT_UP);
    ASSERT_EQ(wait_event(nullptr), KEY_UP);
    pushHat(SDL_HAT_RIGHT);
    const Uint32 moved = SDL_GetTicks();
    ASSERT_EQ(wait_event(nullptr), KEY_RIGHT);
    uitest::drainEvents();  // an UP repeat a slow machine posted before the move
    std::vector<Arrival> arrivals = collect(moved, 900);
    EXPECT_FALSE(arrivals.empty());
    for (const Arrival& a : arrivals) EXPECT_EQ(a.code, KEY_RIGHT);
}

TEST_F(KeyRepeat, ButtonPressStopsTheRepeat) {
    pushHat(SDL_HAT_LEFT);
    ASSERT_EQ(wait_event(nullptr), KEY_LEFT);
    SDL_Event press;
    SDL_zero(press);
    press.type = SDL_JOYBUTTONDOWN;
    press.jbutton.button = 1;
    uitest::drainEvents();
    SDL_PushEvent(&press);
    EXPECT_EQ(wait_event(nullptr), KEY_NONE);
    EXPECT_TRUE(collect(SDL_GetTicks(), 800).empty());
}

TEST_F(KeyRepeat, StoppingEndsTheThreadWhileAKeyIsHeld) {
    pushHat(SDL_HAT_DOWN);
    ASSERT_EQ(wait_event(nullptr), KEY_DOWN);
    stopKeyRepeat();
    uitest::drainEvents();
    SDL_Delay(700);
    SDL_PumpEvents();
    SDL_Event pending;
    EXPECT_EQ(SDL_PeepEvents(&pending, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT), 0);
    startKeyRepeat();  // for TearDown
}

}  // namespace
