/*
 * Keeps the recently started games and apps in one global list and mirrors it to a file of JSON
 * lines. Launches enter at the front, lines read from the file at the back, so list order and file
 * order are both newest first. Changes made by add2RecentList and removeRecentRom stay in memory
 * until saveRecentList writes them out.
 */
#include "recent_list.h"

#include "config_values.h"
#include "line_files.h"
#include "zorvik_logger.h"

#include <cjson/cJSON.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

std::list<RecentItem> gRecentList;
// The functions below change the list without setting this flag.
bool gRecentListChanged = false;

namespace {

// Launch path and image are not compared, so a game started again with another launch path still
// replaces its old entry.
bool sameGame(const RecentItem& a, const RecentItem& b) {
    return a.label == b.label && a.rompath == b.rompath && a.type == b.type;
}

std::string lineOf(const RecentItem& item) {
    cJSON* object = cJSON_CreateObject();
    cJSON_AddStringToObject(object, "label", item.label.c_str());
    if (!item.rompath.empty()) cJSON_AddStringToObject(object, "rompath", item.rompath.c_str());
    if (!item.imgpath.empty()) cJSON_AddStringToObject(object, "imgpath", item.imgpath.c_str());
    cJSON_AddStringToObject(object, "launch", item.launch.c_str());
    cJSON_AddNumberToObject(object, "type", item.type);
    char* printed = cJSON_PrintUnformatted(object);
    cJSON_Delete(object);
    // If printing fails the line is empty, which readRecentList skips because it does not parse.
    std::string line = printed ? printed : "";
    free(printed);
    return line;
}

}  // namespace

int add2RecentList(std::list<RecentItem>* list, const char* label, const char* launch, const char* rompath,
                   const char* imgpath, int type, bool atFront) {
    if (!label || !launch) return -1;
    RecentItem item{label, launch, rompath ? rompath : "", imgpath ? imgpath : "", type};
    // end() stands for "no copy found".
    auto copy = list->end();
    if (rompath) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (sameGame(*it, item)) {
                copy = it;
                break;
            }
        }
    }
    // The copy goes before the size is checked: starting a listed game again in a full list leaves
    // 19 entries, so nothing is popped and the push makes 20.
    if (atFront) {
        if (copy != list->end()) list->erase(copy);
        while (list->size() >= kRecentListMax) list->pop_back();
        list->push_front(std::move(item));
    } else {
        // Leaving an entry out also returns 1; -1 is kept for a null label or launch.
        if (copy != list->end() || list->size() >= kRecentListMax) return 1;
        list->push_back(std::move(item));
    }
    tprintf("Add2RecentList %s %s %d\n", label, rompath ? rompath : "", type);
    return 1;
}

void readRecentList() {
    std::vector<std::string> lines;
    if (line_files::readLines(kRecentListFile, lines) != 0) return;
    for (const std::string& line : lines) {
        cJSON* json = cJSON_Parse(line.c_str());
        if (!json) continue;
        // Set anew for each line, so a line without a type does not inherit the previous one's.
        int type = 0;
        config_values::integer(json, "type", &type);
        // A line without label or launch is refused with -1, which is ignored here. The strings
        // are copied into the new entry, so json can be deleted afterwards.
        add2RecentList(&gRecentList, config_values::text(json, "label"), config_values::text(json, "launch"),
                       config_values::text(json, "rompath"), config_values::text(json, "imgpath"), type, false);
        cJSON_Delete(json);
    }
}

int saveRecentList() {
    std::vector<std::string> lines;
    for (const RecentItem& item : gRecentList) lines.push_back(lineOf(item));
    int result = line_files::replaceLines(kRecentListFile, lines);
    sync();
    return result;
}

int clearRecentList() {
    gRecentList.clear();
    // errno is looked at only when unlink failed, and before sync() could change it.
    int result = unlink(kRecentListFile) == 0 || errno == ENOENT ? 0 : -1;
    sync();
    return result;
}

void removeRecentRom(const std::string& rompath) {
    for (auto it = gRecentList.begin(); it != gRecentList.end(); ++it) {
        if (it->rompath == rompath) {
            // The erased iterator may not be advanced, so the loop ends here. The same ROM listed
            // under another type stays.
            gRecentList.erase(it);
            return;
        }
    }
}
