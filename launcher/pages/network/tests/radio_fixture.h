// The radio as the device's stand-ins play it: the tools record their calls
// and print what a test left for them, and a daemon that "runs" is a
// sleeping process whose first argument is the tool's name, as the process
// table shows a real one.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devsim.h"

class RadioDevice : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a sleeping process shown as program (a name or a path).
    devsim::Process& run(const std::string& program);
    // How a started process ended: 128 + its signal, -1 while it runs on.
    int endOf(const std::string& program);
    // The calls of the radio's tools, in order; the daemons started
    // detached are left out (they record their call when they get to it).
    static std::vector<devsim::Call> waitedCalls();
    // The detached daemons' calls, once count of them have shown up.
    static std::vector<devsim::Call> daemonCalls(size_t count);
    // How many syslog messages are exactly this text, once expected of
    // them arrived (or a while passed); whether one holds the text (the
    // capture writes a little after the program logs).
    static int syslogCount(const std::string& message, int expected);
    static bool syslogHolds(const std::string& text);

    std::map<std::string, std::unique_ptr<devsim::Process>> mRunning;
};

// ifconfig's answer: two interfaces with a hardware address, one without.
extern const char kIfconfigOutput[];
extern const char kWifiMacLines[];
