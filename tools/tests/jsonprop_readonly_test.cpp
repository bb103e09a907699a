/*
 * Makes a jsonprop save fail by taking write permission off the settings directory, then checks
 * the status, the message and the untouched file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "devsim.h"

namespace {

TEST(JsonpropReadOnlyTest, FailedRewriteGivesStatusOneAndSaysWhy) {
    const char original[] = "{\n\t\"vol\":\t14\n}";
    ASSERT_EQ(devsim::writeFile("/mnt/UDISK/system.json", original), 0);
    // Works for an ordinary user; root is normally not held back by mode bits.
    ASSERT_EQ(chmod("/mnt/UDISK", 0555), 0);
    devsim::RunResult run = devsim::runProgram({"/usr/zorvik/bin/jsonprop", "vol", "3"});
    // Write access returns before the checks, so later tests can use the directory.
    chmod("/mnt/UDISK", 0755);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "jsonprop: /mnt/UDISK/system.json not written: Permission denied\n");
    EXPECT_EQ(devsim::readFile("/mnt/UDISK/system.json"), original);
}

}  // namespace
