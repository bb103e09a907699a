// The scene folder in the simulated device: which rows start ticked, and
// what leaving the list does to the folder's files.
#include "scene_folder.h"
#include "devsim.h"
#include "switcher_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kScene = "/usr/zorvik/scene";
// Where the rows' scripts are copied from: a launch name is looked up in the current directory,
// which SetUp sets to this folder.
const std::string kWork = "/tmp/scenepick-work";

std::string scene(const std::string& name) { return kScene + "/" + name; }

using fntest::folderEntries;

// lstat reports a link as a link instead of following it, so a link left in place cannot pass for
// a regular file. A missing path gives 0, which matches no file type.
mode_t modeOf(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Starts each test with an empty scene folder, a new work folder as current directory and a known
// umask, since the copy depends on all three.
class SceneFolder : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& name : folderEntries(kScene)) ASSERT_EQ(devsim::removePath(scene(name)), 0);
        ASSERT_EQ(devsim::removePath(kWork), 0);
        ASSERT_EQ(devsim::makeFolders(kWork), 0);
        // Needed for every test: the previous one may have left the process in the folder just
        // removed, and making a new one under the same name does not move it there.
        ASSERT_EQ(chdir(kWork.c_str()), 0);
        mOldMask = umask(022);
    }
    // Puts back the process-wide mask, also after a test that set its own.
    void TearDown() override { umask(mOldMask); }

    static void script(const std::string& name, const std::string& text, mode_t mode = 0755) {
        ASSERT_EQ(devsim::writeFile(kWork + "/" + name, text, mode), 0);
    }
    // Rows named by their scripts, ticked or not.
    static std::unique_ptr<MenuData> rows(const std::vector<std::pair<std::string, bool>>& launches) {
        // The caller's temporary pointer lives to the end of the full expression, so *rows(...)
        // can be passed straight to a function.
        auto menu = std::make_unique<MenuData>();
        for (const auto& [launch, ticked] : launches) menu->items.push_back({launch, launch, ticked});
        menu->selection = menu->startpos = 0;
        return menu;
    }

    // Has a value from the start because TearDown also runs when SetUp fails before saving the
    // mask.
    mode_t mOldMask = 022;
};

// A leading dot or a space is accepted. The empty name, "." and ".." are refused, and so is a
// slash in any place, even at the end as in "x/".
TEST_F(SceneFolder, OnlyPlainFileNamesAreScriptNames) {
    struct {
        const char* launch;
        bool plain;
    } cases[] = {{"wifi.sh", true}, {".hidden.sh", true}, {"a b", true},    {"", false},        {".", false},
                 {"..", false},     {"../x.sh", false},   {"sub/a", false}, {"/bin/sh", false}, {"x/", false}};
    for (const auto& c : cases) EXPECT_EQ(isPlainScriptName(c.launch), c.plain) << '"' << c.launch << '"';
}

// Case counts, so "BT.SH" stays unticked beside bt.sh, and both rows named "bt.sh" are ticked. The
// dot file, the folder and the link give no tick.
TEST_F(SceneFolder, RowsStartTickedForRegularFilesOfExactlyTheirName) {
    ASSERT_EQ(devsim::writeFile(scene("wifi"), "x"), 0);  // only the start of "wifi.sh"
    ASSERT_EQ(devsim::writeFile(scene("bt.sh"), "x"), 0);
    ASSERT_EQ(devsim::writeFile(scene(".dot.sh"), "x"), 0);
    ASSERT_EQ(devsim::makeFolders(scene("dir.sh")), 0);
    // The target is relative to the scene folder, so the link leads to an existing regular file;
    // its row must stay unticked all the same.
    ASSERT_EQ(symlink("bt.sh", scene("link.sh").c_str()), 0);
    std::unique_ptr<MenuData> menu = rows({{"wifi.sh", false},
                                           {"bt.sh", false},
                                           {"BT.SH", false},
                                           {".dot.sh", false},
                                           {"dir.sh", false},
                                           {"link.sh", false},
                                           {"wifi", false},
                                           {"bt.sh", false}});
    checkScriptsInSystem(*menu);
    std::vector<bool> ticks;
    for (const MenuItem& item : menu->items) ticks.push_back(item.selected);
    EXPECT_EQ(ticks, (std::vector<bool>{false, true, false, false, false, false, true, true}));
}

TEST_F(SceneFolder, CopiesByteForByteWithTheModeAPlainCopyGives) {
    // The zero byte before "end" would cut short a copy that handled the text as a C string, and
    // the 20000 characters rule out a single small read.
    const std::string body = std::string("#!/bin/sh\necho \xe6\x97\xa0\n") + std::string(20000, 'x') + '\0' + "end";
    script("new.sh", body, 0777);
    script("kept.sh", "new text\n", 0755);
    ASSERT_EQ(devsim::writeFile(scene("kept.sh"), "old text\n", 0640), 0);
    // Tells the two mode rules apart: for the new file 0777 less 027 is 0750, where the fixture's
    // 022 would give 0755. The existing file must stay 0640, although its source would give 0750
    // by the same sum.
    umask(027);
    copyScriptsToSystem(*rows({{"new.sh", true}, {"kept.sh", true}}));
    EXPECT_EQ(devsim::readFile(scene("new.sh")), body);
    EXPECT_EQ(modeOf(scene("new.sh")), S_IFREG | 0750u);  // the source's bits less the umask
    EXPECT_EQ(devsim::readFile(scene("kept.sh")), "new text\n");
    EXPECT_EQ(modeOf(scene("kept.sh")), S_IFREG | 0640u);  // an existing file keeps its mode
    EXPECT_EQ(folderEntries(kScene), (std::vector<std::string>{"kept.sh", "new.sh"}));  // no temporary left
}

// Opening the target for writing would follow the link and overwrite the victim, so the victim's
// text and mode are both checked. The new file has 0755 from the script, not the 0600 of the file
// the link led to.
TEST_F(SceneFolder, APlantedLinkIsReplacedNeverWrittenThrough) {
    ASSERT_EQ(devsim::writeFile("/tmp/victim", "precious\n", 0600), 0);
    ASSERT_EQ(symlink("/tmp/victim", scene("wifi.sh").c_str()), 0);
    script("wifi.sh", "#!/bin/sh\n", 0755);
    copyScriptsToSystem(*rows({{"wifi.sh", true}}));
    EXPECT_TRUE(S_ISREG(modeOf(scene("wifi.sh"))));
    EXPECT_EQ(modeOf(scene("wifi.sh")) & 07777, 0755u);
    EXPECT_EQ(devsim::readFile(scene("wifi.sh")), "#!/bin/sh\n");
    EXPECT_EQ(devsim::readFile("/tmp/victim"), "precious\n");
    EXPECT_EQ(modeOf("/tmp/victim") & 07777, 0600u);
}

TEST_F(SceneFolder, AFailedCopyLeavesTheOldFileAndGoesOn) {
    ASSERT_EQ(devsim::writeFile(scene("gone.sh"), "old gone\n", 0700), 0);
    // Opening a FIFO for reading normally blocks until a writer comes, and here none does.
    ASSERT_EQ(mkfifo((kWork + "/fifo.sh").c_str(), 0644), 0);
    ASSERT_EQ(devsim::writeFile(scene("fifo.sh"), "old fifo\n", 0700), 0);
    ASSERT_EQ(symlink("/dev/null", (kWork + "/null.sh").c_str()), 0);
    ASSERT_EQ(devsim::makeFolders(kWork + "/dir.sh"), 0);
    ASSERT_EQ(devsim::makeFolders(scene("busy.sh")), 0);  // a folder the copy cannot replace
    script("busy.sh", "new\n");
    // Last in the list, so its arrival shows that the five failures before it did not end the
    // loop.
    script("next.sh", "next\n");
    testing::internal::CaptureStdout();
    // Missing, a FIFO (must not hang), a device, a folder, a target that is a folder.
    copyScriptsToSystem(*rows({{"gone.sh", true},
                               {"fifo.sh", true},
                               {"null.sh", true},
                               {"dir.sh", true},
                               {"busy.sh", true},
                               {"next.sh", true}}));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("copy gone.sh fail: No such file or directory\n"), std::string::npos) << out;
    EXPECT_NE(out.find("fifo.sh is not a regular file\n"), std::string::npos) << out;
    EXPECT_NE(out.find("null.sh is not a regular file\n"), std::string::npos) << out;
    EXPECT_NE(out.find("dir.sh is not a regular file\n"), std::string::npos) << out;
    EXPECT_NE(out.find("copy busy.sh fail: "), std::string::npos) << out;
    EXPECT_EQ(devsim::readFile(scene("gone.sh")), "old gone\n");
    EXPECT_EQ(modeOf(scene("gone.sh")) & 07777, 0700u);
    EXPECT_EQ(devsim::readFile(scene("fifo.sh")), "old fifo\n");
    EXPECT_TRUE(S_ISDIR(modeOf(scene("busy.sh"))));
    EXPECT_EQ(devsim::readFile(scene("next.sh")), "next\n");
    // null.sh and dir.sh had no old file and must not appear, nor may a temporary file from the
    // failed copies.
    EXPECT_EQ(folderEntries(kScene), (std::vector<std::string>{"busy.sh", "fifo.sh", "gone.sh", "next.sh"}));
}

// The twins stand in both orders, unticked first and ticked first, so a rule by which the first or
// the last row decides would lose one of them. The decision to delete has to take in the other
// rows of the same name.
TEST_F(SceneFolder, UntickedScriptsGoUnlessATwinIsTicked) {
    for (const char* name : {"off.sh", "twin.sh", "twin2.sh", "absent-here.sh"}) script(name, "new\n");
    for (const char* name : {"off.sh", "twin.sh", "twin2.sh", "keep-other.sh"})
        ASSERT_EQ(devsim::writeFile(scene(name), "old\n"), 0);
    copyScriptsToSystem(*rows({{"off.sh", false},
                               {"twin.sh", false},
                               {"twin.sh", true},
                               {"twin2.sh", true},
                               {"twin2.sh", false},
                               {"never-there.sh", false}}));
    // off.sh is gone, while keep-other.sh stays because no row names it. The row never-there.sh
    // has nothing to delete and does no harm.
    EXPECT_EQ(folderEntries(kScene), (std::vector<std::string>{"keep-other.sh", "twin.sh", "twin2.sh"}));
    EXPECT_EQ(devsim::readFile(scene("twin.sh")), "new\n");
    EXPECT_EQ(devsim::readFile(scene("twin2.sh")), "new\n");
    EXPECT_EQ(devsim::readFile(scene("keep-other.sh")), "old\n");
}

// The names lead to real files, so a missing check would show. From the work folder "../x.sh" is
// /tmp/x.sh, and its copy would land in /usr/zorvik/x.sh; the unticked "../top.sh" would delete
// /usr/zorvik/top.sh.
TEST_F(SceneFolder, NamesOutsideTheFolderAreNeverCopiedNorDeleted) {
    ASSERT_EQ(devsim::writeFile("/tmp/x.sh", "outside\n"), 0);
    ASSERT_EQ(devsim::writeFile(scene("sub/a.sh"), "inside a sub-folder\n"), 0);
    ASSERT_EQ(devsim::writeFile("/usr/zorvik/top.sh", "beside the scene folder\n"), 0);
    ASSERT_EQ(devsim::makeFolders(kWork + "/sub"), 0);
    script("sub/a.sh", "new\n");
    copyScriptsToSystem(*rows({{"../x.sh", true},
                               {"../top.sh", false},
                               {"sub/a.sh", false},
                               {"sub/a.sh", true},
                               {"..", false},
                               {".", true},
                               {"", false},
                               {"/tmp/x.sh", true}}));
    EXPECT_EQ(folderEntries(kScene), (std::vector<std::string>{"sub"}));
    EXPECT_EQ(devsim::readFile(scene("sub/a.sh")), "inside a sub-folder\n");
    EXPECT_EQ(devsim::readFile("/usr/zorvik/top.sh"), "beside the scene folder\n");
    EXPECT_FALSE(devsim::fileExists("/usr/zorvik/x.sh"));
    EXPECT_EQ(devsim::readFile("/tmp/x.sh"), "outside\n");
    // Lies outside the two folders that SetUp clears, so the test removes it itself.
    devsim::removePath("/usr/zorvik/top.sh");
}

}  // namespace
