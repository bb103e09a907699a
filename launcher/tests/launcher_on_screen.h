// The installed launcher started with "-d" under Xvfb, driven by keys, its
// log read as it comes: the fixture of the tests that walk its pages.
#pragma once

#include "devsim.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

class LauncherOnScreen : public ::testing::Test {
protected:
    // Screenshots are named shotPrefix + their own name.
    explicit LauncherOnScreen(std::string shotPrefix) : mShotPrefix(std::move(shotPrefix)) {}

    void TearDown() override {
        if (mLauncher.running()) mLauncher.stop(SIGKILL);  // SDL takes SIGTERM for a quit the loop ignores
    }
    // Starts the launcher and waits for its main loop.
    void start() {
        ASSERT_EQ(mLauncher.startOnDisplay({"/usr/zorvik/bin/launcher", "-d"}), 0);
        mSeenUpTo = 0;
        ASSERT_TRUE(devsim::waitForXWindow("^Main$"));
        waitLog("runWindows\n");
    }
    // Waits for a line of the launcher's log written after the last one waited for.
    void waitLog(const std::string& text) {
        ASSERT_TRUE(devsim::waitFor([&] { return seen(text) || !mLauncher.running(); })) << mLauncher.out();
        ASSERT_TRUE(seen(text)) << text << "\n" << mLauncher.out() << mLauncher.err();
        mSeenUpTo = mLauncher.out().find(text, mSeenUpTo) + text.size();
    }
    // Waits for the launcher to end (a launch, a restart).
    bool ended() {
        return devsim::waitFor([&] { return !mLauncher.running(); });
    }
    void keys(const std::vector<std::string>& names) { ASSERT_EQ(devsim::sendXKeys(names, 150), 0); }
    // A screenshot once ready holds; the test fails when it never does.
    devsim::Screenshot shot(const std::string& name, const std::function<bool(const devsim::Screenshot&)>& ready) {
        devsim::Screenshot taken = devsim::shotWhen(mShotPrefix + name, ready);
        EXPECT_TRUE(taken.ok() && ready(taken)) << name;
        return taken;
    }

    devsim::Process mLauncher;

private:
    bool seen(const std::string& text) { return mLauncher.out().find(text, mSeenUpTo) != std::string::npos; }
    size_t mSeenUpTo = 0;
    const std::string mShotPrefix;
};
