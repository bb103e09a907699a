#include <gtest/gtest.h>
#include <sys/stat.h>

#include "devsim.h"

namespace {

TEST(JsonpropReadOnlyTest, FailedRewriteGivesStatusOne) {
    const char original[] = "{\n\t\"vol\":\t14\n}";
    ASSERT_EQ(devsim::writeFile("/mnt/UDISK/system.json", original), 0);
    ASSERT_EQ(chmod("/mnt/UDISK", 0555), 0);
    devsim::RunResult run = devsim::runProgram({"/usr/zorvik/bin/jsonprop", "vol", "3"});
    chmod("/mnt/UDISK", 0755);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(devsim::readFile("/mnt/UDISK/system.json"), original);
}

}  // namespace
