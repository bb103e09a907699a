/*
 * Walks a ROM folder and queues a row for each accepted file, going one level down into
 * subfolders. handleDir makes the writer, and walkDir calls itself with a second writer on the
 * same statements, so a subfolder's rows are written and counted before its own row is queued in
 * the parent.
 */
#include "rom_scanner.h"

#include "log_clock.h"
#include "rom_names.h"
#include "rom_rows.h"
#include "rom_table.h"
#include "scan_state.h"
#include "zorvik_logger.h"

#include <dirent.h>

#include <utility>

namespace {

// Tags of the insert failures in the error stream.
constexpr int kTagRomInsert = 4990;
constexpr int kTagFolderInsert = 5013;

// One folder of the walk; a subfolder writes through its parent's statements.
int walkDir(const std::string& folder, const std::string& imgFolder, const EmuItem& emu, RomRowWriter& writer,
            bool inSubfolder, int* total, unsigned long* spentUs) {
    size_t slash = folder.rfind('/');
    std::string folderName = slash == std::string::npos ? folder : folder.substr(slash + 1);
    tprintf("handleDir start\n");
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    std::string entryPath;
    while (dirent* entry = readdir(dir)) {
        entryPath.assign(folder).append("/").append(entry->d_name);
        if (entry->d_type == DT_DIR) {
            // The '.' test drops "." and ".." along with hidden folders; without it the walk would
            // enter the folder itself and its parent.
            if (inSubfolder || entry->d_name[0] == '.') continue;
            RomRowWriter inside(writer, RomRowWriter::SameTable{});
            // A subfolder that cannot be opened or wrote no row returns 0 and gets no folder row.
            if (walkDir(entryPath, imgFolder, emu, inside, true, total, spentUs) < 1) continue;
            writer.queue(romFolderRow(entry->d_name, entryPath), kTagFolderInsert);
            continue;
        }
        if (entry->d_type != DT_REG || skippedRomFile(emu, entry->d_name, entryPath)) continue;
        auto start = LogClock::now();
        // Files in a subfolder are keyed by its bare name, the same text its folder row displays.
        RomRow row = romFileRow(emu, imgFolder, entry->d_name, entryPath, inSubfolder ? folderName : kTopFolderKey);
        tprintf("inset to db shortname %d, name %s\n", emu.shortname, entry->d_name);
        writer.queue(std::move(row), kTagRomInsert);
        *spentUs += microsSince(start);
        sScanningCount.fetch_add(1);
    }
    tprintf("closedir %s %p\n", folder.c_str(), static_cast<void*>(dir));
    closedir(dir);
    auto start = LogClock::now();
    // Rows still queued must be written before the count is taken. With three files on top and two
    // in a subfolder, the inner call adds 2 to the total, the outer one adds 4 and returns 4, and
    // the total is 6.
    int added = writer.finish();
    *spentUs += microsSince(start);
    *total += added;
    tprintf("handleDir end newly add %d roms, total %d roms now\n", added, *total);
    return added;
}

}  // namespace

int handleDir(const std::string& folder, const std::string& imgFolder, const EmuItem& emu, const std::string& baseName,
              bool inSubfolder, sqlite3* db, int* total, unsigned long* spentUs) {
    RomRowWriter writer(db, baseName);
    return walkDir(folder, imgFolder, emu, writer, inSubfolder, total, spentUs);
}
