// The factory demo under a test: started with the window to show, the
// "shown" lines it prints waited for in order, keys sent with xdotool.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "devsim.h"
#include "shared_files.h"

constexpr char kSwitch[] = "/sys/class/gpio/gpio243/value";

class FactoryDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        devsim::writeFile(kSwitch, "0");
        devsim::removePath(kKeyTestFlag);
    }
    void TearDown() override {
        if (mDemo.running()) mDemo.stop(SIGKILL);  // the demo takes no notice of SIGTERM
    }
    void startDemo(const std::string& what) {
        ASSERT_EQ(mDemo.startOnDisplay({FACTORY_DEMO_PATH, what}), 0);
        ASSERT_TRUE(devsim::waitForXWindow("^Main$"));
    }
    bool seen(const std::string& line) { return mDemo.out().find(line, mSeenUpTo) != std::string::npos; }
    void waitShown(const std::string& state) {
        const std::string line = "shown " + state + "\n";
        ASSERT_TRUE(devsim::waitFor([&] { return seen(line) || !mDemo.running(); })) << mDemo.out() << mDemo.err();
        ASSERT_TRUE(seen(line)) << mDemo.out() << mDemo.err();
        mSeenUpTo = mDemo.out().find(line, mSeenUpTo) + line.size();
    }
    static void xdotool(const std::string& action, const std::string& key) {
        ASSERT_EQ(devsim::runProgram({"xdotool", action, key}).status, 0);
    }
    devsim::Process mDemo;
    size_t mSeenUpTo = 0;
};

// A lit key's picture is drawn at its point: the pixel there is no longer the console drawing's.
inline bool differs(const devsim::Screenshot& lit, const devsim::Screenshot& plain, int x, int y) {
    const devsim::Rgba a = lit.pixel(x, y), b = plain.pixel(x, y);
    return a.r != b.r || a.g != b.g || a.b != b.b;
}
