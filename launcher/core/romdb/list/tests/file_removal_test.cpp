// Deleting a ROM file: only regular files whose real path lies in the
// emulator's ROM folder or its gameList's folder.
#include "devsim.h"
#include "rom_file_removal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

const std::string kRoms = "/mnt/SDCARD/Roms/DEL";
const std::string kListFolder = "/mnt/SDCARD/Lists/DEL";
const std::string kOutside = "/mnt/SDCARD/keep.txt";

TEST(RomFileRemoval, OnlyRegularFilesInsideTheEmulatorsFolders) {
    EmuItem emu;
    emu.rompath = kRoms;
    emu.gamelist = kListFolder + "/gamelist.xml";
    devsim::makeFolders(kRoms + "/sub");
    devsim::makeFolders(kListFolder);
    // Its name begins with the ROM folder's, so a bare prefix comparison would let its file
    // through.
    devsim::makeFolders("/mnt/SDCARD/Roms/DEL2");
    struct Case {
        std::string made;  // created first (a file, or a link "->" its target)
        std::string path;  // what the row holds
        bool removed;
    } cases[] = {
        {kRoms + "/game.zip", kRoms + "/game.zip", true},
        {kRoms + "/sub/deep.zip", kRoms + "/sub/../sub/deep.zip", true},
        {kListFolder + "/listed.zip", kListFolder + "/listed.zip", true},
        {kOutside, kRoms + "/../../keep.txt", false},
        {"/mnt/SDCARD/Roms/DEL2/twin.zip", "/mnt/SDCARD/Roms/DEL2/twin.zip", false},  // a folder sharing the prefix
        {kRoms + "/out.zip->" + kOutside, kRoms + "/out.zip", false},
        {"", kRoms + "/sub", false},
        {"", kRoms + "/missing.zip", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Two cases resolve to this file; writing it anew keeps them independent of each other.
        devsim::writeFile(kOutside, "keep");
        std::string target;
        const size_t arrow = c.made.find("->");
        if (arrow != std::string::npos) {
            // symlink() fails on a name that exists, so a link left by an earlier run goes first.
            unlink(c.made.substr(0, arrow).c_str());
            ASSERT_EQ(symlink(c.made.substr(arrow + 2).c_str(), c.made.substr(0, arrow).c_str()), 0);
            // For a link the check is on what it points to: out.zip resolves to keep.txt, which
            // must stay.
            target = c.made.substr(arrow + 2);
        } else if (!c.made.empty()) {
            devsim::writeFile(c.made, "rom");
            target = c.made;
        }
        EXPECT_EQ(removeRomFile(emu, c.path), c.removed ? 0 : -1);
        // Cases that make nothing have no file to look for; the sub folder is checked after the
        // loop.
        if (!target.empty()) {
            EXPECT_EQ(devsim::fileExists(target), !c.removed);
        }
    }
    EXPECT_TRUE(devsim::fileExists(kRoms + "/sub"));

    // Without a gamelist its folder no longer counts, so the same file that the third case deleted
    // is now refused.
    EmuItem noList;
    noList.rompath = kRoms;
    devsim::writeFile(kListFolder + "/listed.zip", "rom");
    EXPECT_EQ(removeRomFile(noList, kListFolder + "/listed.zip"), -1);
}

}  // namespace
