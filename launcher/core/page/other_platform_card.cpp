/*
 * Makes a card's second partition usable and collects the ROM folders that a JSON file names on
 * it. The order of steps matters: the partition is mounted first, since both the database folder
 * and the check paths lie below the mount point. The folders end in one global vector, which is
 * emptied before each reading, so a second call replaces the entries and does not append to them.
 * A step that fails is logged and the next one still runs.
 */
#include "other_platform_card.h"

#include "card_platform.h"
#include "file_reader.h"
#include "mount_check.h"
#include "rom_cleanup.h"
#include "tool_runner.h"
#include "zorvik_logger.h"

#include <cjson/cJSON.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

// Flat, in groups of ten: system type t of the n-th accepted platform (n from 0) lies at 10 * n +
// t - 5. The "fc" folder (type 7) of the second accepted platform is entry 12.
std::vector<std::string> gOtherPlatformRomsDir;

namespace {

const char kPartition[] = "/dev/mmcblk0p2";
const char kFoldersFile[] = "/usr/zorvik/res/oplatform.json";
// The platforms' keys in the order of the built-in system types.
const char* const kSystemKeys[] = {"mame", "neogeo", "fc", "sfc", "gb", "md", "gba", "ms", "pce", "ps"};
// The longest check path taken; a longer one would be cut to another path.
const size_t kCheckPathMax = 127;

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

void makeFolder(const char* path) {
    if (!exists(path) && mkdir(path, 0777) != 0) tprintf("mkdir %s fail\n", path);
}

// The journal feature can be removed only while the file system is not mounted for writing, so
// tune2fs comes before mount. The results of both tools are not looked at here; after a failed
// mount the check paths are simply not found.
void mountPartition() {
    if (isMounted(kOtherPlatformRoot)) {
        tprintf("%s mounted\n", kOtherPlatformRoot);
        return;
    }
    tprintf("%s not mounted\n", kOtherPlatformRoot);
    // The other platform's kernel mounts it without a journal.
    const char* const journalOff[] = {"/usr/sbin/tune2fs", "-O", "^has_journal", kPartition, nullptr};
    tool_runner::run(journalOff);
    makeFolder(kOtherPlatformRoot);
    const char* const mountIt[] = {"mount", "-t", "ext4", kPartition, kOtherPlatformRoot, nullptr};
    tool_runner::run(mountIt);
}

void readRomDirs() {
    FILE* file = openDataFile(kFoldersFile);
    if (!file) {
        tprintf("fail to open %s\n", kFoldersFile);
        return;
    }
    // Null at first, so the free below is valid even if loading leaves it unset.
    char* text = nullptr;
    if (loadContent(kFoldersFile, file, &text) != 0) {
        tprintf("fail to load %s\n", kFoldersFile);
    } else if (!otherPlatformRomDirs(text, kOtherPlatformRoot, gOtherPlatformRomsDir)) {
        tprintf("parse fail : %s\n", kFoldersFile);
    }
    free(text);
    fclose(file);
}

}  // namespace

bool otherPlatformRomDirs(const char* text, const char* root, std::vector<std::string>& dirs) {
    cJSON* json = cJSON_Parse(text);
    if (!json) return false;
    const cJSON* list = cJSON_GetObjectItem(json, "list");
    // cJSON_ArrayForEach would also walk the members of an object. It accepts null, so a "list"
    // that is missing or no array gives no folders, and the function still returns true.
    if (!cJSON_IsArray(list)) list = nullptr;
    const cJSON* platform = nullptr;
    cJSON_ArrayForEach(platform, list) {
        const cJSON* check = cJSON_GetObjectItem(platform, "checkpath");
        if (!cJSON_IsString(check)) continue;
        const std::string path = std::string(root) + "/" + check->valuestring;
        // The limit counts the joined path: root "/mnt/P2EXT" and the slash take 11 bytes, which
        // leaves 116 for the check path. A skipped platform adds no entries at all.
        if (path.size() > kCheckPathMax || !exists(path)) {
            tprintf("checkpath %s not exists\n", path.c_str());
            continue;
        }
        for (const char* key : kSystemKeys) {
            const cJSON* folder = cJSON_GetObjectItem(platform, key);
            // A missing key still pushes "", otherwise the later folders of this platform and of
            // those after it would move to other system types.
            dirs.push_back(cJSON_IsString(folder) ? std::string(root) + "/" + folder->valuestring : "");
        }
    }
    cJSON_Delete(json);
    return true;
}

void prepareOtherPlatformCard() {
    mountPartition();
    gOtherPlatformRomsDir.clear();
    makeFolder(kOtherPlatformDbFolder);
    readRomDirs();
    if (gOtherPlatformRomsDir.empty()) tprintf("initOtherPlatformSDCardPath fail\n");
}
