/*
 * Rebuilds the window stack and the list positions from their JSON files. Both restores get the
 * "list" array from readList, skip entries whose members have the wrong type, and free the parsed
 * tree themselves once the loop is done. The stack file is removed after reading and the position
 * file is kept. When no window comes back, a new tabbed window takes its place, so the stack is
 * not left empty.
 */
#include "window_restore.h"

#include "detail_window.h"
#include "ime_window.h"
#include "json_file.h"
#include "page_factory.h"
#include "page_window.h"
#include "rom_positions.h"
#include "shared_files.h"
#include "tab_window.h"
#include "text_ids.h"
#include "window_types.h"
#include "zorvik_logger.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The "list" array of a saved file, parsed; null when the file cannot be read.
cJSON* readList(const char* path, cJSON** root) {
    // The caller owns *root and deletes it on every path; the returned array is part of that tree
    // and ends with it.
    JsonFileStatus status;
    *root = readJsonFile(path, &status);
    if (status == JsonFileStatus::kNotOpened) {
        tprintf("open %s fail\n", path);
        return nullptr;
    }
    cJSON* list = cJSON_GetObjectItem(*root, "list");
    return cJSON_IsArray(list) ? list : nullptr;
}

// Three types are built here; the others go to the builder registered for the type, and without
// one become a plain MenuWindow with no data. The keyboard ignores the saved title and opens as an
// empty search.
ZorvisWindow* windowOf(int title, int type) {
    switch (type) {
        case MENU_TABS:
            return new TabMenuWindow();
        case MENU_GAME_INFO:
            return new GameDetailWindow(title, type);
        case MENU_KEYBOARD:
            return new ImeWindow(STRING_SEARCH, nullptr, STRING_SEARCH, "");
        default:
            break;
    }
    if (WindowBuilder build = findWindow(type)) return build(title, type);
    return new MenuWindow(title, type, nullptr);
}

}  // namespace

int restoreWindowStack(std::vector<ZorvisWindow*>& stack) {
    tprintf("try to restore\n");
    cJSON* root = nullptr;
    cJSON* list = readList(kWindowStackFile, &root);
    int count = 0;
    cJSON* element = nullptr;
    // A null list has no elements, so an unreadable file simply runs no round and falls through to
    // the new tabbed window.
    cJSON_ArrayForEach(element, list) {
        cJSON* title = cJSON_GetObjectItem(element, "title");
        cJSON* type = cJSON_GetObjectItem(element, "type");
        if (!cJSON_IsNumber(title) || !cJSON_IsNumber(type)) continue;
        ZorvisWindow* window = windowOf(title->valueint, type->valueint);
        if (!window) continue;
        // The saved keys go in before init, so that init works from them and not from the
        // defaults.
        window->restoreState(element);
        window->init();
        stack.push_back(window);
        ++count;
    }
    // Frees the elements handed to restoreState, so a window must not keep pointers into them.
    cJSON_Delete(root);
    // An unreadable file counts as no windows and goes too.
    if (unlink(kWindowStackFile) == 0) tprintf("%d windows restored\n", count);
    if (count > 0) return count;
    tprintf("nothing to restore\n");
    tprintf("create tab main window\n");
    auto* tabs = new TabMenuWindow();
    tabs->initTab();
    stack.push_back(tabs);
    // The stack holds one window here, yet the result is 0, as only restored windows count.
    return 0;
}

int restoreRomPositions() {
    cJSON* root = nullptr;
    cJSON* list = readList(kRomPositionFile, &root);
    int count = 0;
    cJSON* element = nullptr;
    cJSON_ArrayForEach(element, list) {
        cJSON* path = cJSON_GetObjectItem(element, "rompath");
        cJSON* pos = cJSON_GetObjectItem(element, "pos");
        cJSON* start = cJSON_GetObjectItem(element, "start");
        cJSON* end = cJSON_GetObjectItem(element, "end");
        if (!cJSON_IsString(path) || !cJSON_IsNumber(pos) || !cJSON_IsNumber(start) || !cJSON_IsNumber(end)) continue;
        // A path seen before has its entry replaced, so count can exceed the size of gRomIdxs.
        add2SubWinIdx(gRomIdxs, path->valuestring, pos->valueint, start->valueint, end->valueint);
        ++count;
    }
    cJSON_Delete(root);
    tprintf("%d idxs restored\n", count);
    return count;
}
