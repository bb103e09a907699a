// A demo program under its screen test: started on the X display, the
// "shown <state>" lines it prints (demo_screen.h) waited for in order, keys
// sent with xdotool, and screenshots taken once they show what the test
// waits for. The fixture of the demos' tests, the launcher's too.
#pragma once

#include "devsim.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

class DemoSession : public ::testing::Test {
protected:
    // A demo still running at a test's end is killed: SDL takes SIGTERM for
    // a quit event, which a demo's loop may have no use for.
    void TearDown() override {
        if (mDemo.running()) mDemo.stop(SIGKILL);
    }
    // Starts the demo on the display and waits for its window; the states
    // waited for count from this start.
    void startDemo(const std::vector<std::string>& argv) {
        ASSERT_EQ(mDemo.startOnDisplay(argv), 0);
        mSeenUpTo = 0;
        ASSERT_TRUE(devsim::waitForXWindow("^Main$"));
    }
    // Waits for the demo to announce `state` after the last state waited
    // for: a state shown again (a list after its detail closed) is a new line.
    void waitShown(const std::string& state) {
        const std::string line = "shown " + state + "\n";
        ASSERT_TRUE(devsim::waitFor([&] { return seen(line) || !mDemo.running(); }, mShownWithinMs))
            << line << mDemo.out() << mDemo.err();
        ASSERT_TRUE(seen(line)) << line << mDemo.out() << mDemo.err();
        mSeenUpTo = mDemo.out().find(line, mSeenUpTo) + line.size();
    }
    // True when the demo printed `text` after the last state waited for.
    bool seen(const std::string& text) const { return mDemo.out().find(text, mSeenUpTo) != std::string::npos; }
    void key(const std::string& name) { keys({name}); }
    void keys(const std::vector<std::string>& names) { ASSERT_EQ(devsim::sendXKeys(names, mKeyGapMs), 0); }
    void keys(const std::string& name, int times) { keys(std::vector<std::string>(times, name)); }
    // A screenshot once `ready` holds of one; the test fails when it never does.
    devsim::Screenshot shot(const std::string& name, const std::function<bool(const devsim::Screenshot&)>& ready) {
        devsim::Screenshot taken = devsim::shotWhen(name, ready);
        EXPECT_TRUE(taken.ok()) << name << " never showed what the test waits for";
        return taken;
    }

    devsim::Process mDemo;
    int mShownWithinMs = 20000;  // how long waitShown waits
    int mKeyGapMs = 40;          // between two keys of keys()
    size_t mSeenUpTo = 0;        // the end of the last state waited for in the demo's output
};
