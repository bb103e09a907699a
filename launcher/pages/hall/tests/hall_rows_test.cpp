// The announcement check, the emulator lookup and the rows' life, as
// tables: which announcement makes a row, renews one or none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall_announcement.h"
#include "hall_rows.h"

namespace {

// Gives null for text that is not JSON; otherwise the caller owns the tree and must delete it.
cJSON* parse(const std::string& text) { return cJSON_Parse(text.c_str()); }

bool read(const std::string& text, HallAnnouncement* out = nullptr) {
    cJSON* object = parse(text);
    HallAnnouncement announcement;
    // The null test keeps text that did not parse away from readAnnouncement; cJSON_Delete below
    // accepts null.
    const bool ok = object && readAnnouncement(object, announcement);
    cJSON_Delete(object);
    // Filled even when the reading failed, so callers assert the result before they use it. The
    // tree is already freed here, so the fields must hold their own text.
    if (out) *out = announcement;
    return ok;
}

std::string announcement(const std::string& label, const std::string& hostip, int type,
                         const std::string& gamelabel = "FC", const std::string& iconpath = "Imgs/FC/a.png",
                         const std::string& rompath = "Roms/FC/a.nes") {
    // The arguments go in unescaped, so a case has to bring its own JSON escapes: "a\\nb" in C++
    // is a\nb in the JSON and a real line feed once parsed.
    return R"({"label":")" + label + R"(","iconpath":")" + iconpath + R"(","rompath":")" + rompath + R"(","hostip":")" +
           hostip + R"(","gametype":)" + std::to_string(type) + R"(,"gamelabel":")" + gamelabel + "\"}";
}

TEST(HallAnnouncement, ValuesMustHaveTheirForms) {
    struct Case {
        std::string text;
        bool usable;
    };
    const std::vector<Case> cases = {
        {announcement("Mario", "192.168.1.20", 23), true},
        {announcement("Mario", "0.0.0.0", 23), true},
        {announcement("Mario", "192.168.1", 23), false},
        {announcement("Mario", "192.168.1.300", 23), false},
        {announcement("Mario", "192.168.1.20.5", 23), false},
        {announcement("Mario", "192.168.1.2x", 23), false},
        {announcement("Mario", "192.168..1", 23), false},
        {announcement("Mario", "1922.168.1.1", 23), false},
        {announcement("Mario", "1.1.1.1", 23, "FC", "Roms/../../etc/x.png"), false},
        {announcement("Mario", "1.1.1.1", 23, "FC", "Imgs/a.png", "Roms/../../etc/x"), false},
        {announcement("Mario", "1.1.1.1", 23, "FC", "Imgs/a.png", ".."), false},
        {announcement("Mario", "1.1.1.1", 23, "FC", "/Imgs/a.png"), false},
        {announcement("Mario", "1.1.1.1", 23, "FC", "Imgs/a..b.png"), true},
        {announcement("Mario", "1.1.1.1", 23, "FC", "Imgs/a.png", "Roms/a\\\".nes"), false},
        {announcement("Mario", "1.1.1.1", 23, "FC", "Imgs/a.png", "Roms/$(reboot).nes"), false},
        {announcement("Mario", "1.1.1.1", 23, "FC", "Imgs/a.png", "Roms/`reboot`.nes"), false},
        {announcement("Mario", "1.1.1.1", 23, "FC", "Imgs/a.png", "Roms/a\\\\b.nes"), false},
        {announcement("Mario", "1.1.1.1", 23, "FC", "Imgs/a\\nb.png"), false},
        {announcement("Mario", "1.1.1.1", 23, "FC", "Imgs/a\\u007fb.png"), false},
        {announcement("Mario", "1.1.1.1", 23, "FC", "Imgs/mario kart.png"), true},
        {R"({"label":"Mario","iconpath":"a.png","rompath":"a.nes"})", false},
        {R"({"label":1,"iconpath":"a.png","rompath":"a.nes","hostip":"1.1.1.1"})", false},
        {R"({"Label":"Mario","ICONPATH":"a.png","rompath":"a.nes","hostip":"1.1.1.1"})", true},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text), c.usable) << c.text;
}

TEST(HallAnnouncement, KeysAreLookedUpInTheLanguageFirst) {
    HallAnnouncement got;
    // The key with .en.lang wins over the plain one, while iconpath, which has no such key here,
    // is read from its plain name. The quoted "5" is a string, which leaves the type at -1 without
    // making the announcement unusable.
    ASSERT_TRUE(read(R"({"label":"plain","label.en.lang":"localised","iconpath":"a.png","rompath":"a.nes",)"
                     R"("hostip":"1.1.1.1","gametype":"5"})",
                     &got));
    EXPECT_EQ(got.label, "localised");
    EXPECT_EQ(got.gametype, -1);  // not a number
    // The flag keeps a missing gamelabel apart from an empty one: in the next test an empty one
    // finds the first emulator and a missing one finds none.
    EXPECT_FALSE(got.hasGamelabel);
}

TEST(HallRows, TheEmulatorIsFoundByTypeAndLabel) {
    std::vector<EmuItem> emus(2), best(1), builtIns;
    emus[0].label = "FC Nintendo";
    emus[1].label = "GBA";
    best[0].label = "NES";
    struct Case {
        std::string text;
        const EmuItem* emu;
    };
    // The gamelabel may be just a part of the emulator's label: FC finds "FC Nintendo" and NE
    // finds "NES". Types 23 and 34 are expected from emus, 46 from best.
    const std::vector<Case> cases = {
        {announcement("a", "1.1.1.1", 23, "FC"), &emus[0]},
        {announcement("a", "1.1.1.1", 23, ""), &emus[0]},
        {announcement("a", "1.1.1.1", 34, "GBA"), &emus[1]},
        {announcement("a", "1.1.1.1", 46, "NE"), &best[0]},
        {announcement("a", "1.1.1.1", 23, "SNES"), nullptr},
        {R"({"label":"a","iconpath":"a.png","rompath":"a.nes","hostip":"1.1.1.1","gametype":23})", nullptr},
        {announcement("a", "1.1.1.1", 5, "ARCADE"), nullptr},
        {announcement("a", "1.1.1.1", 15, "FC"), nullptr},
    };
    for (const Case& c : cases) {
        HallAnnouncement a;
        ASSERT_TRUE(read(c.text, &a)) << c.text;
        // Compares addresses, so the result must point into the vectors passed in, and emus and
        // best must not be resized while the cases hold pointers to their elements.
        EXPECT_EQ(findHallEmulator(a, emus, best, builtIns), c.emu) << c.text;
    }
    // Type 5 found nothing above because builtIns was empty. With one entry it gets that entry,
    // while type 6 still gets none.
    builtIns.resize(1);
    HallAnnouncement arcade;
    ASSERT_TRUE(read(announcement("a", "1.1.1.1", 5, "ARCADE"), &arcade));
    EXPECT_EQ(findHallEmulator(arcade, emus, best, builtIns), &builtIns[0]);
    ASSERT_TRUE(read(announcement("a", "1.1.1.1", 6, "NEOGEO"), &arcade));
    EXPECT_EQ(findHallEmulator(arcade, emus, best, builtIns), nullptr);
}

TEST(HallRows, AnAnnouncementGivesARowOrNone) {
    EmuItem fc;
    fc.label = "FC";
    struct Case {
        std::string text;
        bool withEmu;
        bool row;
        std::string subLabel;
    };
    // Without an emulator the types 23, 34 and 46 can still give a row, as the second and third
    // cases show for 23 and 34, but type 5 cannot. Type 15 and a missing type give none even with
    // one. The sub-label starts with the emulator's label only if there is an emulator.
    const std::vector<Case> cases = {
        {announcement("a", "10.0.0.2", 23), true, true, "FC 10.0.0.2"},
        {announcement("a", "10.0.0.2", 23), false, true, "10.0.0.2"},  // shows; A does nothing
        {announcement("a", "10.0.0.2", 34), false, true, "10.0.0.2"},
        {announcement("a", "10.0.0.2", 46), true, true, "FC 10.0.0.2"},
        {announcement("a", "10.0.0.2", 5), true, true, "FC 10.0.0.2"},
        {announcement("a", "10.0.0.2", 5), false, false, ""},
        {announcement("a", "10.0.0.2", 15), true, false, ""},
        {R"({"label":"a","iconpath":"a.png","rompath":"a.nes","hostip":"1.1.1.1"})", true, false, ""},
    };
    for (const Case& c : cases) {
        HallAnnouncement a;
        ASSERT_TRUE(read(c.text, &a)) << c.text;
        HallRows rows;
        const HallRows::Offer offer = rows.offer(a, c.withEmu ? &fc : nullptr, 1000);
        EXPECT_EQ(offer == HallRows::Offer::Added, c.row) << c.text;
        // at(0) gives null on an empty list, so the checks below must not run without a row.
        if (!c.row) continue;
        EXPECT_EQ(rows.at(0)->subLabel(), c.subLabel) << c.text;
        EXPECT_EQ(rows.at(0)->canJoin(), c.withEmu) << c.text;
        // In a row the types 23, 34 and 46 become the one value kHallEmulatorGame; 5 stays as it
        // is.
        EXPECT_EQ(rows.at(0)->data().gameType, a.gametype == 5 ? 5 : kHallEmulatorGame) << c.text;
    }
}

TEST(HallRows, RowDataPathsAndTheIconUrl) {
    HallAnnouncement a;
    ASSERT_TRUE(read(
        announcement("Mario", "192.168.1.20", 23, "FC", "Imgs/FC/Mario Kart (J) #1?.png", "Roms/FC/Mario Kart.nes"),
        &a));
    const HallRowData data = makeHallRowData(a, nullptr, 7);
    // The slashes stay and the other special characters are encoded: a bare # or ? would end the
    // path part of the address. The paths on the card below keep the name as announced.
    EXPECT_EQ(data.iconUrl, "http://192.168.1.20/Imgs/FC/Mario%20Kart%20%28J%29%20%231%3F.png");
    EXPECT_EQ(data.iconPath, "/mnt/SDCARD/Imgs/FC/Mario Kart (J) #1?.png");
    EXPECT_EQ(data.romPath, "/mnt/SDCARD/Roms/FC/Mario Kart.nes");
    EXPECT_EQ(data.hostIp, "192.168.1.20");
    EXPECT_EQ(data.lastSeenMs, 7);
}

TEST(HallRows, ALabelIsOneRowThatLivesWhileAnnounced) {
    EmuItem fc;
    fc.label = "FC";
    HallAnnouncement first, second, other;
    ASSERT_TRUE(read(announcement("Mario", "10.0.0.2", 23), &first));
    // The same label with another host and other paths, to show that the label alone decides which
    // row is meant.
    ASSERT_TRUE(read(announcement("Mario", "10.0.0.3", 23, "FC", "x.png", "y.nes"), &second));
    ASSERT_TRUE(read(announcement("Zelda", "10.0.0.3", 23), &other));
    HallRows rows;
    EXPECT_EQ(rows.offer(first, &fc, 1000), HallRows::Offer::Added);
    EXPECT_EQ(rows.offer(second, &fc, 2000), HallRows::Offer::Renewed);
    EXPECT_EQ(rows.offer(other, &fc, 2500), HallRows::Offer::Added);
    ASSERT_EQ(rows.size(), 2u);
    // A renewal moves only the time the row was last seen; its address and paths remain those of
    // the first offer.
    EXPECT_EQ(rows.at(0)->data().hostIp, "10.0.0.2");  // the first host's row
    EXPECT_EQ(rows.at(0)->data().romPath, "/mnt/SDCARD/Roms/FC/a.nes");
    // Announced every 2 s it stays; 3 s after the last one it goes.
    EXPECT_EQ(rows.offer(first, &fc, 4000), HallRows::Offer::Renewed);
    // Zelda was last seen at 2500, which is 3001 ms ago. Mario, renewed at 4000, is only 1501 ms
    // old and stays.
    EXPECT_EQ(rows.dropSilent(5501), 1u);  // Zelda: more than 3000 ms
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.dropSilent(7000), 0u);  // exactly 3000 ms
    EXPECT_EQ(rows.dropSilent(7001), 1u);
    EXPECT_EQ(rows.size(), 0u);
    // A row stamped later than now (the clock went back) goes at once.
    EXPECT_EQ(rows.offer(first, &fc, 90000), HallRows::Offer::Added);
    // The age is -10000 ms here, which is never above the limit, so a plain age comparison would
    // keep the row until the clock caught up.
    EXPECT_EQ(rows.dropSilent(80000), 1u);
}

TEST(HallRows, TheListHoldsAtMost64Rows) {
    EmuItem fc;
    HallRows rows;
    for (int i = 0; i < 70; ++i) {
        HallAnnouncement a;
        ASSERT_TRUE(read(announcement("game " + std::to_string(i), "10.0.0.2", 23), &a));
        // Each label is different, because a repeated one would renew its row and not fill the
        // list. Offers 0 to 63 are added; from 64 on the new one is dropped and no older row makes
        // way.
        EXPECT_EQ(rows.offer(a, &fc, 1000), i < 64 ? HallRows::Offer::Added : HallRows::Offer::Dropped) << i;
    }
    EXPECT_EQ(rows.size(), HallRows::kMaxRows);
    // The page's own row type.
    struct PageRow : HallRow {
        using HallRow::HallRow;
    };
    HallRows own;
    HallAnnouncement a;
    ASSERT_TRUE(read(announcement("Mario", "10.0.0.2", 23), &a));
    // The fourth argument builds the row, so the list can hold a type derived from HallRow; the
    // cast below gives null if a plain HallRow was made instead.
    own.offer(a, &fc, 1, [](HallRowData data) { return std::make_unique<PageRow>(std::move(data)); });
    EXPECT_NE(dynamic_cast<PageRow*>(own.at(0)), nullptr);
    // One past the last row gives null, so a caller can test the result without asking for the
    // size first.
    EXPECT_EQ(own.at(1), nullptr);
}

}  // namespace
