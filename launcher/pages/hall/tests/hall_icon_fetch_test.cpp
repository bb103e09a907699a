// The icon fetch against the wget stand-in serving fixture pictures from a
// "host" folder: what reaches wget, what lands on the card and what never does.
#include "hall_icon_fetch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "devsim.h"
#include "hall_test_peer.h"

namespace {

using devsim::Call;

using halltest::kHost;
using halltest::kServer;
// A 1x1 PNG.
const unsigned char kPictureBytes[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff,
    0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};
// The length is passed because the bytes contain zeros, at which a string built from the pointer
// alone would end.
const std::string kPicture(reinterpret_cast<const char*>(kPictureBytes), sizeof kPictureBytes);

// The window side's check, for the test: the PNG signature.
class SignatureCheck : public HallPictureCheck {
public:
    bool decodes(const std::string& path) override {
        ++checked;
        // A file shorter than 8 bytes, even an empty one, compares unequal and so counts as not
        // decoding.
        return devsim::readFile(path).compare(0, 8, kPicture, 0, 8) == 0;
    }
    // Tells a download that the check turned down from one that never got as far as the check,
    // since both end as Failed.
    int checked = 0;
};

class HallIconFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An icon left on the card by an earlier test would turn an expected Fetched into
        // AlreadyThere.
        devsim::removePath("/mnt/SDCARD/Imgs");
        devsim::removePath(kHost);
        devsim::writeFile(std::string(kHost) + "Imgs/FC/Mario Kart.png", kPicture);
        devsim::writeFile(std::string(kHost) + "Imgs/FC/notes.png", "not a picture");
        devsim::setCanned("wget", kServer);
        devsim::clearCalls();
    }

    IconFetch fetch(const std::string& local, const std::string& url = "") {
        // The default address names the picture written by SetUp, with %20 for its space. It does
        // not follow from local, so a test can ask for that picture under another name.
        return fetchHallIcon(url.empty() ? "http://192.168.1.20/Imgs/FC/Mario%20Kart.png" : url, local, mCheck);
    }

    bool noTemporaryLeft() {
        // The shell expands the pattern. When nothing matches, ls fails on the pattern itself, its
        // message is discarded and the output stays empty.
        const devsim::RunResult r = devsim::runProgram({"sh", "-c", "ls -d /tmp/hallicon.* 2>/dev/null"});
        return r.out.empty();
    }

    SignatureCheck mCheck;
};

TEST_F(HallIconFetchTest, APictureIsFetchedOnceIntoFoldersBelowTheCard) {
    const std::string local = "/mnt/SDCARD/Imgs/FC/Mario Kart.png";
    EXPECT_EQ(fetch(local), IconFetch::Fetched);
    EXPECT_EQ(devsim::readFile(local), kPicture);
    const std::vector<Call> wget = devsim::callsOf("wget");
    ASSERT_EQ(wget.size(), 1u);
    // An assert, because the indexes 7 and 8 below need all nine arguments: seven fixed ones, the
    // output file and the address.
    ASSERT_EQ(wget[0].size(), 9u);
    EXPECT_EQ(std::vector<std::string>(wget[0].begin(), wget[0].begin() + 7),
              (std::vector<std::string>{"wget", "-q", "-T", "5", "-t", "1", "-O"}));
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the name open.
    EXPECT_EQ(wget[0][7].rfind("/tmp/hallicon.", 0), 0u);
    EXPECT_EQ(wget[0][8], "http://192.168.1.20/Imgs/FC/Mario%20Kart.png");
    EXPECT_TRUE(noTemporaryLeft());

    EXPECT_EQ(fetch(local), IconFetch::AlreadyThere);
    EXPECT_EQ(devsim::callsOf("wget").size(), 1u);
}

TEST_F(HallIconFetchTest, NoOtherNameReachesWget) {
    for (const char* local : {"/mnt/SDCARD/Imgs/a.txt", "/mnt/SDCARD/Imgs/a.png.sh", "/mnt/SDCARD/../etc/a.png",
                              "/mnt/SDCARD/Imgs/../../etc/a.png", "/etc/a.png", "/mnt/SDCARDX/a.png",
                              "/mnt/SDCARD/Imgs/a\".png", "/mnt/SDCARD/Imgs/$(x).png"}) {
        EXPECT_EQ(fetch(local), IconFetch::Refused) << local;
    }
    // Failed instead of Refused shows that these names pass the check, in which .PNG and .Jpeg are
    // as good as lower case.
    for (const char* local :
         {"/mnt/SDCARD/Imgs/a.PNG", "/mnt/SDCARD/Imgs/a.jpg", "/mnt/SDCARD/Imgs/a.Jpeg", "/mnt/SDCARD/Imgs/a.bmp"}) {
        // Asked for, but the host has no such file.
        EXPECT_EQ(fetch(local, "http://192.168.1.20/Imgs/missing.png"), IconFetch::Failed) << local;
    }
    // One call for each of the four names in the second loop; the eight refused ones added none.
    EXPECT_EQ(devsim::callsOf("wget").size(), 4u);
}

TEST_F(HallIconFetchTest, OnlyAPictureThatDecodesAndIsSmallEnoughLands) {
    EXPECT_EQ(fetch("/mnt/SDCARD/Imgs/FC/notes.png", "http://192.168.1.20/Imgs/FC/notes.png"), IconFetch::Failed);
    EXPECT_FALSE(devsim::fileExists("/mnt/SDCARD/Imgs/FC/notes.png"));
    EXPECT_EQ(mCheck.checked, 1);

    // A host that sends without end is stopped past 2 MiB.
    devsim::setCanned("wget",
                      "#!/bin/bash\nout=$7\nwhile :; do head -c 1048576 /dev/zero; sleep 0.05; done > \"$out\"\n");
    EXPECT_EQ(fetch("/mnt/SDCARD/Imgs/FC/big.png"), IconFetch::Failed);
    EXPECT_FALSE(devsim::fileExists("/mnt/SDCARD/Imgs/FC/big.png"));
    // Still 1 from notes.png: the oversized download was given up before the check saw it.
    EXPECT_EQ(mCheck.checked, 1);
    EXPECT_TRUE(noTemporaryLeft());
    // The download was ended, not left running.
    EXPECT_TRUE(devsim::runProgram({"pgrep", "-x", "wget"}).out.empty());
}

TEST_F(HallIconFetchTest, NothingIsOverwrittenAndNoLinkIsFollowed) {
    // A file that appears while the download runs stays as it is.
    devsim::setCanned("wget", std::string("#!/bin/bash\nmkdir -p /mnt/SDCARD/Imgs/FC\n"
                                          "echo old > '/mnt/SDCARD/Imgs/FC/Mario Kart.png'\n") +
                                  (kServer + 12));
    // The place is free when the fetch starts and taken when the download ends, so it has to be
    // looked at again then. The 12 skipped characters are the length of the "#!/bin/bash" line
    // with its line feed, which the joined script already has.
    EXPECT_EQ(fetch("/mnt/SDCARD/Imgs/FC/Mario Kart.png"), IconFetch::AlreadyThere);
    EXPECT_EQ(devsim::readFile("/mnt/SDCARD/Imgs/FC/Mario Kart.png"), "old\n");

    // A folder on the way that is a link out of the card.
    devsim::setCanned("wget", kServer);
    // symlink fails on a name that exists, so the folder made by the first part has to go.
    devsim::removePath("/mnt/SDCARD/Imgs");
    devsim::makeFolders("/tmp/outside");
    ASSERT_EQ(symlink("/tmp/outside", "/mnt/SDCARD/Imgs"), 0);
    EXPECT_EQ(fetch("/mnt/SDCARD/Imgs/FC/Mario Kart.png"), IconFetch::Refused);
    EXPECT_FALSE(devsim::fileExists("/tmp/outside/FC"));

    // A link at the icon's own place counts as a file there.
    devsim::removePath("/mnt/SDCARD/Imgs");
    devsim::makeFolders("/mnt/SDCARD/Imgs");
    // The target does not exist, so a look that follows links would find the place free, and
    // writing through the link would create the file outside the card.
    ASSERT_EQ(symlink("/tmp/outside/planted.png", "/mnt/SDCARD/Imgs/x.png"), 0);
    EXPECT_EQ(fetch("/mnt/SDCARD/Imgs/x.png"), IconFetch::AlreadyThere);
    EXPECT_FALSE(devsim::fileExists("/tmp/outside/planted.png"));
}

TEST_F(HallIconFetchTest, ASilentHostIsCutOffAtTheBound) {
    // With exec the sleep takes over the shell's process, so ending that process leaves no child
    // behind.
    devsim::setCanned("wget", "#!/bin/bash\nexec sleep 60\n");
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(fetch("/mnt/SDCARD/Imgs/FC/Mario Kart.png"), IconFetch::Failed);
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before).count();
    // The lower bound shows that the fetch waited its full time and did not fail early for another
    // reason; the upper one allows 2 s for ending wget and tidying up.
    EXPECT_GE(took, kIconFetchLimitMs);
    EXPECT_LT(took, kIconFetchLimitMs + 2000);
    EXPECT_TRUE(noTemporaryLeft());
}

}  // namespace
