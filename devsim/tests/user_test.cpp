// Run with --uid 1000: an ordinary user, for whom access modes apply, still
// has the whole device tree and its records.
#include "devsim.h"

#include <gtest/gtest.h>

#include <syslog.h>
#include <unistd.h>

namespace {

TEST(OrdinaryUser, IsUser1000WithoutPrivileges) {
    EXPECT_EQ(getuid(), 1000u);
    EXPECT_EQ(geteuid(), 1000u);
    // An unreadable device node is unreadable for this user.
    ASSERT_EQ(devsim::writeFile("/dev/dsp1", "", 0000), 0);
    EXPECT_NE(access("/dev/dsp1", R_OK), 0);
    EXPECT_EQ(errno, EACCES);
}

TEST(OrdinaryUser, DeviceTreeAndRecordsWork) {
    EXPECT_EQ(devsim::writeFile("/mnt/UDISK/system.json", "{}"), 0);
    EXPECT_EQ(devsim::writeFile("/sys/class/gpio/gpio227/value", "1"), 0);
    EXPECT_EQ(devsim::writeFile("/dev/input/.probe", ""), 0);
    ASSERT_EQ(devsim::clearCalls(), 0);
    EXPECT_EQ(devsim::runProgram({"poweroff"}).status, 0);
    EXPECT_EQ(devsim::calls(), (std::vector<devsim::Call>{{"poweroff"}}));
    syslog(LOG_INFO, "as user");
    EXPECT_TRUE(devsim::waitForSyslog("as user"));
}

}  // namespace
