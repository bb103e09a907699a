// A full internal storage: a small tmpfs mounted as /mnt/UDISK. An archive
// that cannot be downloaded there, and one that downloads but would not
// fit unpacked, both fail and leave the storage as it was; a small
// package still installs.
#include "store_install.h"
#include "store_paths.h"
#include "store_test_support.h"

#include "devsim.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

namespace {

using store_test::Reports;
using store_test::treeOf;

unsigned long long freeBytes() {
    struct statvfs fs;
    return statvfs("/mnt/UDISK", &fs) == 0 ? static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize : 0;
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mount("udisk", "/mnt/UDISK", "tmpfs", 0, "size=8m"), 0) << "mount: " << strerror(errno);
        store_test::freshStorage();
    }
    void TearDown() override { umount2("/mnt/UDISK", MNT_DETACH); }
};

TEST_F(FullDisk, AnArchiveTooLargeForTheStorageFailsAndLeavesItAsItWas) {
    store_test::FixtureServer server(store_test::kFirstStore);
    ASSERT_TRUE(server.up());
    unsigned long long before = freeBytes();
    // The first cannot be downloaded whole; the second downloads but is
    // refused before unzip, as it would not fit.
    for (const char* package : {"random12m", "zeros16m"}) {
        Reports reports;
        ASSERT_GT(storeInstallPackage(server.value().c_str(), package, reports.callback()), 0);
        EXPECT_EQ(reports.waitEnd(), DOWNLOAD_FAILED) << package;
        EXPECT_EQ(treeOf(store_paths::kAppsFolder), std::vector<std::string>{}) << package;
        EXPECT_EQ(treeOf(store_paths::kDownloadsFolder), std::vector<std::string>{}) << package;
        EXPECT_FALSE(devsim::fileExists(store_paths::kStagingFolder)) << package;
        EXPECT_EQ(freeBytes(), before) << package;
    }
    Reports reports;
    storeInstallPackage(server.value().c_str(), "hello", reports.callback());
    EXPECT_EQ(reports.waitEnd(), DOWNLOAD_UNZIPPED);
    EXPECT_TRUE(devsim::fileExists("/mnt/UDISK/Apps/hello/config.json"));
}

}  // namespace
