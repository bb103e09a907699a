/*
 * Turns one folder entry into a RomRow, ready to be queued. For a ROM file the image path, the
 * search keys and the title lookups all start from the display name, so that is set first.
 */
#include "rom_rows.h"

#include "pinyin.h"
#include "rom_names.h"
#include "titledb.h"
#include "zorvik_logger.h"

#include <cstdlib>

std::string pinyinInitials(const char* text) {
    char* initials = GetPinyinInitials2(text);
    std::string out = initials ? initials : "";
    // The initials are allocated for the caller; free accepts the null of a failed call.
    free(initials);
    return out;
}

RomRow romFileRow(const EmuItem& emu, const std::string& imgFolder, const char* name, const std::string& path,
                  const std::string& folderKey) {
    RomRow row;
    row.disp = romDisplayName(name);
    row.path = path;
    if (!imgFolder.empty()) row.imgpath = imgFolder + "/" + row.disp + ".png";
    row.type = kRowRom;
    row.ppath = folderKey;
    row.opinyin = pinyinInitials(row.disp.c_str());
    // Both title keys start as the display name's initials, so a ROM without known titles can
    // still be found by search.
    row.pinyin = row.opinyin;
    row.cpinyin = row.opinyin;
    if (emu.shortname) {
        const char* english = GetGameName("en.lang", row.disp.c_str());
        const char* chinese = GetGameName("ch.lang", row.disp.c_str());
        if (english && chinese) {
            row.pinyin = pinyinInitials(english);
            row.cpinyin = pinyinInitials(chinese);
        }
        tprintf("dispname=%s,endisp=%s,chdisp=%s,pyen=%s,pych=%s\n", row.disp.c_str(), english ? english : "",
                chinese ? chinese : "", row.pinyin.c_str(), row.cpinyin.c_str());
    }
    return row;
}

RomRow romFolderRow(const std::string& name, const std::string& path) {
    RomRow row;
    // The folder name is kept whole, dots included, because the files inside carry the same text
    // as their ppath.
    row.disp = name;
    row.path = path;
    row.imgpath = path;
    row.type = kRowFolder;
    row.ppath = kTopFolderKey;
    return row;
}
