// The test windows' timer on SDL's timer thread: a tick that asks for more
// keeps coming, and once stop() has returned no tick runs again, also when
// the stop races a firing timer. A later timer's ticks show that any tick
// still pending would have run by then.
#include "window_timer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "devsim.h"

namespace {

class WindowTimerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0); }
    static void TearDownTestSuite() { SDL_Quit(); }
    // Waits until a timer started now has ticked twice: SDL fires its timers in turn.
    static void letPendingTicksRun() {
        std::atomic<int> ticks{0};
        WindowTimer later([&] { return ++ticks < 2; });
        later.start(5);
        ASSERT_TRUE(devsim::waitFor([&] { return ticks >= 2; }));
    }
};

TEST_F(WindowTimerTest, RepeatsWhileAskedAndNeverTicksAfterStop) {
    std::atomic<int> ticks{0};
    WindowTimer timer([&] {
        ++ticks;
        return true;
    });
    timer.start(2);
    ASSERT_TRUE(devsim::waitFor([&] { return ticks >= 3; }));
    timer.stop();
    const int stopped = ticks;
    letPendingTicksRun();
    EXPECT_EQ(ticks, stopped);
}

TEST_F(WindowTimerTest, StopsRacingFiringTimersLeaveNothingBehind) {
    for (int round = 0; round < 50; ++round) {
        auto ticks = std::make_shared<std::atomic<int>>(0);
        auto timer = std::make_unique<WindowTimer>([ticks] {
            ++*ticks;
            return true;
        });
        timer->start(1);
        if (round % 2) timer->start(1);  // a replaced start never ticks
        devsim::waitFor([&] { return *ticks >= round % 3; }, 2000, 1);
        timer.reset();  // the window goes right after its quit
        const int stopped = *ticks;
        letPendingTicksRun();
        EXPECT_EQ(*ticks, stopped) << round;
    }
}

}  // namespace
