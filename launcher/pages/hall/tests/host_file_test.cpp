// The host file of a hosted launch, byte for byte, with the ip stand-in
// answering for wlan0.
#include "host_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "devsim.h"
#include "hall_announcement.h"

namespace {

// Its path begins with /mnt/SDCARD/, the part that the announced rompath leaves off:
// Roms/FC/a.nes.
const char kRom[] = "/mnt/SDCARD/Roms/FC/a.nes";

class HostFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        devsim::removePath(kHostFile);
        devsim::removePath("/mnt/SDCARD/Imgs");
        devsim::clearCanned("ip");
        devsim::clearCalls();
    }
};

TEST_F(HostFileTest, TheAnnouncementIsWrittenWholeAndEscaped) {
    // The 23 passed here is the gametype. The hostip also ends in .23, but that comes from ip's
    // answer: the next test passes 7 and expects the same address.
    ASSERT_EQ(createHostFile("Mario \"Kart\" \\ 1\t2", kRom, "/mnt/SDCARD/Imgs/FC/a.png", 23, "FC Nintendo"), 0);
    EXPECT_EQ(devsim::readFile(kHostFile),
              R"({"label":"Mario \"Kart\" \\ 1\t2","iconpath":"Imgs/FC/a.png","rompath":"Roms/FC/a.nes",)"
              R"("hostip":"192.168.1.23","gametype":23,"gamelabel":"FC Nintendo"})");
    EXPECT_EQ(devsim::callsOf("ip"), (std::vector<devsim::Call>{{"ip", "addr", "show", "wlan0"}}));

    // What a joining console reads back from it.
    cJSON* object = cJSON_Parse(devsim::readFile(kHostFile).c_str());
    HallAnnouncement read;
    ASSERT_TRUE(readAnnouncement(object, read));
    // The tree is freed before the comparisons, so the strings in read must not point into it.
    cJSON_Delete(object);
    EXPECT_EQ(read.label, "Mario \"Kart\" \\ 1\t2");
    EXPECT_EQ(read.rompath, "Roms/FC/a.nes");
    EXPECT_EQ(read.gametype, 23);
}

TEST_F(HostFileTest, TheIconIsTheThumbnailOrNothingOffTheCard) {
    struct Case {
        const char* icon;
        bool thumbnail;
        const char* announced;
    };
    // An icon path off the card is announced as empty. A null or empty one falls back to the
    // picture that matches the ROM, Roms/FC/a.nes giving Imgs/FC/a.png, provided that picture
    // exists.
    const Case cases[] = {
        {"/mnt/UDISK/Imgs/a.png", false, ""},
        {"../res/skin/ic-game-580.png", false, ""},
        {nullptr, false, ""},  // no thumbnail: the built-in picture, off the card
        {nullptr, true, "Imgs/FC/a.png"},
        {"", true, "Imgs/FC/a.png"},
    };
    for (const Case& c : cases) {
        // Keeps the cases independent of their order, since a thumbnail written for one would
        // otherwise still be there for the next.
        devsim::removePath("/mnt/SDCARD/Imgs");
        if (c.thumbnail) devsim::writeFile("/mnt/SDCARD/Imgs/FC/a.png", "png");
        ASSERT_EQ(createHostFile("Mario", kRom, c.icon, 7, "FC"), 0);
        EXPECT_EQ(devsim::readFile(kHostFile),
                  std::string(R"({"label":"Mario","iconpath":")") + c.announced +
                      R"(","rompath":"Roms/FC/a.nes","hostip":"192.168.1.23","gametype":7,"gamelabel":"FC"})")
            << (c.icon ? c.icon : "null");
    }
}

TEST_F(HostFileTest, TheLastInetAddressOfWlan0Counts) {
    devsim::setCannedOutput("ip",
                            "3: wlan0: <UP>\n    inet 10.0.0.5/8 scope global wlan0\n"
                            "    inet6 fe80::1/64 scope link\n    inet 192.168.43.1/24 scope global wlan0\n");
    ASSERT_EQ(createHostFile("Mario", kRom, nullptr, 23, "FC"), 0);
    EXPECT_NE(devsim::readFile(kHostFile).find(R"("hostip":"192.168.43.1")"), std::string::npos);
}

TEST_F(HostFileTest, NoFileWithoutAnAddressOrForARomOffTheCard) {
    // Written once, before the loop, so each refusal has to leave the earlier file as it was.
    devsim::writeFile(kHostFile, "older");
    struct Case {
        const char* what;
        const char* ipScript;
        const char* rom;
    };
    // The first two cases fail on the address with a good ROM. The last two have the default
    // address, so the ROM's path alone causes the refusal; /mnt/SDCARDX would pass a prefix test
    // that left out the slash after SDCARD.
    const Case cases[] = {
        {"wlan0 missing", "echo 'Device \"wlan0\" does not exist.' >&2; exit 1\n", kRom},
        {"wlan0 without an address", "echo '3: wlan0: <BROADCAST,MULTICAST> mtu 1500'\n", kRom},
        {"a ROM on the internal storage", nullptr, "/mnt/UDISK/Roms/FC/a.nes"},
        {"a ROM beside the card", nullptr, "/mnt/SDCARDX/a.nes"},
    };
    for (const Case& c : cases) {
        if (c.ipScript) {
            devsim::setCanned("ip", c.ipScript);
        } else {
            devsim::clearCanned("ip");
        }
        EXPECT_EQ(createHostFile("Mario", c.rom, nullptr, 23, "FC"), -1) << c.what;
        EXPECT_EQ(devsim::readFile(kHostFile), "older") << c.what;
    }
}

TEST_F(HostFileTest, ALinkAtTheFileIsReplacedNotFollowed) {
    devsim::writeFile("/tmp/elsewhere", "keep");
    // symlink fails when the name exists, so this relies on SetUp having removed the host file.
    // Writing through the link would change /tmp/elsewhere.
    ASSERT_EQ(symlink("/tmp/elsewhere", kHostFile), 0);
    ASSERT_EQ(createHostFile("Mario", kRom, nullptr, 23, "FC"), 0);
    EXPECT_EQ(devsim::readFile("/tmp/elsewhere"), "keep");
    EXPECT_NE(devsim::readFile(kHostFile).find("\"label\":\"Mario\""), std::string::npos);
}

}  // namespace
