// The built-in systems' pages on a card of another platform: the second
// partition mounted (or found mounted), its database folder made, and the
// ROM folders of oplatform.json taken only where their check path exists.
#include "devsim.h"
#include "other_platform_card.h"
#include "page_factory.h"
#include "page_window.h"
#include "theme_fixture.h"
#include "window_types.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <string>
#include <vector>

namespace {

using devsim::Call;

class OtherPlatformCard : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(uitest::startThemedScreen("/tmp/otherplatform")); }
    void SetUp() override {
        umount2("/mnt/P2EXT", MNT_DETACH);
        for (const char* left : {"/mnt/P2EXT", "/mnt/SDCARD/kernel.img", "/sys/block/mmcblk0/mmcblk0p2"})
            devsim::removePath(left);
        devsim::clearCalls();
        clearPageRegistry();
        registerCorePages();
    }
    void TearDown() override {
        umount2("/mnt/P2EXT", MNT_DETACH);
        clearPageRegistry();
    }
    void otherPlatformCard() {
        devsim::writeFile("/sys/block/mmcblk0/mmcblk0p2/partition", "2\n");
        devsim::writeFile("/mnt/SDCARD/kernel.img", "k");
    }
    // A built-in system's page: it has no records, so no list.
    void openBuiltInPage(int type) {
        MenuWindow page(-1, type, nullptr);
        page.init();
        EXPECT_EQ(page.mMenu, nullptr);
    }
};

TEST_F(OtherPlatformCard, ThePartitionIsMountedOnceAndItsDatabaseFolderMade) {
    openBuiltInPage(MENU_FC);  // a card of this console: nothing to mount
    EXPECT_TRUE(devsim::calls().empty());
    EXPECT_FALSE(devsim::fileExists("/mnt/P2EXT"));

    otherPlatformCard();
    openBuiltInPage(MENU_FC);
    EXPECT_EQ(devsim::calls(), (std::vector<Call>{{"tune2fs", "-O", "^has_journal", "/dev/mmcblk0p2"},
                                                  {"mount", "-t", "ext4", "/dev/mmcblk0p2", "/mnt/P2EXT"}}));
    EXPECT_TRUE(devsim::fileExists("/mnt/P2EXT/.dbs"));
    // The installed image ships no folder list: none is taken.
    EXPECT_TRUE(gOtherPlatformRomsDir.empty());

    // Mounted already (here a tmpfs in its place): no tool runs again.
    ASSERT_EQ(mount("p2ext", "/mnt/P2EXT", "tmpfs", 0, nullptr), 0);
    devsim::clearCalls();
    openBuiltInPage(MENU_PS);
    EXPECT_TRUE(devsim::calls().empty());
    EXPECT_TRUE(devsim::fileExists("/mnt/P2EXT/.dbs"));
}

TEST_F(OtherPlatformCard, RomFoldersOnlyOfPlatformsWhoseCheckPathExists) {
    devsim::makeFolders("/tmp/p2/boot");
    const std::string longName(130, 'x');
    devsim::makeFolders("/tmp/p2/" + longName);
    const std::string text = R"({"list": [)"
                             R"({"checkpath": "boot", "fc": "roms/fc", "ps": "roms/ps", "gba": 7},)"
                             R"({"checkpath": "missing", "fc": "other/fc"},)"
                             R"({"fc": "no/check"},)"
                             R"({"checkpath": ")" +
                             longName + R"(", "fc": "too/long"}]})";
    std::vector<std::string> dirs;
    ASSERT_TRUE(otherPlatformRomDirs(text.c_str(), "/tmp/p2", dirs));
    // One folder per built-in system type, "" where the platform has none.
    EXPECT_EQ(dirs, (std::vector<std::string>{"", "", "/tmp/p2/roms/fc", "", "", "", "", "", "", "/tmp/p2/roms/ps"}));
    dirs.clear();
    EXPECT_FALSE(otherPlatformRomDirs("{\"list\": [", "/tmp/p2", dirs));
    EXPECT_TRUE(otherPlatformRomDirs(R"({"list": {"checkpath": "boot"}})", "/tmp/p2", dirs));
    EXPECT_TRUE(dirs.empty());
}

}  // namespace
