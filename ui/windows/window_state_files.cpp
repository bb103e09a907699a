/*
 * Saves the window stack and the ROM list positions as JSON, each file an object with one "list"
 * array. Both savers hand a shared writer a callback that fills one item; the writer builds the
 * whole tree before any file is touched, so a failed allocation of the root, list or an item
 * leaves the earlier file in place.
 */
#include "window_state_files.h"

#include "atomic_file.h"
#include "shared_files.h"
#include "zorvik_logger.h"

#include <cstdlib>
#include <cstring>

namespace {

// Prints root formatted and writes it whole; takes ownership of root.
void writeJson(const char* path, cJSON* root) {
    char* text = cJSON_Print(root);
    cJSON_Delete(root);
    if (!text) return;
    if (replaceFileContent(path, text, strlen(text), 0644) == 0) tprintf("save %s\n", text);
    free(text);
}

// Writes {"list": [...]} with one object per element, filled by fill.
template <typename Element, typename Fill>
void writeListFile(const char* path, const std::vector<Element>& elements, Fill fill) {
    cJSON* root = cJSON_CreateObject();
    cJSON* list = root ? cJSON_AddArrayToObject(root, "list") : nullptr;
    if (!list) {
        // list belongs to root, so this one call is enough; cJSON_Delete accepts null when root
        // itself could not be made.
        cJSON_Delete(root);
        return;
    }
    for (const Element& element : elements) {
        cJSON* item = cJSON_CreateObject();
        if (!item) {
            cJSON_Delete(root);
            return;
        }
        fill(element, item);
        // From here root owns item and frees it along with the list.
        cJSON_AddItemToArray(list, item);
    }
    writeJson(path, root);
}

}  // namespace

void saveWindowStack(const std::vector<ZorvisWindow*>& windows) {
    tprintf("%d wins need to be saved\n", static_cast<int>(windows.size()));
    writeListFile(kWindowStackFile, windows, [](ZorvisWindow* window, cJSON* item) {
        tprintf("save state for window %p\n", static_cast<void*>(window));
        cJSON_AddNumberToObject(item, "title", window->mTitleStrIdx);
        cJSON_AddNumberToObject(item, "type", window->mType);
        // The window adds its own fields to the object that already holds its title and type.
        window->saveState(item);
    });
}

void saveRomPositions(const std::vector<RomWinIdx>& idxs) {
    tprintf("%d idxs need to be saved\n", static_cast<int>(idxs.size()));
    writeListFile(kRomPositionFile, idxs, [](const RomWinIdx& idx, cJSON* item) {
        cJSON_AddStringToObject(item, "rompath", idx.path.c_str());
        cJSON_AddNumberToObject(item, "pos", idx.pos);
        cJSON_AddNumberToObject(item, "start", idx.start);
        cJSON_AddNumberToObject(item, "end", idx.end);
    });
}
